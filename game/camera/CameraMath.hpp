#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <optional>

namespace mirefell {

// Pure camera math shared by the first-person and the free-fly camera. Angles are in degrees.

// Right-handed perspective, depth 0..1, Y flipped for Vulkan's downward clip-space Y.
glm::mat4 makeCameraProjection(float fovDegrees, float aspect, float nearPlane, float farPlane);

// Viewing direction for a yaw (0 looks down -Z, 90 down +X) and a pitch (positive looks up).
glm::vec3 frontFromAngles(float yawDegrees, float pitchDegrees);

// Rotation by -yaw about +Y after a rotation by pitch about +X; identity if it degenerates.
glm::quat cameraOrientation(float yawDegrees, float pitchDegrees);

// front, right, up
std::array<glm::vec3, 3> cameraBasis(const glm::vec3& front);

// ground front, ground right: the horizontal directions used for walking
std::array<glm::vec3, 2> cameraGroundBasis(const glm::vec3& front);

// A gamepad stick turns the view at a rate, not by a distance: this many degrees a second at full
// deflection, in proportion below it, at the default mouse sensitivity.
inline constexpr float kStickTurnRate = 150.0f;
inline constexpr float kDefaultMouseSensitivity = 0.1f;

// How the player's hand turns the view: config.txt's mouse_sensitivity, invert_mouse_y, invert_stick_y
// and stick_sensitivity. The members start as the game plays without a config.txt, so a camera made
// without the player's settings (a test, a tool) turns as it always did.
struct LookSettings {
    float mouseSensitivity = kDefaultMouseSensitivity; // degrees per pixel of mouse motion
    bool invertMouseY = false;                         // pushing the mouse away looks down
    bool invertStickY = false;                         // pushing the right stick up looks down
    // Degrees a second at the right stick's full deflection; none: kStickTurnRate scaled by the mouse
    // sensitivity, so one setting makes both faster or slower.
    std::optional<float> stickDegreesPerSecond;

    bool operator==(const LookSettings&) const = default;
};

// Yaw and pitch change (degrees) for a mouse motion of `motion` pixels (x right, y down as SDL reports
// it): right turns right, away from the player (up) looks up, or down when the Y axis is inverted.
glm::vec2 mouseTurnDegrees(glm::vec2 motion, const LookSettings& look);

// Yaw and pitch change (degrees) for one update of `dt` seconds with the right stick at `stick` (dead
// zone applied, x right, y down as SDL reports it): right turns right, up looks up, or down when the
// stick's Y axis is inverted.
glm::vec2 stickTurnDegrees(glm::vec2 stick, float dt, const LookSettings& look = {});

} // namespace mirefell
