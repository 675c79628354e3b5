#include "actors/TorchFlicker.hpp"
#include "actors/Torch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace mirefell {

namespace {

// Ten seconds of flame, sampled every millisecond.
constexpr float kStep = 0.001f;
constexpr int kSamples = 10000;

TEST(TorchFlame, StaysWithinATenthAndAFewCentimetres) {
    float lowest = 2.0f;
    float highest = 0.0f;
    for (int i = 0; i < kSamples; ++i) {
        const FlameState flame = torchFlame(static_cast<float>(i) * kStep);
        lowest = std::min(lowest, flame.intensity);
        highest = std::max(highest, flame.intensity);
        for (int axis = 0; axis < 3; ++axis) {
            ASSERT_LE(std::abs(flame.offset[axis]), 0.05f) << "t " << static_cast<float>(i) * kStep;
        }
    }
    EXPECT_GE(lowest, 0.88f);
    EXPECT_LE(highest, 1.12f);
    // It does waver, by about the tenth the torch is meant to.
    EXPECT_GT(highest - lowest, 0.1f);
}

TEST(TorchFlame, WaversSmoothlyAtAboutTenTimesASecond) {
    float largestJump = 0.0f;
    int turns = 0;
    float previous = torchFlame(0.0f).intensity;
    float previousSlope = 0.0f;
    for (int i = 1; i < kSamples; ++i) {
        const FlameState flame = torchFlame(static_cast<float>(i) * kStep);
        const float slope = flame.intensity - previous;
        largestJump = std::max(largestJump, std::abs(slope));
        // A peak or a trough of the light.
        turns += (slope > 0.0f) != (previousSlope > 0.0f) && previousSlope != 0.0f ? 1 : 0;
        previous = flame.intensity;
        previousSlope = slope;
    }
    // No blink: a millisecond changes the light by far less than its swing.
    EXPECT_LT(largestJump, 0.01f);
    // Peaks and troughs: two for each wave of the light, counted over ten seconds.
    const float wavesPerSecond = static_cast<float>(turns) / 2.0f / 10.0f;
    EXPECT_GT(wavesPerSecond, 6.0f);
    EXPECT_LT(wavesPerSecond, 20.0f);
}

// The flame drifts along every axis, by centimetres: the light and its shadows move with it.
TEST(TorchFlame, DriftsAlongEveryAxis) {
    glm::vec3 largest{0.0f};
    for (int i = 0; i < kSamples; ++i) {
        largest = glm::max(largest, glm::abs(torchFlame(static_cast<float>(i) * kStep).offset));
    }
    // Along y the drift is 0.6 of the others'.
    EXPECT_GT(largest.x, 0.5f * kFlickerDrift);
    EXPECT_GT(largest.y, 0.3f * kFlickerDrift);
    EXPECT_GT(largest.z, 0.5f * kFlickerDrift);
}

// The torch hangs its light in the drifting flame, and holds both still with the flicker off.
TEST(TorchFlame, TheTorchsLightHangsInTheFlame) {
    const glm::vec3 held{1.0f, 2.0f, 3.0f};
    for (const bool flicker : {true, false}) {
        vesk::GameObjectCreateInfo info;
        info.name = "torch";
        info.transform.position = held;
        Torch torch(info, nullptr, {}, flicker);
        float time = 0.0f;
        float largestDrift = 0.0f;
        for (int frame = 0; frame < 100; ++frame) {
            torch.advanceFlame(0.02f);
            time += 0.02f;
            const FlameState flame = flicker ? torchFlame(time) : FlameState{};
            const glm::vec3 drift = torch.getLightPosition() - held;
            ASSERT_NEAR(glm::length(drift - flame.offset), 0.0f, 1e-5f) << "frame " << frame;
            ASSERT_EQ(torch.getLightIntensity(), flame.intensity) << "frame " << frame;
            largestDrift = std::max(largestDrift, glm::length(drift));
        }
        EXPECT_EQ(largestDrift > 0.01f, flicker) << "flicker " << flicker;
    }
}

TEST(TorchFlame, IsAPureFunctionOfTime) {
    for (const float time : {0.0f, 0.37f, 12.5f}) {
        EXPECT_EQ(torchFlame(time).intensity, torchFlame(time).intensity);
        EXPECT_EQ(torchFlame(time).offset, torchFlame(time).offset);
    }
}

} // namespace

} // namespace mirefell
