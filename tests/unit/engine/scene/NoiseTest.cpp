/*
 * Samples the noise generator over fixed grids and checks properties of the values rather than
 * stored numbers. The parameterised tests run on generators from makeNoise, which differ in noise
 * type, fractal type and seed but share five octaves and a frequency of 0.05. The plain tests set
 * up their own generators to compare frequencies, octave counts and the domain warp. The sample
 * points and seeds are constants, so a failure repeats on the next run.
 */
#include "scene/Noise.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using vesk::Noise;

struct NoiseCase {
    const char* name;
    Noise::Type type;
    Noise::FractalType fractal;
};

Noise makeNoise(const NoiseCase& c, std::int32_t seed) {
    Noise noise(seed);
    noise.setNoiseType(c.type);
    noise.setFractalType(c.fractal);
    noise.setFractalOctaves(5);
    noise.setFrequency(0.05f);
    return noise;
}

class NoiseKind : public testing::TestWithParam<NoiseCase> {};

TEST_P(NoiseKind, StaysInRangeAndUsesIt) {
    const Noise noise = makeNoise(GetParam(), 42);
    // Both start values lie outside the accepted range on the far side, so the first valid sample
    // replaces them.
    float lowest = 2.0f;
    float highest = -2.0f;
    for (int y = -200; y < 200; ++y) {
        for (int x = -200; x < 200; ++x) {
            // At frequency 0.05 the steps are about 0.037 and 0.031 of a lattice cell, and the
            // grid spans some 14 by 12 cells.
            const float v = noise.getNoise(x * 0.73f, y * 0.61f);
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
        }
    }
    EXPECT_GE(lowest, -1.05f);
    EXPECT_LE(highest, 1.05f);
    EXPECT_LT(lowest, -0.4f);
    EXPECT_GT(highest, 0.4f);
}

TEST_P(NoiseKind, IsContinuousAcrossLatticeCells) {
    const Noise noise = makeNoise(GetParam(), 7);
    // Steps of 1/1000 of a lattice cell may change the value only a little, wherever they cross cells.
    const float step = 0.001f / 0.05f;
    for (int i = -500; i < 500; ++i) {
        const float x = i * 1.37f;
        const float y = i * -0.91f + 3.0f;
        const float here = noise.getNoise(x, y);
        EXPECT_NEAR(noise.getNoise(x + step, y), here, 0.05f) << x << ", " << y;
        EXPECT_NEAR(noise.getNoise(x, y + step), here, 0.05f) << x << ", " << y;
    }
}

TEST_P(NoiseKind, IsDeterministicPerSeed) {
    const Noise a = makeNoise(GetParam(), 1105);
    const Noise b = makeNoise(GetParam(), 1105);
    const Noise other = makeNoise(GetParam(), 1106);
    int differing = 0;
    for (int i = 0; i < 1000; ++i) {
        const float x = i * 3.1f;
        const float y = i * 0.7f - 100.0f;
        ASSERT_EQ(a.getNoise(x, y), b.getNoise(x, y));
        // The comparison adds 0 or 1. The limit of 900 in 1000 leaves room for points where two
        // seeds happen to agree.
        differing += a.getNoise(x, y) != other.getNoise(x, y);
    }
    EXPECT_GT(differing, 900);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NoiseKind,
    testing::Values(NoiseCase{"Perlin", Noise::Type::Perlin, Noise::FractalType::None},
                    NoiseCase{"OpenSimplex2", Noise::Type::OpenSimplex2, Noise::FractalType::None},
                    NoiseCase{"OpenSimplex2S", Noise::Type::OpenSimplex2S, Noise::FractalType::None},
                    NoiseCase{"PerlinFBm", Noise::Type::Perlin, Noise::FractalType::FBm},
                    NoiseCase{"OpenSimplex2SFBm", Noise::Type::OpenSimplex2S, Noise::FractalType::FBm}),
    [](const auto& info) { return info.param.name; });

TEST(Noise, FrequencyScalesTheInput) {
    Noise slow(3);
    slow.setFrequency(0.01f);
    Noise fast(3);
    fast.setFrequency(0.02f);
    for (int i = 0; i < 100; ++i) {
        // Both sides reach the same scaled point: 1.5 * 0.02 and 3.0 * 0.01 are both 0.03, and 2.5
        // * 0.02 and 5.0 * 0.01 are both 0.05.
        EXPECT_FLOAT_EQ(fast.getNoise(i * 1.5f, i * 2.5f), slow.getNoise(i * 3.0f, i * 5.0f));
    }
}

TEST(Noise, FractalOctavesAddDetail) {
    Noise single(5);
    single.setFractalType(Noise::FractalType::FBm);
    single.setFractalOctaves(1);
    Noise layered(5);
    layered.setFractalType(Noise::FractalType::FBm);
    layered.setFractalOctaves(4);
    Noise plain(5);
    int differing = 0;
    for (int i = 0; i < 200; ++i) {
        const float x = i * 7.3f;
        // One octave of FBm is the plain noise at full amplitude.
        EXPECT_FLOAT_EQ(single.getNoise(x, 1.0f), plain.getNoise(x, 1.0f));
        differing += layered.getNoise(x, 1.0f) != plain.getNoise(x, 1.0f);
    }
    EXPECT_GT(differing, 190);
}

TEST(Noise, DomainWarpMovesSmoothlyWithinTheAmplitude) {
    Noise warp(1105);
    warp.setFrequency(0.02f);
    warp.setDomainWarpAmp(20.0f);
    float largest = 0.0f;
    for (int y = 0; y < 256; y += 3) {
        for (int x = 0; x < 256; x += 3) {
            float wx = static_cast<float>(x);
            float wy = static_cast<float>(y);
            // domainWarp overwrites its arguments with the moved point, so the unwarped x and y
            // stay in the loop counters for measuring the shift.
            warp.domainWarp(wx, wy);
            largest = std::max({largest, std::abs(wx - x), std::abs(wy - y)});
            float nx = x + 0.01f;
            float ny = static_cast<float>(y);
            warp.domainWarp(nx, ny);
            // Taking the 0.01 offset off again leaves the change in displacement between two
            // neighbouring points.
            EXPECT_NEAR(nx - 0.01f, wx, 0.05f);
            EXPECT_NEAR(ny, wy, 0.05f);
        }
    }
    EXPECT_GT(largest, 3.0f);
    EXPECT_LE(largest, 20.0f);
}

} // namespace
