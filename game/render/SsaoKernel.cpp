#include "render/SsaoKernel.hpp"

float uniformDraw(std::mt19937& engine) {
    return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f);
}

SsaoKernel makeSsaoKernel(std::mt19937& engine) {
    SsaoKernel kernel{};
    for (std::size_t i = 0; i < kernel.samples.size(); ++i) {
        const float a = uniformDraw(engine);
        const float b = uniformDraw(engine);
        const float c = uniformDraw(engine);
        const glm::vec3 direction = glm::normalize(glm::vec3(2.0f * c - 1.0f, 2.0f * b - 1.0f, a));
        float scale = static_cast<float>(i) * 0.015625f;
        // Pull most samples close to the surface point, where occlusion matters most.
        scale = (1.0f - scale * scale) * 0.1f + scale * scale;
        kernel.samples[i] = glm::vec4(direction * scale, 0.0f);
    }
    for (auto& texel : kernel.noise) {
        const float a = uniformDraw(engine);
        const float b = uniformDraw(engine);
        texel = glm::vec4(2.0f * b - 1.0f, 2.0f * a - 1.0f, 0.0f, 0.0f);
    }
    return kernel;
}

SsaoKernel makeSsaoKernel() {
    std::mt19937 engine; // default seed 5489
    return makeSsaoKernel(engine);
}
