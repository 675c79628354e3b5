// Checks the committed props, enemy models, torch, textures and font against what the game assumes:
// the sizes it places props at, the enemy rig's parts and joints, the flame around the light.
// Runs from the repository root.

#include "ObjTestFile.hpp"
#include "TestNames.hpp"
#include "actors/EnemyRig.hpp"
#include "dungeon/DungeonLayout.hpp"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace mirefell {

namespace {

namespace fs = std::filesystem;

using test::loadObj;
using test::ObjFile;

struct PropCase {
    const char* path;
    size_t parts;
    glm::vec3 min; // expected bounds, to `tolerance`
    glm::vec3 max;
    float tolerance;
};

class DungeonProps : public testing::TestWithParam<PropCase> {};

TEST_P(DungeonProps, LoadAndHaveTheSizeTheGameAssumes) {
    const auto& c = GetParam();
    const ObjFile file = loadObj(c.path);
    ASSERT_TRUE(file.error.empty()) << file.error;
    ASSERT_EQ(file.parts.size(), c.parts);
    for (const auto& part : file.parts) {
        ASSERT_FALSE(part.triangles.empty()) << part.name;
        const fs::path texture = fs::path(c.path).parent_path() / part.diffuseTexture;
        EXPECT_TRUE(!part.diffuseTexture.empty() && fs::is_regular_file(texture)) << part.name;
    }
    const auto [lo, hi] = file.parts.front().bounds();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(lo[i], c.min[i], c.tolerance) << "axis " << i;
        EXPECT_NEAR(hi[i], c.max[i], c.tolerance) << "axis " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Models, DungeonProps,
    testing::Values(
        // Figures about 2 tall standing on y = 0, in seven parts; the first, the torso, spans the shoulders.
        PropCase{"assets/models/rooms/enemy.obj", 7, {-0.55f, 0.85f, -0.21f}, {0.55f, 1.63f, 0.17f}, 0.01f},
        PropCase{"assets/models/rooms/boss.obj", 7, {-0.55f, 0.85f, -0.21f}, {0.55f, 1.63f, 0.17f}, 0.01f},
        PropCase{"assets/models/rooms/column.obj", 1, {-0.45f, 0.0f, -0.45f}, {0.45f, 4.98f, 0.45f}, 0.01f},
        // The physics box is 1 x 1 x 1 around the origin.
        PropCase{"assets/models/rooms/crate.obj", 1, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1e-4f},
        PropCase{"assets/models/chest_base.obj", 1, {-1.75f, 0.0f, -1.8f}, {0.9f, 2.31f, 1.8f}, 0.01f},
        // The lid's back edge is the hinge: (-1.7, 2.31) stays put under the opening shift and turn.
        PropCase{"assets/models/chest_top.obj", 1, {-1.75f, 2.31f, -1.8f}, {0.9f, 3.2f, 1.8f}, 0.1f},
        // Blade first, along +Y: at scale 0.03 it spans the swept box 0.2 .. 1.2 from the hand.
        PropCase{"assets/models/sword.obj", 3, {-0.25f, 6.7f, -1.6f}, {0.25f, 40.0f, 1.6f}, 0.01f},
        // At scale 1 the upgraded blade spans 0.1 .. 1.3.
        PropCase{
            "assets/models/sword_upgrade.obj", 4, {-0.012f, 0.1f, -0.055f}, {0.012f, 1.3f, 0.055f}, 0.002f},
        // Handle first; the flame is checked below.
        PropCase{"assets/models/torch.obj", 3, {-0.02f, -0.42f, -0.02f}, {0.02f, -0.07f, 0.03f}, 0.01f},
        PropCase{"assets/models/skyplane.obj", 1, {-1.0f, 0.0f, -1.0f}, {1.0f, 0.0f, 1.0f}, 1e-4f}),
    [](const auto& info) { return test::nameFromText(fs::path(info.param.path).stem().string()); });

// The game poses each part of an enemy about its joint: every part the rig names is there, in the rig's
// order, and reaches its joint (the eyes ride on the head's).
TEST(DungeonAssets, EnemyModelsHaveEveryRigPartAroundItsJoint) {
    for (const char* path : {"assets/models/rooms/enemy.obj", "assets/models/rooms/boss.obj"}) {
        const ObjFile file = loadObj(path);
        ASSERT_EQ(file.parts.size(), mirefell::kEnemyPartCount) << path;
        for (std::size_t i = 0; i < mirefell::kEnemyPartCount; ++i) {
            EXPECT_EQ(file.parts[i].name, mirefell::kEnemyPartNames[i]) << path;
            if (static_cast<mirefell::EnemyPart>(i) == mirefell::EnemyPart::Eyes) {
                continue;
            }
            const auto [lo, hi] = file.parts[i].bounds();
            const glm::vec3 joint = mirefell::kEnemyPivots[i];
            EXPECT_TRUE(glm::all(glm::lessThanEqual(lo, joint)) && glm::all(glm::lessThanEqual(joint, hi)))
                << path << ": " << file.parts[i].name << " does not reach its joint";
        }
    }
}

TEST(DungeonAssets, TorchFlameSurroundsTheLightAtTheOrigin) {
    const ObjFile file = loadObj("assets/models/torch.obj");
    auto flame =
        std::find_if(file.parts.begin(), file.parts.end(), [](const auto& p) { return p.name == "Flame"; });
    ASSERT_NE(flame, file.parts.end());
    const auto [lo, hi] = flame->bounds();
    EXPECT_TRUE(glm::all(glm::lessThan(lo, glm::vec3(0.0f))) &&
                glm::all(glm::greaterThan(hi, glm::vec3(0.0f))));
    EXPECT_LT(glm::length(hi - lo), 0.2f);
}

TEST(DungeonAssets, TexturesAndFontArePresent) {
    auto size = [](const char* path) {
        int w = 0, h = 0, channels = 0;
        return stbi_info(path, &w, &h, &channels) ? std::pair{w, h} : std::pair{0, 0};
    };
    EXPECT_GT(size("assets/textures/plant/grass_05_basecolor_1k.png").first, 0);
    EXPECT_GT(size("assets/textures/plant/grass_05_normal_dx_1k.png").first, 0);
    const auto sheet = size("assets/textures/spritesheet.png");
    EXPECT_EQ(sheet.first % 5, 0); // a 5 x 5 grid of whole-pixel cells
    EXPECT_EQ(sheet.first, sheet.second);

    std::ifstream font("assets/fonts/GeistMono-Regular.ttf", std::ios::binary);
    std::array<unsigned char, 4> magic{};
    font.read(reinterpret_cast<char*>(magic.data()), 4);
    EXPECT_EQ(magic, (std::array<unsigned char, 4>{0, 1, 0, 0})); // TrueType outlines
}

} // namespace

} // namespace mirefell
