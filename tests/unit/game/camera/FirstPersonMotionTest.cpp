// The first-person view's own motion: the head bob while walking, the shake when the player is hit and
// the punch when a blow lands, and none of it with the settings at 0 and false.
#include "camera/FirstPersonCamera.hpp"
#include "flow/GameStatus.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace mirefell {

namespace {

class WalkingTarget : public ICameraTarget {
public:
    glm::vec3 getPosition() const override { return position; }
    float getEyeHeight() const override { return 1.8f; }
    glm::vec3 getFreeFlyPoint() const override { return position; }
    void setRotation(const glm::quat& /*rotation*/) override {}

    glm::vec3 position{0.0f};
};

struct MotionCase {
    const char* name;
    float screenShake;
    bool headBob;
    bool walking;
    bool hit;
    bool punched;
    bool moves; // the view leaves the line a camera without any of it would keep
};

class FirstPersonMotion : public testing::TestWithParam<MotionCase> {};

// The eye and the view direction of each frame, as the view matrix says.
std::vector<glm::mat4> viewsOfASecond(const MotionCase& c, bool feedback) {
    GameStatus status;
    WalkingTarget target;
    FirstPersonCamera camera{status, &target, nullptr, 16.0f / 9.0f, 45.0f, 0.01f, 256.0f};
    camera.setMotionSettings(c.screenShake, c.headBob);
    std::vector<glm::mat4> views;
    for (int frame = 0; frame < 60; ++frame) {
        if (c.walking) {
            target.position.x += 7.0f / 60.0f;
        }
        if (feedback && frame == 10 && c.hit) {
            camera.shake();
        }
        if (feedback && frame == 20 && c.punched) {
            camera.punch();
        }
        camera.onUpdate(1.0f / 60.0f);
        views.push_back(camera.getView());
    }
    return views;
}

// The same walk without bob or feedback: the eye glides along at a fixed height, looking ahead.
std::vector<glm::mat4> steadyViews(const MotionCase& c) {
    return viewsOfASecond({c.name, 0.0f, false, c.walking, false, false, false}, false);
}

TEST_P(FirstPersonMotion, MovesOnlyAsTheSettingsAllow) {
    const MotionCase& c = GetParam();
    const std::vector<glm::mat4> views = viewsOfASecond(c, true);
    const std::vector<glm::mat4> steady = steadyViews(c);
    float largest = 0.0f;
    for (std::size_t i = 0; i < views.size(); ++i) {
        for (int column = 0; column < 4; ++column) {
            largest = std::max(largest, glm::length(views[i][column] - steady[i][column]));
        }
    }
    if (c.moves) {
        EXPECT_GT(largest, 1e-3f);
    } else {
        EXPECT_EQ(largest, 0.0f) << "screen_shake " << c.screenShake << ", head_bob " << c.headBob;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstPersonMotion,
    testing::Values(MotionCase{"BobWhileWalking", 1.0f, true, true, false, false, true},
                    MotionCase{"NoBobWhenOff", 1.0f, false, true, false, false, false},
                    MotionCase{"NoBobStandingStill", 1.0f, true, false, false, false, false},
                    MotionCase{"ShakeWhenHit", 1.0f, false, false, true, false, true},
                    MotionCase{"PunchWhenTheBlowLands", 0.5f, false, false, false, true, true},
                    MotionCase{"AllOffNeverMoves", 0.0f, false, true, true, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The view's heading (degrees about the vertical) and pitch (degrees), from a view matrix.
glm::vec2 headingAndPitch(const glm::mat4& view) {
    const glm::vec3 forward = -glm::vec3(view[0][2], view[1][2], view[2][2]);
    return glm::degrees(glm::vec2(std::atan2(forward.x, -forward.z), std::asin(forward.y)));
}

// How far the view turns (heading, pitch; the largest each way) `from` to `to` seconds after a kick, against
// the same camera left alone.
struct Turned {
    float heading = 0.0f;
    float pitch = 0.0f;
};
Turned turnAfterAKick(bool punch, float from, float to) {
    GameStatus status;
    WalkingTarget target;
    FirstPersonCamera kicked{status, &target, nullptr, 16.0f / 9.0f, 45.0f, 0.01f, 256.0f};
    GameStatus calmStatus;
    FirstPersonCamera calm{calmStatus, &target, nullptr, 16.0f / 9.0f, 45.0f, 0.01f, 256.0f};
    if (punch) {
        kicked.punch();
    } else {
        kicked.shake();
    }
    Turned turned;
    constexpr float kFrame = 1.0f / 200.0f;
    for (float age = kFrame; age < to; age += kFrame) {
        kicked.onUpdate(kFrame);
        calm.onUpdate(kFrame);
        if (age >= from) {
            const glm::vec2 d = headingAndPitch(kicked.getView()) - headingAndPitch(calm.getView());
            turned.heading = std::max(turned.heading, std::abs(d.x));
            turned.pitch = std::max(turned.pitch, std::abs(d.y));
        }
    }
    return turned;
}

// A landed blow nods the view (pitch only) and is over within its 0.15 s; a hit taken trembles it both
// ways, for longer: the two kicks are not each other's.
TEST(FirstPersonMotionKicks, ThePunchNodsAndTheHitTremblesForLonger) {
    const Turned punch = turnAfterAKick(true, 0.0f, 0.15f);
    EXPECT_GT(punch.pitch, 0.5f);
    EXPECT_LT(punch.heading, 1e-3f) << "the punch is a nod, not a turn";
    const Turned punchLater = turnAfterAKick(true, 0.16f, 0.3f);
    EXPECT_LT(std::max(punchLater.pitch, punchLater.heading), 1e-3f) << "the punch is over after 0.15 s";

    const Turned hit = turnAfterAKick(false, 0.0f, 0.25f);
    EXPECT_GT(hit.pitch, 0.5f);
    EXPECT_GT(hit.heading, 0.3f) << "the hit shakes the view around";
    const Turned hitLater = turnAfterAKick(false, 0.16f, 0.24f);
    EXPECT_GT(std::max(hitLater.pitch, hitLater.heading), 1e-3f) << "the hit still shakes after 0.15 s";
}

TEST(FirstPersonMotionAim, TheShakeMovesThePictureNotTheAim) {
    GameStatus status;
    WalkingTarget target;
    FirstPersonCamera camera{status, &target, nullptr, 16.0f / 9.0f, 45.0f, 0.01f, 256.0f};
    camera.onUpdate(1.0f / 60.0f);
    const auto basis = camera.getBasis();
    const glm::mat4 before = camera.getView();
    camera.shake();
    camera.onUpdate(1.0f / 60.0f);
    camera.onUpdate(1.0f / 60.0f);
    EXPECT_NE(camera.getView(), before);
    EXPECT_EQ(camera.getBasis(), basis) << "the sword follows the aim, which the shake leaves alone";
}

} // namespace

} // namespace mirefell
