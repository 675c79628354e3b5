/*
 * Pins down the matrix a Transform builds: the order of its three steps, and identity for a
 * default-constructed one.
 */
#include "scene/Transform.hpp"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include <numbers>

namespace {

TEST(Transform, ScalesThenRotatesThenTranslates) {
    vesk::Transform transform;
    transform.position = {1.0f, 2.0f, 3.0f};
    transform.scale = {2.0f, 3.0f, 4.0f};
    transform.rotation = glm::angleAxis(std::numbers::pi_v<float> / 2.0f, glm::vec3(0.0f, 0.0f, 1.0f));
    const glm::vec4 moved = transform.toMatrix() * glm::vec4(1.0f, 0.0f, 0.0f, 1.0f);
    // (1,0,0) -> scaled (2,0,0) -> rotated (0,2,0) -> translated (1,4,3)
    EXPECT_NEAR(moved.x, 1.0f, 1e-6f);
    // Rotating before scaling would stretch y by 3 instead of x by 2 and give 5 here, not 4.
    EXPECT_NEAR(moved.y, 4.0f, 1e-6f);
    EXPECT_NEAR(moved.z, 3.0f, 1e-6f);
    EXPECT_FLOAT_EQ(moved.w, 1.0f);
}

TEST(Transform, DefaultIsIdentity) {
    EXPECT_EQ(vesk::Transform{}.toMatrix(), glm::mat4(1.0f));
}

} // namespace
