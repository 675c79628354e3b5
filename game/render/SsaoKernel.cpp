/*
 * Fills the SSAO kernel and its rotation noise from a random engine, whose state moves on with
 * each draw.
 */
#include "render/SsaoKernel.hpp"

namespace mirefell {

SsaoKernel makeSsaoKernel(std::mt19937& engine) {
    SsaoKernel kernel{};
    for (std::size_t i = 0; i < kernel.samples.size(); ++i) {
        // Separate statements fix the order of the draws; C++ leaves the order of function
        // arguments open.
        const float a = vesk::uniformDraw(engine);
        const float b = vesk::uniformDraw(engine);
        const float c = vesk::uniformDraw(engine);
        const glm::vec3 direction = glm::normalize(glm::vec3(2.0f * c - 1.0f, 2.0f * b - 1.0f, a));
        // The factor is 1/64, so i = 0, 32 and 63 end up with lengths of 0.1, 0.325 and about
        // 0.97.
        float scale = static_cast<float>(i) * 0.015625f;
        // Pull most samples close to the surface point, where occlusion matters most.
        scale = (1.0f - scale * scale) * 0.1f + scale * scale;
        kernel.samples[i] = glm::vec4(direction * scale, 0.0f);
    }
    for (auto& texel : kernel.noise) {
        const float a = vesk::uniformDraw(engine);
        const float b = vesk::uniformDraw(engine);
        texel = glm::vec4(2.0f * b - 1.0f, 2.0f * a - 1.0f, 0.0f, 0.0f);
    }
    return kernel;
}

SsaoKernel makeSsaoKernel() {
    std::mt19937 engine; // default seed 5489
    return makeSsaoKernel(engine);
}

} // namespace mirefell
