/*
 * Tests the matrices and areas behind cube-map shadows: the light's projection, the six face
 * views, and the part of each face that a camera can actually look up. The area tests build a
 * camera and a light in a room, ask shadowFaceAreas for one area per face, and compare these with
 * lookups worked out point by point. The last tests cover the geometry on its own: corners of a
 * convex volume given by planes, the crop matrix that stretches an area over the whole clip
 * square, and the conversion of an area to texels.
 */
#include "render/ShadowMath.hpp"

#include "camera/CameraMath.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>

namespace mirefell {

namespace {

// Compared bit for bit, without a tolerance, so that even a change of rounding in the depth terms
// shows up.
TEST(LightProjection, HasTheExactBitPatterns) {
    const glm::mat4 p = makeLightProjection();
    // Half of the 90-degree field of view is 45 degrees, which makes one face cover exactly a
    // quarter turn.
    const float focal = 1.0f / std::tan(std::numbers::pi_v<float> / 4.0f);
    EXPECT_EQ(p[0][0], focal);
    EXPECT_EQ(p[1][1], focal);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(p[2][2]), 0xBF808399u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(p[3][2]), 0xBDCD9F5Cu);
    EXPECT_EQ(p[2][3], -1.0f);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // The three scales on the diagonal, the term that copies depth into w, and the depth
            // offset. The last diagonal entry must be zero, or w would no longer be the plain
            // depth.
            const bool used = (c == r && c < 3) || (c == 2 && r == 3) || (c == 3 && r == 2);
            if (!used) {
                EXPECT_EQ(p[c][r], 0.0f) << c << "," << r;
            }
        }
    }
}

// Each face looks along its axis, and its image rows and columns follow the cube-map convention:
// the face's top row shows the world direction the cube sampler expects there.
struct FaceCase {
    glm::vec3 look;
    glm::vec3 topOfImage;  // world direction that lands in image row 0 (clip y = -1 in Vulkan)
    glm::vec3 leftOfImage; // world direction that lands in image column 0
};

// Cube map face order.
std::string faceName(int face) {
    constexpr std::array<const char*, 6> kFaces = {"PositiveX", "NegativeX", "PositiveY",
                                                   "NegativeY", "PositiveZ", "NegativeZ"};
    return kFaces.at(static_cast<std::size_t>(face));
}

// The int is the face's index, used both for makeCubeFaceViews and for faceName, so the two must
// keep the same order.
class CubeFace : public testing::TestWithParam<std::pair<int, FaceCase>> {};

TEST_P(CubeFace, FollowsTheCubeMapConvention) {
    const auto& [face, expected] = GetParam();
    // Away from the origin, so that a view that forgets to move the light to its centre fails.
    const glm::vec3 light(1.0f, 2.0f, 3.0f);
    const glm::mat4 viewProjection = makeLightProjection() * makeCubeFaceViews(light)[face];
    const auto toClip = [&](const glm::vec3& direction) {
        const glm::vec4 clip = viewProjection * glm::vec4(light + direction, 1.0f);
        return glm::vec3(clip) / clip.w;
    };
    const glm::vec3 centre = toClip(expected.look);
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    EXPECT_GT(centre.z, 0.0f);
    EXPECT_LT(centre.z, 1.0f);
    // Adding two perpendicular unit directions gives one 45 degrees off the axis, which is the
    // very edge of a 90-degree image. For PositiveX, (1, 1, 0) must land at y = -1.
    EXPECT_NEAR(toClip(expected.look + expected.topOfImage).y, -1.0f, 1e-5f);
    EXPECT_NEAR(toClip(expected.look + expected.leftOfImage).x, -1.0f, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(Faces, CubeFace,
                         testing::Values(std::pair{0, FaceCase{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
                                         std::pair{1, FaceCase{{-1, 0, 0}, {0, 1, 0}, {0, 0, -1}}},
                                         std::pair{2, FaceCase{{0, 1, 0}, {0, 0, -1}, {-1, 0, 0}}},
                                         std::pair{3, FaceCase{{0, -1, 0}, {0, 0, 1}, {-1, 0, 0}}},
                                         std::pair{4, FaceCase{{0, 0, 1}, {0, 1, 0}, {-1, 0, 0}}},
                                         std::pair{5, FaceCase{{0, 0, -1}, {0, 1, 0}, {1, 0, 0}}}),
                         [](const auto& info) { return faceName(info.param.first); });

// A room-like scene around the eye: the floor 1.8 below it, the ceiling 3.5 above, walls 20 away.
struct AreaScene {
    vesk::CameraUniform camera;
    glm::vec3 light;
    vesk::Aabb receivers{.min = {-20.0f, -1.8f, -20.0f}, .max = {20.0f, 3.5f, 20.0f}};
};

// The light's offset from the eye along the camera's forward, right and up.
constexpr glm::vec3 kHeldTorch(0.5f, -0.25f, -0.05f);

// Expects a forward of unit length, since the light's offset is measured along it. With the held
// torch and forward -Z, the light ends up at (-0.25, -0.05, -0.5): half a unit ahead, a little to
// the left and slightly low.
AreaScene sceneLookingAlong(const glm::vec3& forward, const glm::vec3& lightOffset = kHeldTorch) {
    AreaScene scene;
    const glm::vec3 eye(0.0f);
    // Looking straight up or down, the usual up is parallel to forward and their cross product
    // would be zero, which cannot be normalised.
    const glm::vec3 up =
        std::abs(forward.y) > 0.99f ? glm::vec3(0.0f, 0.0f, -1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    const glm::vec3 right = glm::normalize(glm::cross(forward, up));
    scene.camera.view = glm::lookAtRH(eye, eye + forward, up);
    scene.camera.projection = makeCameraProjection(45.0f, 16.0f / 9.0f, 0.01f, 256.0f);
    scene.camera.inverseView = glm::inverse(scene.camera.view);
    scene.camera.inverseProjection = glm::inverse(scene.camera.projection);
    scene.camera.nearPlane = 0.01f;
    scene.camera.farPlane = 256.0f;
    scene.light =
        eye + forward * lightOffset.x + right * lightOffset.y + glm::cross(right, forward) * lightOffset.z;
    return scene;
}

// The clip square is 2 by 2, so dividing by 4 makes a whole face count as 1.
float areaFraction(const ShadowFaceArea& area) {
    return area.isEmpty() ? 0.0f : (area.max.x - area.min.x) * (area.max.y - area.min.y) / 4.0f;
}

struct AreaCase {
    std::string name;
    glm::vec3 forward;
    glm::vec3 lightOffset = kHeldTorch;
};

class FaceAreas : public testing::TestWithParam<AreaCase> {};

// Every surface point the camera sees, looked up from the light the way the lighting shader does,
// lands inside its face's area; with the held torch, every point beyond the torch's clearance.
TEST_P(FaceAreas, HoldEveryLookupOfAVisibleSurface) {
    const AreaCase& c = GetParam();
    const glm::vec3 forward = glm::normalize(c.forward);
    const AreaScene scene = sceneLookingAlong(forward, c.lightOffset);
    const auto areas = shadowFaceAreas(scene.camera, scene.light, scene.receivers);
    const glm::mat4 cameraViewProjection = scene.camera.projection * scene.camera.view;
    const bool held = glm::length(c.lightOffset) <= kHeldLightReach;
    // The eye is at the origin, so the dot product of a point with forward is its depth from the
    // camera. For a held light the check starts at the light's own depth plus the clearance;
    // otherwise it starts at the camera's near plane.
    const float nearestDepth = held ? glm::dot(scene.light, forward) + kShadowLightClearance : 0.01f;
    const glm::mat4 lightProjection = makeLightProjection();
    const auto views = makeCubeFaceViews(scene.light);
    int checked = 0;
    // Walks a grid through the whole volume of the room, not just its walls, since a surface may
    // stand anywhere inside the receivers' box.
    for (float x = -20.0f; x <= 20.0f; x += 0.25f) {
        for (float y = -1.8f; y <= 3.5f; y += 0.25f) {
            for (float z = -20.0f; z <= 20.0f; z += 0.25f) {
                const glm::vec3 point(x, y, z);
                const glm::vec4 clip = cameraViewProjection * glm::vec4(point, 1.0f);
                const glm::vec3 toPoint = point - scene.light;
                // Comparing with w avoids a division and, together with w > 0, drops points behind
                // the eye, which would otherwise project mirrored into the picture.
                const bool seen = clip.w > 0.0f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
                if (!seen || glm::dot(point, forward) < nearestDepth ||
                    glm::length(toPoint) >= kShadowFarPlane) {
                    continue;
                }
                // The cube sampler picks the face of the largest component.
                const glm::vec3 magnitude = glm::abs(toPoint);
                // On a tie x wins over y, and y over z.
                const int axis = magnitude.x >= magnitude.y && magnitude.x >= magnitude.z ? 0
                                 : magnitude.y >= magnitude.z                             ? 1
                                                                                          : 2;
                // Faces come in pairs, positive before negative. A toPoint of (0.5, -3, 1) has
                // axis 1 and a negative sign, which gives 1 * 2 + 1 = 3, NegativeY.
                const std::size_t face = static_cast<std::size_t>(axis * 2 + (toPoint[axis] < 0.0f ? 1 : 0));
                const glm::vec4 lookup = lightProjection * views[face] * glm::vec4(point, 1.0f);
                const glm::vec2 ndc = glm::vec2(lookup) / lookup.w;
                const ShadowFaceArea& area = areas[face];
                // The small slack absorbs rounding for points right on an area's border.
                ASSERT_TRUE(ndc.x >= area.min.x - 1e-4f && ndc.x <= area.max.x + 1e-4f &&
                            ndc.y >= area.min.y - 1e-4f && ndc.y <= area.max.y + 1e-4f)
                    << "point " << x << ", " << y << ", " << z << " in " << faceName(static_cast<int>(face));
                ++checked;
            }
        }
    }
    // Guards against passing for nothing: if the filters above skipped every point, no lookup
    // would have been tested.
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(Views, FaceAreas,
                         testing::Values(AreaCase{"Level", {0, 0, -1}},
                                         AreaCase{"HalfwayBetweenTwoFaces", {1, 0, -1}},
                                         AreaCase{"PitchedDown", {0, -1, -1}},
                                         AreaCase{"StraightDown", {0, -1, 0}},
                                         AreaCase{"PitchedUp", {1, 1, -1}},
                                         AreaCase{"FreeCameraBehindTheLight", {0, 0, -1}, {6, 0, 0}},
                                         AreaCase{"LightBesideTheView", {0, 0, -1}, {-2, 3, 0}}),
                         [](const auto& info) { return info.param.name; });

// What the areas save: looking level with the held torch, about one face instead of six.
TEST(FaceAreas, LevelViewNeedsAboutOneFace) {
    const AreaScene scene = sceneLookingAlong({0.0f, 0.0f, -1.0f});
    const auto areas = shadowFaceAreas(scene.camera, scene.light, scene.receivers);
    float total = 0.0f;
    for (const ShadowFaceArea& area : areas) {
        total += areaFraction(area);
    }
    // Summed over six faces, so 6 would mean that nothing is saved.
    EXPECT_LT(total, 1.3f);
    EXPECT_GT(areaFraction(areas[5]), 0.5f); // -Z, straight ahead
    EXPECT_TRUE(areas[1].isEmpty());         // -X, behind the torch's left
    EXPECT_TRUE(areas[4].isEmpty());         // +Z, behind the camera
}

TEST(FaceAreas, AreEmptyWithNothingToShadow) {
    const AreaScene scene = sceneLookingAlong({0.0f, 0.0f, -1.0f});
    // No surfaces at all, then surfaces only behind the camera.
    for (const vesk::Aabb& receivers :
         {vesk::Aabb{}, vesk::Aabb{.min = {-5.0f, -1.5f, 1.0f}, .max = {5.0f, 1.5f, 8.0f}}}) {
        for (const ShadowFaceArea& area : shadowFaceAreas(scene.camera, scene.light, receivers)) {
            EXPECT_TRUE(area.isEmpty());
        }
    }
}

TEST(ConvexCorners, OfABoxAreItsEightCorners) {
    // Each vec4 is a plane whose inside is where x, y, z times its first three parts plus the
    // fourth is at least zero. {1, 0, 0, 1} means x >= -1 and {-1, 0, 0, 2} means x <= 2, so each
    // corner coordinate is -1 or 2.
    const std::array<glm::vec4, 6> box{
        {{1, 0, 0, 1}, {-1, 0, 0, 2}, {0, 1, 0, 1}, {0, -1, 0, 2}, {0, 0, 1, 1}, {0, 0, -1, 2}}};
    const std::vector<glm::vec3> corners = convexCorners(box);
    ASSERT_EQ(corners.size(), 8u);
    for (const glm::vec3& corner : corners) {
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_TRUE(std::abs(corner[axis] + 1.0f) < 1e-5f || std::abs(corner[axis] - 2.0f) < 1e-5f);
        }
    }
    // x >= 3 leaves nothing of the box.
    std::vector<glm::vec4> empty(box.begin(), box.end());
    empty.emplace_back(1.0f, 0.0f, 0.0f, -3.0f);
    EXPECT_TRUE(convexCorners(empty).empty());
}

TEST(CropToArea, MapsTheAreaOntoTheWholeClipSquare) {
    const ShadowFaceArea area{.min = {-0.5f, 0.25f}, .max = {0.1f, 0.75f}};
    const glm::mat4 crop = cropToArea(area);
    // With w = 2 the crop's shift has to be multiplied by w as well. In x the area is 0.6 wide
    // around -0.2, so the scale is 2 / 0.6, and (-0.5 + 0.2) * 2 / 0.6 = -1.
    const glm::vec4 low = crop * glm::vec4(area.min * 2.0f, 0.3f, 2.0f); // clip w = 2
    const glm::vec4 high = crop * glm::vec4(area.max * 2.0f, 0.3f, 2.0f);
    EXPECT_NEAR(low.x / low.w, -1.0f, 1e-5f);
    EXPECT_NEAR(low.y / low.w, -1.0f, 1e-5f);
    EXPECT_NEAR(high.x / high.w, 1.0f, 1e-5f);
    EXPECT_NEAR(high.y / high.w, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(low.z, 0.3f);
}

TEST(AreaTexels, RoundOutwardWidenAndStayOnTheFace) {
    struct Case {
        ShadowFaceArea area;
        // Left, top, width and height. In the third case y covers texels 102.4 .. 204.8, so 102 ..
        // 205, widened to 100 .. 207, a height of 107.
        glm::ivec4 texels;
    };
    // The last case touches two borders: x starts at 486.4, so 486 less 2 is 484, and the right
    // side stays at 512 instead of 514, leaving 28. The top likewise stays at 0.
    const std::array cases{
        Case{{.min = glm::vec2(-1.0f), .max = glm::vec2(1.0f)}, {0, 0, 512, 512}},
        Case{{}, {0, 0, 0, 0}},
        // x: 0.2 .. 0.6 of 512 is texels 102.4 .. 307.2, so 102 .. 308, then two more each side.
        Case{{.min = {-0.6f, -0.6f}, .max = {0.2f, -0.2f}}, {100, 100, 210, 107}},
        Case{{.min = {0.9f, -1.0f}, .max = {1.0f, -0.99f}}, {484, 0, 28, 5}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(areaTexels(c.area, 512, 2), c.texels);
    }
}

} // namespace

} // namespace mirefell
