/*
 * Converts yaw and pitch into directions, a rotation and a projection, and mouse or stick input
 * into changes of those angles. The functions keep no state; the front vector made from the angles
 * is what the two basis functions take. Angles come in as degrees and are turned into radians
 * here.
 */
#include "camera/CameraMath.hpp"

#include <cmath>
#include <numbers>

namespace mirefell {

namespace {
float toRadians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
} // namespace

glm::mat4 makeCameraProjection(float fovDegrees, float aspect, float nearPlane, float farPlane) {
    const float t = std::tan(toRadians(fovDegrees) * 0.5f);
    glm::mat4 projection(0.0f);
    projection[0][0] = 1.0f / (t * aspect);
    projection[1][1] = -1.0f / t;
    // With the -1 that puts the distance ahead into w, this maps the near plane to depth 0 and the
    // far plane to 1. The planes must differ, or the division is by zero.
    projection[2][2] = farPlane / (nearPlane - farPlane);
    projection[2][3] = -1.0f;
    projection[3][2] = -(nearPlane * farPlane) / (farPlane - nearPlane);
    return projection;
}

glm::vec3 frontFromAngles(float yawDegrees, float pitchDegrees) {
    const float yaw = toRadians(yawDegrees);
    const float pitch = toRadians(pitchDegrees);
    return glm::normalize(
        glm::vec3(std::sin(yaw) * std::cos(pitch), std::sin(pitch), -std::cos(yaw) * std::cos(pitch)));
}

glm::quat cameraOrientation(float yawDegrees, float pitchDegrees) {
    const float cy = std::cos(toRadians(yawDegrees) * 0.5f);
    const float sy = std::sin(toRadians(yawDegrees) * 0.5f);
    const float cp = std::cos(toRadians(pitchDegrees) * 0.5f);
    const float sp = std::sin(toRadians(pitchDegrees) * 0.5f);
    // glm::quat takes (w, x, y, z)
    const glm::quat q(cy * cp, cy * sp, -sy * cp, sy * sp);
    const float length = glm::length(q);
    // Written as a negation so that a NaN length also ends in the identity.
    if (!(length > 0.0f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    return q / length;
}

// The front must not point straight up or down: its horizontal part would have no length to
// normalize.
std::array<glm::vec3, 3> cameraBasis(const glm::vec3& front) {
    const glm::vec3 right = glm::normalize(glm::vec3(-front.z, 0.0f, front.x));
    const glm::vec3 up = glm::normalize(glm::cross(right, front));
    return {front, right, up};
}

std::array<glm::vec3, 2> cameraGroundBasis(const glm::vec3& front) {
    const glm::vec3 groundFront = glm::normalize(glm::vec3(front.x, 0.0f, front.z));
    const glm::vec3 groundRight = glm::normalize(glm::vec3(-groundFront.z, 0.0f, groundFront.x));
    return {groundFront, groundRight};
}

// At 0.1 degrees per pixel, a motion of (10, -20) turns 1 degree right and 2 up.
glm::vec2 mouseTurnDegrees(glm::vec2 motion, const LookSettings& look) {
    const float up = look.invertMouseY ? motion.y : -motion.y;
    return glm::vec2(motion.x, up) * look.mouseSensitivity;
}

glm::vec2 stickTurnDegrees(glm::vec2 stick, float dt, const LookSettings& look) {
    // An explicit stick rate ignores the mouse sensitivity. Without one, a sensitivity of 0.2
    // doubles the rate to 300 degrees a second, so full deflection for 0.1 seconds turns 30
    // degrees.
    const float rate = look.stickDegreesPerSecond.value_or(kStickTurnRate * look.mouseSensitivity /
                                                           kDefaultMouseSensitivity);
    const float up = look.invertStickY ? stick.y : -stick.y;
    return glm::vec2(stick.x, up) * (rate * dt);
}

} // namespace mirefell
