/*
 * Checks the matrix a Transform builds: the order in which scale, rotation and translation apply,
 * the sign and layout of the rotation part, and the identity for a default object. The results are
 * compared with a hand-traced point and with the written-out quaternion formula, so a swapped
 * order or a transposed rotation fails.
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
    EXPECT_NEAR(moved.y, 4.0f, 1e-6f);
    EXPECT_NEAR(moved.z, 3.0f, 1e-6f);
    // An affine matrix leaves w at 1, so the point needs no division.
    EXPECT_FLOAT_EQ(moved.w, 1.0f);
}

TEST(Transform, RotationColumnsFollowTheQuaternionFormula) {
    vesk::Transform transform;
    // The formula below holds for unit quaternions only, hence the normalize. All three axes take
    // part, so a wrong sign in one term cannot hide behind a zero.
    transform.rotation = glm::normalize(glm::quat(0.7f, 0.1f, -0.5f, 0.3f));
    const auto [w, x, y, z] =
        std::array{transform.rotation.w, transform.rotation.x, transform.rotation.y, transform.rotation.z};
    const glm::mat4 m = transform.toMatrix();
    // glm fills matrices column by column, so each source row here is one column of the result.
    const glm::mat3 expected(1 - 2 * (y * y + z * z), 2 * (x * y + w * z), 2 * (x * z - w * y), //
                             2 * (x * y - w * z), 1 - 2 * (x * x + z * z), 2 * (y * z + w * x), //
                             2 * (x * z + w * y), 2 * (y * z - w * x), 1 - 2 * (x * x + y * y));
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_NEAR(m[c][r], expected[c][r], 1e-6f) << "column " << c << " row " << r;
        }
    }
}

TEST(Transform, DefaultIsIdentity) {
    EXPECT_EQ(vesk::Transform{}.toMatrix(), glm::mat4(1.0f));
}

} // namespace
