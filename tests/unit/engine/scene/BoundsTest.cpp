/*
 * Checks the bounding box maths used to decide what is worth drawing: building a box from points,
 * moving it by a matrix, and testing it against a camera frustum or a sphere. Small helpers make
 * cubes and one fixed camera, and tables of named cases put boxes on either side of each limit.
 * Empty boxes appear throughout, since they must count as out of sight and out of range.
 */
#include "scene/Bounds.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vesk::Aabb;

// The second argument is half the edge length: a centre of (0, 0, -10) and a half of 1 cover z
// from -11 to -9.
Aabb box(glm::vec3 centre, float half) {
    return {.min = centre - glm::vec3(half), .max = centre + glm::vec3(half)};
}

// A camera at the origin looking down -Z, 90 degrees wide, near 0.1, far 50 (Vulkan depth 0..1).
glm::mat4 cameraViewProjection() {
    // With 90 degrees and an aspect of 1, the view reaches as far sideways and upwards as it does
    // ahead: at depth 10 it spans -10 to 10 on both axes. The expected results below follow from
    // this, so changing the camera means working them out again. Projection times view gives
    // planes in world space, the space the boxes are in.
    return glm::perspectiveRH_ZO(glm::radians(90.0f), 1.0f, 0.1f, 50.0f) *
           glm::lookAtRH(glm::vec3(0.0f), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));
}

struct FrustumCase {
    std::string name;
    Aabb box;
    bool inside;
};

class FrustumCulling : public testing::TestWithParam<FrustumCase> {};

// The planes are taken from the combined matrix for each case, so this covers plane extraction as
// well as the box test.
TEST_P(FrustumCulling, KeepsWhatTheCameraMaySee) {
    const FrustumCase& c = GetParam();
    const vesk::FrustumPlanes planes = vesk::frustumPlanes(cameraViewProjection());
    EXPECT_EQ(vesk::intersectsFrustum(c.box, planes), c.inside)
        << "box (" << c.box.min.x << ", " << c.box.min.y << ", " << c.box.min.z << ") to (" << c.box.max.x
        << ", " << c.box.max.y << ", " << c.box.max.z << ")";
}

// FarLeft spans x from -31 to -29 at depths of 9 to 11, where the view ends at 11, so it is out.
// StraddlesTheFarPlane runs from 49 to 51 across the limit of 50 and must be kept, as must
// StraddlesTheLeftEdge, whose centre lies on the edge. The floor slab reaches 20 units both behind
// and ahead of the eye, so rejecting a box because some corners are behind the camera would lose
// it.
INSTANTIATE_TEST_SUITE_P(Cases, FrustumCulling,
                         testing::Values(FrustumCase{"StraightAhead", box({0, 0, -10}, 1), true},
                                         FrustumCase{"Behind", box({0, 0, 10}, 1), false},
                                         FrustumCase{"FarLeft", box({-30, 0, -10}, 1), false},
                                         FrustumCase{"FarRight", box({30, 0, -10}, 1), false},
                                         FrustumCase{"FarAbove", box({0, 30, -10}, 1), false},
                                         FrustumCase{"FarBelow", box({0, -30, -10}, 1), false},
                                         FrustumCase{"BeyondTheFarPlane", box({0, 0, -60}, 1), false},
                                         FrustumCase{"StraddlesTheFarPlane", box({0, 0, -50}, 1), true},
                                         FrustumCase{"StraddlesTheLeftEdge", box({-10, 0, -10}, 0.5f), true},
                                         FrustumCase{"AroundTheEye", box({0, 0, 0}, 1), true},
                                         FrustumCase{"FloorUnderTheEye",
                                                     Aabb{.min = {-20, -2, -20}, .max = {20, -1.8f, 20}},
                                                     true},
                                         FrustumCase{"Empty", Aabb{}, false}),
                         [](const testing::TestParamInfo<FrustumCase>& info) { return info.param.name; });

struct SphereCase {
    std::string name;
    Aabb box;
    float radius;
    bool near;
};

class SphereRange : public testing::TestWithParam<SphereCase> {};

// The sphere is centred on the origin, so the distance that counts is from the origin to the
// nearest point of the box.
TEST_P(SphereRange, KeepsBoxesWithinTheRadius) {
    const SphereCase& c = GetParam();
    EXPECT_EQ(vesk::intersectsSphere(c.box, glm::vec3(0.0f), c.radius), c.near) << "radius " << c.radius;
}

INSTANTIATE_TEST_SUITE_P(Cases, SphereRange,
                         testing::Values(SphereCase{"ContainsTheCentre", box({0, 0, 0}, 1), 0.5f, true},
                                         SphereCase{"FaceWithinRange", box({25.5f, 0, 0}, 1), 25.0f, true},
                                         SphereCase{"FaceOutOfRange", box({26.5f, 0, 0}, 1), 25.0f, false},
                                         // The corner (19, 19, 0) is 26.9 away though each axis is in range.
                                         SphereCase{"CornerOutOfRange", box({20, 20, 0}, 1), 25.0f, false},
                                         SphereCase{"Empty", Aabb{}, 100.0f, false}),
                         [](const testing::TestParamInfo<SphereCase>& info) { return info.param.name; });

TEST(Bounds, OfPointsSpansThemAll) {
    const std::vector<glm::vec3> points{{1, 2, 3}, {-1, 5, 0}, {0, -2, 7}};
    const Aabb b = vesk::boundsOf(points);
    // Each axis is reduced separately: -1 and 0 come from the second point and -2 from the third,
    // so the corner is not itself one of the points.
    EXPECT_EQ(b.min, glm::vec3(-1, -2, 0));
    EXPECT_EQ(b.max, glm::vec3(1, 5, 7));
    // No points give an empty box, not a box of zero size at the origin.
    EXPECT_TRUE(vesk::boundsOf({}).isEmpty());
}

struct TransformCase {
    std::string name;
    glm::mat4 transform;
    Aabb expected;
};

class TransformedBounds : public testing::TestWithParam<TransformCase> {};

// The same unit cube goes through each matrix. The result is again aligned to the axes, so a
// rotation makes it larger than the cube.
TEST_P(TransformedBounds, EncloseTheMovedCorners) {
    const TransformCase& c = GetParam();
    const Aabb b = vesk::transformBounds(box({0, 0, 0}, 0.5f), c.transform);
    for (int axis = 0; axis < 3; ++axis) {
        // Sines and cosines in the rotation are rounded, so exact equality would be too strict.
        EXPECT_NEAR(b.min[axis], c.expected.min[axis], 1e-5f) << "axis " << axis;
        EXPECT_NEAR(b.max[axis], c.expected.max[axis], 1e-5f) << "axis " << axis;
    }
}

// Scaling by (4, 1, 2) turns half extents of 0.5 into 2, 0.5 and 1. Unequal factors and offsets
// reveal swapped axes. In the turned case Y keeps its 0.5 because it is the axis of rotation.
INSTANTIATE_TEST_SUITE_P(
    Cases, TransformedBounds,
    testing::Values(TransformCase{"Identity", glm::mat4(1.0f), box({0, 0, 0}, 0.5f)},
                    TransformCase{"Moved", glm::translate(glm::mat4(1.0f), {3, -2, 1}),
                                  box({3, -2, 1}, 0.5f)},
                    TransformCase{"Scaled", glm::scale(glm::mat4(1.0f), {4, 1, 2}),
                                  Aabb{.min = {-2, -0.5f, -1}, .max = {2, 0.5f, 1}}},
                    // A unit cube turned 45 degrees about Y reaches sqrt(2) / 2 along X and Z.
                    TransformCase{"Turned", glm::rotate(glm::mat4(1.0f), glm::radians(45.0f), {0, 1, 0}),
                                  Aabb{.min = {-0.70710677f, -0.5f, -0.70710677f},
                                       .max = {0.70710677f, 0.5f, 0.70710677f}}}),
    [](const testing::TestParamInfo<TransformCase>& info) { return info.param.name; });

} // namespace
