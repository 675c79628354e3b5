#include "scene/DetailLevel.hpp"

#include "camera/CameraMath.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// The switch distances of a model with two distant meshes, in the reference view.
constexpr std::array<float, 2> kSwitches{8.0f, 20.0f};

struct LevelCase {
    std::string name;
    float fovDegrees;
    std::uint32_t targetHeight; // pixels the 3D passes render, after the render scale
    float distance;
    std::size_t level;
};

class DetailLevelChoice : public testing::TestWithParam<LevelCase> {};

TEST_P(DetailLevelChoice, FollowsTheSizeOnScreen) {
    const LevelCase& c = GetParam();
    const glm::mat4 projection = mirefell::makeCameraProjection(c.fovDegrees, 16.0f / 9.0f, 0.05f, 256.0f);
    const float pixels = vesk::pixelsPerUnit(projection, c.targetHeight);
    EXPECT_EQ(vesk::chooseDetailLevel(kSwitches, c.distance, pixels), c.level)
        << "fov " << c.fovDegrees << ", " << c.targetHeight << " pixels tall, distance " << c.distance;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DetailLevelChoice,
    testing::Values(
        // At the reference view (1280 x 720, 45 degrees) the switch distances hold as they are; the
        // cases sit a hair off each switch, where rounding cannot decide them.
        LevelCase{"Reference_Near", 45.0f, 720, 1.0f, 0},
        LevelCase{"Reference_JustShort", 45.0f, 720, 7.99f, 0},
        LevelCase{"Reference_JustPast", 45.0f, 720, 8.01f, 1},
        LevelCase{"Reference_Between", 45.0f, 720, 19.9f, 1},
        LevelCase{"Reference_Far", 45.0f, 720, 20.01f, 2},
        LevelCase{"Reference_VeryFar", 45.0f, 720, 200.0f, 2},
        // Half the pixels (640 x 360, or 1280 x 720 at render scale 0.5): the same picture at half the
        // distance.
        LevelCase{"Half_JustShort", 45.0f, 360, 3.99f, 0}, LevelCase{"Half_JustPast", 45.0f, 360, 4.01f, 1},
        LevelCase{"Half_Far", 45.0f, 360, 10.0f, 2},
        // 320 x 180: a quarter.
        LevelCase{"Quarter_JustPast", 45.0f, 180, 2.01f, 1}, LevelCase{"Quarter_Far", 45.0f, 180, 5.01f, 2},
        // A narrower field of view magnifies: a plant 8 units away at 30 degrees is larger on screen than
        // at the reference view, so it keeps its full mesh.
        LevelCase{"Narrow_AtReferenceSwitch", 30.0f, 720, 8.0f, 0},
        LevelCase{"Narrow_Further", 30.0f, 720, 13.0f, 1},
        // A wider one shrinks it.
        LevelCase{"Wide_Short", 90.0f, 720, 4.0f, 1}),
    [](const testing::TestParamInfo<LevelCase>& info) { return info.param.name; });

TEST(DetailLevel, ReferenceViewSpreadsAUnitOverItsProjectedPixels) {
    const glm::mat4 projection = mirefell::makeCameraProjection(45.0f, 16.0f / 9.0f, 0.05f, 256.0f);
    EXPECT_NEAR(vesk::pixelsPerUnit(projection, 720), vesk::referencePixelsPerUnit(), 1e-2f);
    // 360 / tan(22.5 degrees)
    EXPECT_NEAR(vesk::referencePixelsPerUnit(), 869.1f, 0.1f);
}

TEST(DetailLevel, WithoutSwitchDistancesTheFullMeshDraws) {
    EXPECT_EQ(vesk::chooseDetailLevel({}, 100.0f, 100.0f), 0u);
}

struct BoxDistanceCase {
    std::string name;
    glm::vec3 point;
    float distance;
};

class DistanceToBox : public testing::TestWithParam<BoxDistanceCase> {};

TEST_P(DistanceToBox, IsToTheNearestPoint) {
    const vesk::Aabb box{.min = {-1.0f, 0.0f, -1.0f}, .max = {1.0f, 2.0f, 1.0f}};
    const BoxDistanceCase& c = GetParam();
    EXPECT_NEAR(vesk::distanceToBox(c.point, box), c.distance, 1e-5f)
        << "from (" << c.point.x << ", " << c.point.y << ", " << c.point.z << ")";
}

INSTANTIATE_TEST_SUITE_P(Cases, DistanceToBox,
                         testing::Values(BoxDistanceCase{"Inside", {0.0f, 1.0f, 0.0f}, 0.0f},
                                         BoxDistanceCase{"InFrontOfAFace", {0.0f, 1.0f, 5.0f}, 4.0f},
                                         BoxDistanceCase{"AboveTheTop", {0.5f, 5.0f, 0.5f}, 3.0f},
                                         BoxDistanceCase{"PastAnEdge", {4.0f, 1.0f, 5.0f}, 5.0f}),
                         [](const testing::TestParamInfo<BoxDistanceCase>& info) { return info.param.name; });

} // namespace
