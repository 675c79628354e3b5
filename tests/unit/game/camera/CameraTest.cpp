/*
 * Checks the camera arithmetic on its own and then the first-person camera as a whole, fed with
 * SDL events and updates. Mouse motion turns the view as soon as its event arrives, while a stick
 * event only records a deflection that onUpdate turns into degrees by the time passed. The camera
 * writes its heading back to the target as a rotation, and fillUniform packs the eye, the matrices
 * and the flags for the renderer. Yaw and pitch are in degrees: yaw 0 looks along -Z, yaw 90,
 * where the camera starts, along +X, and positive pitch looks up.
 */
#include "KeyEvents.hpp"
#include "TestNames.hpp"
#include "camera/CameraMath.hpp"
#include "camera/DebugCamera.hpp"
#include "camera/FirstPersonCamera.hpp"
#include "flow/GameStatus.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace mirefell {

namespace {

// Radians in one degree, for the std::sin, std::cos and std::tan calls that work out expected
// values.
constexpr float kDegree = std::numbers::pi_v<float> / 180.0f;

// Stands in for the player: it hands out fixed points and records the rotation the camera writes.
class FakeTarget : public ICameraTarget {
public:
    glm::vec3 getPosition() const override { return position; }
    float getEyeHeight() const override { return 1.8f; }
    glm::vec3 getFreeFlyPoint() const override { return freeFly; }
    void setRotation(const glm::quat& q) override { rotation = q; }

    glm::vec3 position{1.0f, 0.0f, -2.0f};
    // Kept apart from position so that an eye position shows which of the two points a camera
    // used.
    glm::vec3 freeFly{5.0f, 3.0f, 4.0f};
    // All zeros is not a valid rotation, and multiplying a vector by it leaves the vector as it
    // was. A test that expects -Z to be turned to +X therefore fails unless the camera has really
    // written here.
    glm::quat rotation{0.0f, 0.0f, 0.0f, 0.0f};
};

// Relative motion in pixels, y growing downwards; the other fields stay zero.
SDL_Event mouseMotion(float xrel, float yrel) {
    SDL_Event event{};
    event.type = SDL_EVENT_MOUSE_MOTION;
    event.motion.xrel = xrel;
    event.motion.yrel = yrel;
    return event;
}

class CameraTest : public testing::Test {
protected:
    // The status and the target come before the camera because members are built in declaration
    // order, and the camera already turns the target while it is being constructed. Tests change
    // both afterwards and expect the camera to notice.
    GameStatus status;
    FakeTarget target;
    FirstPersonCamera camera{status, &target, nullptr, 16.0f / 9.0f, 45.0f, 0.01f, 256.0f};
};

// The tolerance is per component; sines and cosines of float angles seldom come out as exact zeros
// and ones.
void expectVecNear(const glm::vec3& actual, const glm::vec3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST(CameraProjection, MatchesTheVulkanLayout) {
    const float t = std::tan(45.0f * kDegree * 0.5f);
    // glm indexes a matrix as [column][row], so p[3][2] is the depth offset and p[2][3] the -1
    // that puts -z into w.
    const glm::mat4 p = makeCameraProjection(45.0f, 2.0f, 0.01f, 256.0f);
    EXPECT_FLOAT_EQ(p[0][0], 1.0f / (t * 2.0f));
    EXPECT_FLOAT_EQ(p[1][1], -1.0f / t);
    EXPECT_FLOAT_EQ(p[2][2], 256.0f / (0.01f - 256.0f));
    EXPECT_FLOAT_EQ(p[2][3], -1.0f);
    EXPECT_FLOAT_EQ(p[3][2], -(0.01f * 256.0f) / (256.0f - 0.01f));
    EXPECT_FLOAT_EQ(p[3][3], 0.0f);
    // Near plane lands at depth 0, far plane at depth 1, and up is negative clip Y.
    const glm::vec4 nearPoint = p * glm::vec4(0.0f, 0.0f, -0.01f, 1.0f);
    // At z = -256 the clip depth is (256 * 256 - 2.56) / 255.99 = 256 and w is 256, which gives
    // depth 1.
    const glm::vec4 farPoint = p * glm::vec4(0.0f, 0.0f, -256.0f, 1.0f);
    const glm::vec4 upPoint = p * glm::vec4(0.0f, 1.0f, -5.0f, 1.0f);
    EXPECT_NEAR(nearPoint.z / nearPoint.w, 0.0f, 1e-5f);
    EXPECT_NEAR(farPoint.z / farPoint.w, 1.0f, 1e-5f);
    EXPECT_LT(upPoint.y, 0.0f);
}

TEST_F(CameraTest, StartsLookingAlongItsYawAndTurnsThePlayer) {
    expectVecNear(camera.getFront(), {1.0f, 0.0f, 0.0f});
    // The player's forward (-Z) turned by the written rotation matches the view.
    expectVecNear(target.rotation * glm::vec3(0.0f, 0.0f, -1.0f), {1.0f, 0.0f, 0.0f});
}

TEST_F(CameraTest, MouseMotionTurnsYaw) {
    camera.onEvent(mouseMotion(10.0f, 0.0f));
    // 10 pixels at the default 0.1 degrees per pixel add 1 degree to the starting yaw of 90.
    EXPECT_FLOAT_EQ(camera.getYaw(), 91.0f);
    expectVecNear(camera.getFront(), {std::sin(91.0f * kDegree), 0.0f, -std::cos(91.0f * kDegree)});
}

TEST_F(CameraTest, SensitivityScalesTheTurn) {
    EXPECT_FLOAT_EQ(camera.getSensitivity(), 0.1f); // the default, as config.txt leaves it
    camera.setSensitivity(0.25f);
    camera.onEvent(mouseMotion(10.0f, -4.0f));
    // 10 * 0.25 = 2.5 degrees to the right; the 4 pixels upwards give 4 * 0.25 = 1 degree of
    // positive pitch.
    EXPECT_FLOAT_EQ(camera.getYaw(), 92.5f);
    EXPECT_FLOAT_EQ(camera.getPitch(), 1.0f);
}

// The motion is sent three times, so the expected pitch is the sum of three turns unless the limit
// cuts it.
struct PitchCase {
    float yrel;
    float expectedPitch;
};
class CameraPitch : public CameraTest, public testing::WithParamInterface<PitchCase> {};

TEST_P(CameraPitch, StaysWithinLimits) {
    // -10 pixels make 1 degree up each time, 3 in all. -1000 pixels would make 100 degrees at once
    // and stop at 89, short of the vertical, where the front has no horizontal part left for a
    // ground direction.
    for (int i = 0; i < 3; ++i) {
        camera.onEvent(mouseMotion(0.0f, GetParam().yrel));
    }
    EXPECT_FLOAT_EQ(camera.getPitch(), GetParam().expectedPitch);
}
// The tests are named after yrel alone, so two cases must not share a value.
INSTANTIATE_TEST_SUITE_P(Cases, CameraPitch,
                         testing::Values(PitchCase{-10.0f, 3.0f}, PitchCase{10.0f, -3.0f},
                                         PitchCase{-1000.0f, 89.0f}, PitchCase{1000.0f, -89.0f},
                                         PitchCase{-1e9f, 89.0f}),
                         [](const auto& info) { return "MouseY" + test::nameFromNumber(info.param.yrel); });

TEST_F(CameraTest, KeyHReleasesAndRecapturesTheMouse) {
    camera.onEvent(test::keyEvent(SDLK_H));
    EXPECT_TRUE(camera.isMouseReleased());
    // Motion while the mouse is released is dropped, not saved up: after the recapture 10 pixels
    // lead to 91, with nothing left of these 50.
    camera.onEvent(mouseMotion(50.0f, 50.0f));
    EXPECT_FLOAT_EQ(camera.getYaw(), 90.0f);
    camera.onEvent(test::keyEvent(SDLK_H));
    EXPECT_FALSE(camera.isMouseReleased());
    camera.onEvent(mouseMotion(10.0f, 0.0f));
    EXPECT_FLOAT_EQ(camera.getYaw(), 91.0f);
}

TEST_F(CameraTest, FirstPersonFreezesAfterTheGameEnds) {
    status.gameOver = true;
    camera.onEvent(mouseMotion(10.0f, 0.0f));
    // The key is ignored along with the mouse, so the capture state stays as it was when the game
    // ended.
    camera.onEvent(test::keyEvent(SDLK_H));
    EXPECT_FLOAT_EQ(camera.getYaw(), 90.0f);
    EXPECT_FALSE(camera.isMouseReleased());

    // The debug camera is not given the status, so it goes on turning after the end.
    DebugCamera debug(&target, nullptr, 1.0f, 45.0f, 0.01f, 256.0f);
    debug.onEvent(mouseMotion(10.0f, 0.0f));
    EXPECT_FLOAT_EQ(debug.getYaw(), 91.0f);
}

// The value is SDL's signed 16-bit range, from -32768 to 32767, with up as negative on the
// vertical axes.
SDL_Event axisMotion(SDL_GamepadAxis axis, std::int16_t value) {
    SDL_Event event{};
    event.type = SDL_EVENT_GAMEPAD_AXIS_MOTION;
    event.gaxis.axis = static_cast<Uint8>(axis);
    event.gaxis.value = value;
    return event;
}

TEST(StickTurn, RightTurnsRightAndUpLooksUp) {
    EXPECT_EQ(stickTurnDegrees({1.0f, 0.0f}, 0.1f), glm::vec2(kStickTurnRate * 0.1f, 0.0f));
    // Half a deflection for 0.2 s turns as far as a full one for 0.1 s; up is negative on the
    // stick and positive in pitch.
    EXPECT_EQ(stickTurnDegrees({0.0f, -0.5f}, 0.2f), glm::vec2(0.0f, kStickTurnRate * 0.1f));
    EXPECT_EQ(stickTurnDegrees({0.0f, 0.0f}, 0.1f), glm::vec2(0.0f));
    // Twice the default mouse sensitivity turns twice as fast.
    EXPECT_FLOAT_EQ(stickTurnDegrees({1.0f, 0.0f}, 0.1f,
                                     LookSettings{.mouseSensitivity = 2.0f * kDefaultMouseSensitivity})
                        .x,
                    2.0f * kStickTurnRate * 0.1f);
}

// Inputs have y down and turns have pitch up, so without inversion the y signs of input and turn
// are opposite.
struct LookCase {
    const char* name;
    LookSettings look;
    glm::vec2 mouse;     // pixels, y down
    glm::vec2 mouseTurn; // degrees of yaw, pitch
    glm::vec2 stick;     // deflection, y down
    glm::vec2 stickTurn; // degrees in 0.5 s
};

class LookTurn : public testing::TestWithParam<LookCase> {};

// Inverting an axis turns the same hand motion the other way, and only on that axis and that device.
TEST_P(LookTurn, MouseAndStickTurnAsSet) {
    const LookCase& c = GetParam();
    EXPECT_EQ(mouseTurnDegrees(c.mouse, c.look), c.mouseTurn) << c.name;
    EXPECT_EQ(stickTurnDegrees(c.stick, 0.5f, c.look), c.stickTurn) << c.name;
}

// By default the mouse gives 10 * 0.1 = 1 and 20 * 0.1 = 2 degrees, and the stick, at 150 degrees
// per second, 0.5 * 150 * 0.5 = 37.5 and 75. A stick rate that is set replaces the mouse's
// influence: 100 * 0.5 = 50 even at sensitivity 0.5. Without one, sensitivity 0.2 doubles the 150
// to 300, which makes 150 degrees in half a second.
INSTANTIATE_TEST_SUITE_P(
    Cases, LookTurn,
    testing::Values(LookCase{"Defaults", {}, {10.0f, -20.0f}, {1.0f, 2.0f}, {0.5f, -1.0f}, {37.5f, 75.0f}},
                    LookCase{"MouseInverted",
                             {.invertMouseY = true},
                             {10.0f, -20.0f},
                             {1.0f, -2.0f},
                             {0.5f, -1.0f},
                             {37.5f, 75.0f}},
                    LookCase{"StickInverted",
                             {.invertStickY = true},
                             {10.0f, -20.0f},
                             {1.0f, 2.0f},
                             {0.5f, -1.0f},
                             {37.5f, -75.0f}},
                    LookCase{"StickRateOfItsOwn",
                             {.mouseSensitivity = 0.5f, .stickDegreesPerSecond = 100.0f},
                             {10.0f, 0.0f},
                             {5.0f, 0.0f},
                             {1.0f, 0.0f},
                             {50.0f, 0.0f}},
                    LookCase{"StickFollowsTheMouseWithoutARate",
                             {.mouseSensitivity = 0.2f},
                             {0.0f, 10.0f},
                             {0.0f, -2.0f},
                             {1.0f, 0.0f},
                             {150.0f, 0.0f}}),
    [](const testing::TestParamInfo<LookCase>& info) { return info.param.name; });

TEST_F(CameraTest, InvertedMouseLooksDownWhenPushedAway) {
    camera.setLookSettings(LookSettings{.invertMouseY = true});
    camera.onEvent(mouseMotion(0.0f, -40.0f));
    EXPECT_FLOAT_EQ(camera.getPitch(), -4.0f);
    // New settings apply to later motion only: the pitch stays at -4, and the same push now adds 4
    // and brings it back to 0.
    camera.setLookSettings(LookSettings{});
    camera.onEvent(mouseMotion(0.0f, -40.0f));
    EXPECT_FLOAT_EQ(camera.getPitch(), 0.0f);
}

TEST_F(CameraTest, RightStickTurnsEveryUpdateItIsHeld) {
    // A held stick sends no further events, so this single one has to keep turning the view
    // through both updates.
    camera.onEvent(axisMotion(SDL_GAMEPAD_AXIS_RIGHTX, 32767));
    camera.onEvent(axisMotion(SDL_GAMEPAD_AXIS_LEFTX, 32767)); // walking, not looking
    camera.onUpdate(0.1f);
    camera.onUpdate(0.1f);
    EXPECT_NEAR(camera.getYaw(), 90.0f + 2.0f * 0.1f * kStickTurnRate, 1e-3f);
    expectVecNear(target.rotation * glm::vec3(0.0f, 0.0f, -1.0f), camera.getFront());
    // 3000 of 32767 is about 0.09 of full deflection; it has to count as centred, or a worn stick
    // would make the view drift.
    camera.onEvent(axisMotion(SDL_GAMEPAD_AXIS_RIGHTX, 3000)); // back inside the dead zone
    const float yaw = camera.getYaw();
    camera.onUpdate(1.0f);
    EXPECT_FLOAT_EQ(camera.getYaw(), yaw);
    EXPECT_FLOAT_EQ(camera.getPitch(), 0.0f);
    camera.onEvent(axisMotion(SDL_GAMEPAD_AXIS_RIGHTX, 0));
    camera.onEvent(axisMotion(SDL_GAMEPAD_AXIS_RIGHTY, -32768));
    // A full second upwards would turn 150 degrees, so the stick meets the same 89 degree limit as
    // the mouse.
    camera.onUpdate(1.0f);
    EXPECT_FLOAT_EQ(camera.getYaw(), yaw);
    EXPECT_FLOAT_EQ(camera.getPitch(), 89.0f);
}

TEST_F(CameraTest, RightStickFollowsTheMouseSensitivity) {
    camera.setSensitivity(0.05f);
    camera.onEvent(axisMotion(SDL_GAMEPAD_AXIS_RIGHTX, -32768));
    camera.onUpdate(0.1f);
    // Half the default sensitivity halves the rate: 0.5 * 0.1 * 150 = 7.5 degrees to the left.
    EXPECT_NEAR(camera.getYaw(), 90.0f - 0.5f * 0.1f * kStickTurnRate, 1e-3f);
}

TEST_F(CameraTest, RightStickIsIgnoredAfterTheGameEnds) {
    camera.onEvent(axisMotion(SDL_GAMEPAD_AXIS_RIGHTX, 32767));
    // The stick is already held when the game ends, so the update has to look at the status too;
    // ignoring new events would not be enough.
    status.victory = true;
    camera.onUpdate(0.1f);
    EXPECT_FLOAT_EQ(camera.getYaw(), 90.0f);
}

TEST_F(CameraTest, UniformFollowsThePlayer) {
    target.position = {3.0f, 1.0f, 2.0f};
    camera.onUpdate(0.016f);
    vesk::CameraUniform uniform;
    camera.fillUniform(uniform, 2.0f);
    // The eye is the target's position raised by its eye height: 1.0 + 1.8 = 2.8.
    expectVecNear(glm::vec3(uniform.eyePosition), {3.0f, 2.8f, 2.0f});
    // With w at 1 the view matrix's translation applies to the eye, which the next check relies
    // on.
    EXPECT_FLOAT_EQ(uniform.eyePosition.w, 1.0f);
    // The eye sits at the view's origin, looking along the front.
    expectVecNear(glm::vec3(uniform.view * uniform.eyePosition), glm::vec3(0.0f));
    expectVecNear(glm::vec3(uniform.inverseView * glm::vec4(0, 0, 0, 1)), {3.0f, 2.8f, 2.0f});
    // Projection uses the aspect given now, not the construction aspect.
    EXPECT_FLOAT_EQ(uniform.projection[0][0], makeCameraProjection(45.0f, 2.0f, 0.01f, 256.0f)[0][0]);
    // The product is compared with the identity element by element, so an inverse made for another
    // aspect would show.
    const glm::mat4 identity = uniform.projection * uniform.inverseProjection;
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            EXPECT_NEAR(identity[c][r], c == r ? 1.0f : 0.0f, 1e-4f);
        }
    }
    EXPECT_FLOAT_EQ(uniform.nearPlane, 0.01f);
    EXPECT_FLOAT_EQ(uniform.farPlane, 256.0f);
    EXPECT_EQ(uniform.cameraKind, 0u);
    EXPECT_EQ(uniform.viewToggle, 0u);
}

TEST_F(CameraTest, ViewToggleReachesTheUniformOfTheFirstPersonCameraOnly) {
    camera.setViewToggle(true);
    vesk::CameraUniform uniform;
    EXPECT_EQ(camera.fillUniform(uniform, 1.0f).viewToggle, 1u);
    EXPECT_EQ(uniform.cameraKind, 0u);

    DebugCamera debug(&target, nullptr, 1.0f, 45.0f, 0.01f, 256.0f);
    debug.setViewToggle(true);
    debug.onUpdate(0.0f);
    // The same uniform is filled again after holding a toggle of 1, so the 0 below has to be
    // written by the debug camera.
    debug.fillUniform(uniform, 1.0f);
    EXPECT_EQ(uniform.viewToggle, 0u);
    EXPECT_EQ(uniform.cameraKind, 1u);
    // The debug camera starts from the free-fly point, also raised by the eye height: 3.0 + 1.8 =
    // 4.8.
    expectVecNear(glm::vec3(uniform.eyePosition), {5.0f, 4.8f, 4.0f});
}

struct BasisCase {
    const char* name;
    glm::vec3 front;
    glm::vec3 right;
    glm::vec3 up;
    // The front with its height removed and scaled back to length 1; the right vector is the same
    // in both bases.
    glm::vec3 groundFront;
};
class CameraBasis : public testing::TestWithParam<BasisCase> {};

TEST_P(CameraBasis, IsOrthonormalAndRightHanded) {
    // The names bind by position and all are vectors, so reordering the members of the returned
    // type would swap them without a compile error.
    const auto [front, right, up] = cameraBasis(GetParam().front);
    expectVecNear(right, GetParam().right);
    expectVecNear(up, GetParam().up);
    const auto [groundFront, groundRight] = cameraGroundBasis(GetParam().front);
    expectVecNear(groundFront, GetParam().groundFront);
    expectVecNear(groundRight, GetParam().right);
}
// Right is front x world up and up is right x front: (1, 0, 0) x (0, 1, 0) = (0, 0, 1). The
// pitched cases tilt up away from the vertical while right stays level.
INSTANTIATE_TEST_SUITE_P(Cases, CameraBasis,
                         testing::Values(BasisCase{"AlongX", {1, 0, 0}, {0, 0, 1}, {0, 1, 0}, {1, 0, 0}},
                                         BasisCase{
                                             "AlongMinusZ", {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, -1}},
                                         BasisCase{"Yaw90Pitch45",
                                                   frontFromAngles(90.0f, 45.0f),
                                                   {0, 0, 1},
                                                   {-std::sin(45.0f * kDegree), std::cos(45.0f * kDegree), 0},
                                                   {1, 0, 0}},
                                         BasisCase{"Yaw180PitchMinus60",
                                                   frontFromAngles(180.0f, -60.0f),
                                                   {-1, 0, 0},
                                                   glm::vec3(0, 0.5f, std::sin(60.0f * kDegree)),
                                                   {0, 0, 1}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CameraOrientation, TurnsForwardOntoTheViewDirection) {
    // Includes a negative yaw and one past 180, since the quaternion and the sines and cosines of
    // frontFromAngles have to agree there too.
    for (float yaw : {0.0f, 37.0f, 90.0f, 200.0f, -75.0f}) {
        for (float pitch : {-80.0f, 0.0f, 30.0f}) {
            const glm::vec3 forward = cameraOrientation(yaw, pitch) * glm::vec3(0.0f, 0.0f, -1.0f);
            expectVecNear(forward, frontFromAngles(yaw, pitch));
        }
    }
}

} // namespace

} // namespace mirefell
