/*
 * Pins down the random sample kernel and noise for ambient occlusion, so that they come out the
 * same on every run. Besides the shape of the samples, the tests fix the order in which random
 * numbers are drawn, by replaying the engine next to makeSsaoKernel; an added, dropped or swapped
 * draw changes the results.
 */
#include "render/SsaoKernel.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace mirefell {

namespace {

TEST(SsaoKernel, IsTheSameEveryRun) {
    const SsaoKernel first = makeSsaoKernel();
    const SsaoKernel second = makeSsaoKernel();
    EXPECT_EQ(std::memcmp(&first, &second, sizeof(SsaoKernel)), 0);
    // 64 samples and 16 noise texels of four floats, 16 bytes each.
    EXPECT_EQ(sizeof(first.samples), 1024u);
    EXPECT_EQ(sizeof(first.noise), 256u);
}

TEST(SsaoKernel, SamplesFillTheUpperHemisphereDenserNearTheCentre) {
    const SsaoKernel kernel = makeSsaoKernel();
    EXPECT_NEAR(glm::length(glm::vec3(kernel.samples[0])), 0.1f, 1e-6f);
    EXPECT_NEAR(glm::length(glm::vec3(kernel.samples[63])), 0.1f + 0.9f * (63.0f / 64.0f) * (63.0f / 64.0f),
                1e-6f);
    for (std::size_t i = 0; i < kernel.samples.size(); ++i) {
        const float t = static_cast<float>(i) / 64.0f;
        EXPECT_GE(kernel.samples[i].z, 0.0f) << i;
        EXPECT_EQ(kernel.samples[i].w, 0.0f) << i;
        // The square packs samples towards the centre: halfway through, at i = 32, the length is
        // only 0.1 + 0.9 * 0.25 = 0.325.
        EXPECT_NEAR(glm::length(glm::vec3(kernel.samples[i])), 0.1f + 0.9f * t * t, 1e-5f) << i;
    }
}

TEST(SsaoKernel, DrawsInTheDocumentedOrder) {
    const SsaoKernel kernel = makeSsaoKernel();
    std::mt19937 engine;
    const float a = vesk::uniformDraw(engine);
    const float b = vesk::uniformDraw(engine);
    const float c = vesk::uniformDraw(engine);
    // The first draw becomes z and stays in 0 .. 1, which keeps the sample in the upper half; the
    // other two are spread over -1 .. 1.
    const glm::vec3 first = glm::normalize(glm::vec3(2 * c - 1, 2 * b - 1, a)) * 0.1f;
    EXPECT_FLOAT_EQ(kernel.samples[0].x, first.x);
    EXPECT_FLOAT_EQ(kernel.samples[0].y, first.y);
    EXPECT_FLOAT_EQ(kernel.samples[0].z, first.z);

    // The noise continues after the kernel's 192 draws: texel 0 from draws 193 and 194.
    engine.seed(5489);
    // Three draws for each of 64 samples, and each draw takes one engine output.
    engine.discard(192);
    const float draw193 = vesk::uniformDraw(engine);
    const float draw194 = vesk::uniformDraw(engine);
    EXPECT_EQ(kernel.noise[0], glm::vec4(2 * draw194 - 1, 2 * draw193 - 1, 0, 0));
    for (const auto& texel : kernel.noise) {
        EXPECT_EQ(texel.z, 0.0f);
        EXPECT_EQ(texel.w, 0.0f);
        EXPECT_LE(std::abs(texel.x), 1.0f);
        EXPECT_LE(std::abs(texel.y), 1.0f);
    }
}

TEST(SsaoKernel, UniformDrawUsesTheTop24Bits) {
    std::mt19937 engine;
    const std::uint32_t raw = std::mt19937()();
    // A float holds 24 bits exactly, so dividing by 2^24 loses nothing and the result stays below
    // 1.
    EXPECT_EQ(vesk::uniformDraw(engine), static_cast<float>(raw >> 8) / 16777216.0f);
    EXPECT_EQ(raw, 3499211612u); // the first output of the default-seeded engine
}

} // namespace

} // namespace mirefell
