/*
 * Checks the offsets that kicks and walking add to the view. The parameterised tests sample
 * shakeOffset over a kick's age in seconds, for both kicks at full, reduced and zero scale, and
 * the CameraShake test then drives the same two kicks through kick, advance and offset while they
 * overlap. The bob tests cover headBobOffset, which turns a step's phase and foot into an offset,
 * and headBobWeight, whose result is fed back in as the next frame's input.
 */
#include "camera/CameraShake.hpp"
#include "camera/HeadBob.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace mirefell {

namespace {

// The name becomes part of the test's name, so it has to be unique and made of letters, digits or
// underscores.
struct ShakeCase {
    const char* name;
    ShakeKick kick;
    float scale;
};

class Shake : public testing::TestWithParam<ShakeCase> {};

// The largest turn (degrees, either axis) between two ages, sampled every millisecond.
float largestTurn(const ShakeKick& kick, float scale, float from, float to) {
    float largest = 0.0f;
    // The start is sampled and the end is not; an empty range gives 0.
    for (float age = from; age < to; age += 0.001f) {
        const glm::vec2 offset = shakeOffset(kick, age, scale);
        largest = std::max({largest, std::abs(offset.x), std::abs(offset.y)});
    }
    return largest;
}

TEST_P(Shake, DiesAwayWithinItsTime) {
    const ShakeCase& c = GetParam();
    EXPECT_LE(c.kick.duration, 0.25f) << "a shake should be over within a quarter of a second";
    // Compared exactly: an offset that had merely decayed, without being cut to zero, would fail
    // here.
    EXPECT_EQ(shakeOffset(c.kick, c.kick.duration, c.scale), glm::vec2(0.0f));
    EXPECT_EQ(largestTurn(c.kick, c.scale, c.kick.duration, c.kick.duration + 1.0f), 0.0f);
    EXPECT_EQ(shakeOffset(c.kick, -0.01f, c.scale), glm::vec2(0.0f)) << "nothing before the kick";
    // It fades: the last fifth moves the view far less than the first.
    const float early = largestTurn(c.kick, c.scale, 0.0f, 0.2f * c.kick.duration);
    const float late = largestTurn(c.kick, c.scale, 0.8f * c.kick.duration, c.kick.duration);
    // At scale 0 both peaks are 0, and the 1e-6 keeps the strict comparison true.
    EXPECT_LT(late, 0.1f * early + 1e-6f) << "scale " << c.scale;
}

TEST_P(Shake, ScalesWithTheSetting) {
    const ShakeCase& c = GetParam();
    // Measured at scale 1 whatever the case's own scale, as the reference for the scaled peak
    // below.
    const float full = largestTurn(c.kick, 1.0f, 0.0f, c.kick.duration);
    EXPECT_GT(full, 0.5f) << "a kick the player cannot see is no feedback";
    EXPECT_LE(full, c.kick.degrees);
    EXPECT_NEAR(largestTurn(c.kick, c.scale, 0.0f, c.kick.duration), c.scale * full, 1e-4f);
    // Matching peaks could still hide a different curve, so the offsets are also compared age by
    // age.
    for (float age = 0.0f; age < c.kick.duration; age += 0.013f) {
        const glm::vec2 scaled = shakeOffset(c.kick, age, c.scale);
        const glm::vec2 expected = c.scale * shakeOffset(c.kick, age, 1.0f);
        EXPECT_NEAR(scaled.x, expected.x, 1e-5f) << "age " << age << ", scale " << c.scale;
        EXPECT_NEAR(scaled.y, expected.y, 1e-5f) << "age " << age << ", scale " << c.scale;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kicks, Shake,
    testing::Values(ShakeCase{"PunchFull", kBlowPunch, 1.0f}, ShakeCase{"PunchHalf", kBlowPunch, 0.5f},
                    ShakeCase{"PunchOff", kBlowPunch, 0.0f}, ShakeCase{"HitFull", kHitShake, 1.0f},
                    ShakeCase{"HitQuarter", kHitShake, 0.25f}, ShakeCase{"HitOff", kHitShake, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShakeStrength, TheHitShakesHarderThanThePunch) {
    // The range of 1 s outlasts both kicks, which the cases above hold to 0.25 s.
    EXPECT_GT(largestTurn(kHitShake, 1.0f, 0.0f, 1.0f), largestTurn(kBlowPunch, 1.0f, 0.0f, 1.0f));
}

TEST(CameraShakeState, KicksAddUpAndEnd) {
    for (const float scale : {0.0f, 1.0f}) {
        CameraShake shake;
        shake.setScale(scale);
        shake.kick(CameraShake::Kind::Hit);
        // Ages the hit by 0.01 s before the punch starts; after the 30 steps below they are 0.31 s
        // and 0.30 s old.
        shake.advance(0.01f);
        shake.kick(CameraShake::Kind::Punch);
        float largest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            shake.advance(0.01f);
            largest = std::max(largest, glm::length(shake.offset()));
        }
        EXPECT_EQ(largest > 0.0f, scale > 0.0f) << "scale " << scale;
        EXPECT_EQ(shake.offset(), glm::vec2(0.0f)) << "still shaking 0.31 s after the kicks, scale " << scale;
    }
}

TEST(HeadBob, DipsAtTheFootfallAndRestsWhenStanding) {
    EXPECT_NEAR(headBobOffset(0.0f, false, 1.0f).y, -kBobDip, 1e-6f);
    EXPECT_NEAR(headBobOffset(0.5f, false, 1.0f).y, 0.0f, 1e-6f);
    // Phase 1 on one foot has to equal phase 0 on the other, or the view would jump when the feet
    // change.
    EXPECT_NEAR(headBobOffset(1.0f, true, 1.0f).y, -kBobDip, 1e-6f) << "continuous";
    // Sways to opposite sides on the two feet.
    EXPECT_GT(headBobOffset(0.5f, false, 1.0f).x, 0.0f);
    EXPECT_LT(headBobOffset(0.5f, true, 1.0f).x, 0.0f);
    for (const float phase : {0.0f, 0.3f, 0.5f, 0.9f}) {
        EXPECT_EQ(headBobOffset(phase, true, 0.0f), glm::vec2(0.0f)) << "phase " << phase;
    }
}

TEST(HeadBob, WeightEasesInAndOutAndStaysOffWhenDisabled) {
    float weight = 0.0f;
    for (int i = 0; i < 30; ++i) {
        weight = headBobWeight(weight, true, true, 1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(weight, 1.0f) << "half a second of walking";
    weight = headBobWeight(weight, false, true, 1.0f / 60.0f);
    EXPECT_GT(weight, 0.5f) << "stopping eases out, it does not snap";
    for (int i = 0; i < 30; ++i) {
        weight = headBobWeight(weight, false, true, 1.0f / 60.0f);
    }
    EXPECT_FLOAT_EQ(weight, 0.0f);
    // Disabling skips the easing: a single frame takes the weight from 1 to exactly 0, even while
    // walking.
    EXPECT_EQ(headBobWeight(1.0f, true, false, 1.0f / 60.0f), 0.0f);
}

} // namespace

} // namespace mirefell
