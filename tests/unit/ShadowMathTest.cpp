/*
 * Checks the matrices used to render a shadow cube around a point light. The projection is
 * compared down to single bits and zeros. Each of the six face views is then multiplied with that
 * projection, and points around the light are followed into clip space to see that the face looks
 * the right way and is neither mirrored nor turned.
 */
#include "render/ShadowMath.hpp"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <numbers>
#include <string>

namespace {

TEST(LightProjection, HasTheExactBitPatterns) {
    const glm::mat4 p = makeLightProjection();
    // The focal length of a 90 degree field of view: half of it is 45 degrees, whose tangent is 1.
    // Six such square views meet at their edges and cover every direction.
    const float focal = 1.0f / std::tan(std::numbers::pi_v<float> / 4.0f);
    EXPECT_EQ(p[0][0], focal);
    EXPECT_EQ(p[1][1], focal);
    // Comparing bits instead of values lets not even a rounding difference in the depth terms
    // pass.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(p[2][2]), 0xBF808399u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(p[3][2]), 0xBDCD9F5Cu);
    // Puts the negated view-space z into clip w, so points in front of the camera, at negative z,
    // get a positive w.
    EXPECT_EQ(p[2][3], -1.0f);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < 4; ++r) {
            // The three diagonal terms, the w term and the depth offset are the only entries that
            // may differ from zero.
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
    // The checked access throws for a face outside 0 to 5 instead of reading past the table.
    return kFaces.at(static_cast<std::size_t>(face));
}

class CubeFace : public testing::TestWithParam<std::pair<int, FaceCase>> {};

TEST_P(CubeFace, FollowsTheCubeMapConvention) {
    const auto& [face, expected] = GetParam();
    // A light away from the origin, with three different coordinates, so a view that forgets or
    // mixes up the translation fails.
    const glm::vec3 light(1.0f, 2.0f, 3.0f);
    const glm::mat4 viewProjection = makeLightProjection() * makeCubeFaceViews(light)[face];
    const auto toClip = [&](const glm::vec3& direction) {
        // Offsets are taken from the light, so the expected directions hold wherever it stands.
        const glm::vec4 clip = viewProjection * glm::vec4(light + direction, 1.0f);
        return glm::vec3(clip) / clip.w;
    };
    const glm::vec3 centre = toClip(expected.look);
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    // Vulkan depth runs from 0 to 1, so a point one unit along the axis has to fall between the
    // near and far planes.
    EXPECT_GT(centre.z, 0.0f);
    EXPECT_LT(centre.z, 1.0f);
    // Look plus a perpendicular unit vector points 45 degrees off the axis, exactly onto the image
    // border. For face 0 the point is (1,2,3) + (1,0,0) + (0,1,0) = (2,3,3), which must land at y
    // = -1.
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

} // namespace
