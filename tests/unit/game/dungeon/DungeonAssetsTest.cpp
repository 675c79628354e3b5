// Checks the committed room models and props against what the layout generator and the room loader assume:
// folder contents and counts, doorways where the shape tables put them, marker parts the loader can place,
// and the sizes of the props. Runs from the repository root.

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
using test::Triangle;

constexpr std::array<std::string_view, 9> kMarkerPrefixes = {
    "EnemySpawner", "BossSpawner", "Chest", "Crate", "Plant", "Column", "Garden", "Sky", "HealingPool"};

std::optional<std::string_view> markerPrefix(const std::string& name) {
    for (auto prefix : kMarkerPrefixes) {
        if (name.starts_with(prefix)) {
            return prefix;
        }
    }
    return std::nullopt;
}

// Möller-Trumbore: does the segment from a to b cross the triangle? Returns the fraction along the segment.
std::optional<float> crossing(const Triangle& t, glm::vec3 a, glm::vec3 b) {
    const glm::vec3 dir = b - a;
    const glm::vec3 e1 = t.p[1] - t.p[0], e2 = t.p[2] - t.p[0];
    const glm::vec3 h = glm::cross(dir, e2);
    const float det = glm::dot(e1, h);
    if (std::abs(det) < 1e-12f) {
        return std::nullopt;
    }
    const glm::vec3 s = a - t.p[0];
    const float u = glm::dot(s, h) / det;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = glm::dot(dir, q) / det;
    const float along = glm::dot(e2, q) / det;
    if (u < 0.0f || v < 0.0f || u + v > 1.0f || along < 0.0f || along > 1.0f) {
        return std::nullopt;
    }
    return along;
}

// The room's own structure: every part the loader turns into a static room mesh.
struct Structure {
    std::vector<Triangle> triangles;

    explicit Structure(const ObjFile& file) {
        for (const auto& part : file.parts) {
            if (!markerPrefix(part.name)) {
                triangles.insert(triangles.end(), part.triangles.begin(), part.triangles.end());
            }
        }
    }
    // Distance from a to the first surface on the way to b, if any.
    std::optional<float> firstHit(glm::vec3 a, glm::vec3 b) const {
        std::optional<float> best;
        for (const auto& t : triangles) {
            if (auto along = crossing(t, a, b); along && (!best || *along < *best)) {
                best = along;
            }
        }
        return best ? std::optional<float>(*best * glm::length(b - a)) : std::nullopt;
    }
};

// Side frame as the rooms are authored: depth along the side's outward normal, lateral = up x normal.
struct Side {
    glm::vec3 normal, lateral;
    glm::vec3 at(float a, float y, float d) const { return a * lateral + glm::vec3(0, y, 0) + d * normal; }
};

Side side(int index) {
    static constexpr std::array<glm::vec3, 4> normals = {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1),
                                                         glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1)};
    const glm::vec3 n = normals[static_cast<size_t>(index)];
    return {n, glm::cross(glm::vec3(0, 1, 0), n)};
}

struct RoomFile {
    std::string path;
    RoomType type;
};

std::vector<RoomFile> allRooms() {
    std::vector<RoomFile> rooms;
    auto catalogue = dungeon::listRoomCatalogue();
    if (!catalogue) {
        return rooms;
    }
    const std::array<RoomType, 5> types = {RoomType::I, RoomType::L, RoomType::T, RoomType::X,
                                           RoomType::DeadEnd};
    for (size_t i = 0; i < 5; ++i) {
        for (const auto& path : catalogue->folders[i]) {
            rooms.push_back({path, types[i]});
        }
    }
    for (auto path : {dungeon::kSpawnRoomPath, dungeon::kBossRoomPath, dungeon::kTreasureRoomPath,
                      dungeon::kHealingRoomPath}) {
        rooms.push_back({std::string(path), RoomType::DeadEnd});
    }
    return rooms;
}

std::map<std::string, int> markerCounts(const ObjFile& file) {
    std::map<std::string, int> counts;
    for (const auto& part : file.parts) {
        if (auto prefix = markerPrefix(part.name)) {
            ++counts[std::string(*prefix)];
        }
    }
    return counts;
}

TEST(DungeonAssets, RoomFoldersHoldEnoughRoomsAndNothingElse) {
    auto catalogue = dungeon::listRoomCatalogue();
    ASSERT_TRUE(catalogue.has_value()) << catalogue.error();
    // More than the largest count a dungeon can draw (7, 7, 6, 6), so no layout ever has to reuse a model.
    EXPECT_GE(catalogue->folders[0].size(), 8u);
    EXPECT_GE(catalogue->folders[1].size(), 8u);
    EXPECT_GE(catalogue->folders[2].size(), 7u);
    EXPECT_GE(catalogue->folders[3].size(), 7u);
    EXPECT_GE(catalogue->folders[4].size(), 3u);
    // Anything else in a room folder would be taken for a room by a loader that lists every entry.
    for (auto folder : dungeon::kCatalogueFolders) {
        for (const auto& entry : fs::directory_iterator(fs::path(dungeon::kRoomFolderRoot) / folder)) {
            EXPECT_TRUE(entry.is_regular_file() && entry.path().extension() == ".obj") << entry.path();
        }
    }
    for (auto path : {dungeon::kSpawnRoomPath, dungeon::kBossRoomPath, dungeon::kTreasureRoomPath,
                      dungeon::kHealingRoomPath}) {
        EXPECT_TRUE(fs::is_regular_file(path)) << path;
    }
    int skyRooms = 0;
    for (const auto& path : catalogue->folders[3]) {
        skyRooms += path.find("room_X_3") != std::string::npos;
    }
    EXPECT_EQ(skyRooms, 1);
}

TEST(DungeonAssets, DoorwaysSitWhereTheShapeTablesSay) {
    const auto rooms = allRooms();
    ASSERT_FALSE(rooms.empty());
    for (const auto& room : rooms) {
        SCOPED_TRACE(room.path);
        const ObjFile file = loadObj(room.path);
        ASSERT_TRUE(file.error.empty()) << file.error;
        const Structure structure(file);
        const auto doorways = dungeon::doorwaysAtRotationZero(room.type);
        for (int s = 0; s < 4; ++s) {
            SCOPED_TRACE(testing::Message() << "side " << s);
            const Side f = side(s);
            if (std::find(doorways.begin(), doorways.end(), dungeon::kSides[static_cast<size_t>(s)]) ==
                doorways.end()) {
                // A solid wall, inset: nothing reaches the last unit before the cell edge.
                EXPECT_TRUE(structure.firstHit(f.at(0, 1.5f, 4.0f), f.at(0, 1.5f, 7.5f)).has_value());
                for (float a : {-5.0f, 0.0f, 5.0f}) {
                    EXPECT_FALSE(structure.firstHit(f.at(a, -2.0f, 7.0f), f.at(a, 12.0f, 7.0f)).has_value());
                }
                continue;
            }
            // The player (radius 0.3, 2.4 tall) and the boss (radius 0.45, 3.9 tall) walk out to the cell
            // edge.
            for (float a : {-1.2f, -0.6f, 0.0f, 0.6f, 1.2f}) {
                for (float y : {0.05f, 1.0f, 2.0f, 2.9f}) {
                    EXPECT_FALSE(structure.firstHit(f.at(a, y, 4.6f), f.at(a, y, 7.5f)).has_value())
                        << "blocked at lateral " << a << " height " << y;
                }
            }
            for (float a : {-0.45f, 0.0f, 0.45f}) {
                EXPECT_FALSE(structure.firstHit(f.at(a, 3.95f, 4.6f), f.at(a, 3.95f, 7.5f)).has_value());
            }
            // At the edge the opening is 3 wide, centred, 4.5 high under the arch, with floor beneath: the
            // same cross-section in every room, so neighbours meet exactly.
            for (float sign : {-1.0f, 1.0f}) {
                auto hit = structure.firstHit(f.at(0, 1.0f, 7.45f), f.at(sign * 2.2f, 1.0f, 7.45f));
                ASSERT_TRUE(hit.has_value());
                EXPECT_NEAR(*hit, 1.5f, 0.01f);
            }
            auto top = structure.firstHit(f.at(0, 1.0f, 7.45f), f.at(0, 8.0f, 7.45f));
            ASSERT_TRUE(top.has_value());
            EXPECT_NEAR(*top + 1.0f, 4.5f, 0.01f);
            auto floor = structure.firstHit(f.at(0, 0.5f, 7.45f), f.at(0, -0.5f, 7.45f));
            ASSERT_TRUE(floor.has_value());
            EXPECT_NEAR(*floor, 0.5f, 0.001f);
        }
    }
}

TEST(DungeonAssets, RoomsFitTheirCellAndCarryPlaceableMarkers) {
    for (const auto& room : allRooms()) {
        SCOPED_TRACE(room.path);
        const ObjFile file = loadObj(room.path);
        ASSERT_TRUE(file.error.empty()) << file.error;
        size_t triangles = 0;
        for (const auto& part : file.parts) {
            SCOPED_TRACE(part.name);
            ASSERT_FALSE(part.triangles.empty()); // the loader cannot upload a part without faces
            triangles += part.triangles.size();
            const auto [lo, hi] = part.bounds();
            EXPECT_GE(lo.x, -7.5f);
            EXPECT_GE(lo.z, -7.5f);
            EXPECT_LE(hi.x, 7.5f);
            EXPECT_LE(hi.z, 7.5f);
            const auto prefix = markerPrefix(part.name);
            if (!prefix) {
                EXPECT_FALSE(part.diffuseTexture.empty());
                const fs::path texture = fs::path(room.path).parent_path() / part.diffuseTexture;
                EXPECT_TRUE(fs::is_regular_file(texture)) << texture;
                continue;
            }
            const glm::vec3 c = part.cornerMean();
            if (*prefix == "Garden") {
                // Drawn at its centroid without the room's turn: it must be centred on the origin.
                EXPECT_LT(glm::length(c), 1e-3f);
                EXPECT_FALSE(part.diffuseTexture.empty());
            } else if (*prefix != "HealingPool") {
                EXPECT_GE(part.triangles.size(), 4u);
                EXPECT_LT(glm::length(hi - lo), 1.0f) << "markers are small";
            }
            if (*prefix == "Crate") {
                EXPECT_GE(c.y, 0.88f); // a randomly turned unit crate starts clear of the floor
            }
            if (*prefix == "Chest") {
                EXPECT_GE(c.y, -0.01f);
                EXPECT_LT(c.y, 0.3f);
            }
            if (*prefix == "EnemySpawner" || *prefix == "BossSpawner" || *prefix == "Column" ||
                *prefix == "Plant") {
                EXPECT_LT(std::abs(c.x), 6.0f);
                EXPECT_LT(std::abs(c.z), 6.0f);
            }
        }
        EXPECT_LT(triangles, 6000u);
        EXPECT_GT(triangles, 500u);
    }
}

TEST(DungeonAssets, SpecialRoomsHaveTheirMarkers) {
    const auto spawn = markerCounts(loadObj(std::string(dungeon::kSpawnRoomPath)));
    EXPECT_EQ(spawn.count("EnemySpawner") + spawn.count("BossSpawner"), 0u);
    EXPECT_EQ(markerCounts(loadObj(std::string(dungeon::kBossRoomPath)))["BossSpawner"], 1);
    EXPECT_GE(markerCounts(loadObj(std::string(dungeon::kTreasureRoomPath)))["Chest"], 1);
    EXPECT_EQ(markerCounts(loadObj(std::string(dungeon::kHealingRoomPath)))["HealingPool"], 1);
}

TEST(DungeonAssets, HealingPoolIsCentredAndLooksTheSameAfterAQuarterTurn) {
    const ObjFile file = loadObj(std::string(dungeon::kHealingRoomPath));
    auto pool = std::find_if(file.parts.begin(), file.parts.end(),
                             [](const auto& p) { return p.name.starts_with("HealingPool"); });
    ASSERT_NE(pool, file.parts.end());
    std::vector<glm::vec3> points;
    for (const auto& t : pool->triangles) {
        points.insert(points.end(), t.p.begin(), t.p.end());
    }
    for (const auto& p : points) {
        const glm::vec3 turned(p.z, p.y, -p.x);
        const bool found = std::any_of(points.begin(), points.end(),
                                       [&](const glm::vec3& q) { return glm::length(q - turned) < 2e-3f; });
        ASSERT_TRUE(found) << p.x << " " << p.y << " " << p.z;
    }
}

TEST(DungeonAssets, OnlyTheSkyRoomIsOpenToTheSky) {
    for (const auto& room : allRooms()) {
        SCOPED_TRACE(room.path);
        const ObjFile file = loadObj(room.path);
        const bool skyRoom = room.path.find("room_X_3") != std::string::npos;
        EXPECT_EQ(markerCounts(file).count("Sky"), skyRoom ? 1u : 0u);
        const bool roofed = Structure(file).firstHit({0.0f, 4.0f, 0.0f}, {0.0f, 40.0f, 0.0f}).has_value();
        EXPECT_EQ(roofed, !skyRoom);
    }
}

TEST(DungeonAssets, RealFoldersGrowDungeonsWithoutReusingModels) {
    const auto catalogue = dungeon::listRoomCatalogue();
    ASSERT_TRUE(catalogue.has_value()) << catalogue.error();
    for (uint32_t seed = 0; seed < 50; ++seed) {
        const RoomMap rooms = dungeon::generateDungeonLayout(*catalogue, seed).rooms;
        std::set<std::string> seen;
        for (const auto& [cell, room] : rooms) {
            if (room.type != RoomType::DeadEnd) {
                EXPECT_TRUE(seen.insert(room.modelPath).second) << room.modelPath;
            }
            EXPECT_TRUE(fs::is_regular_file(room.modelPath)) << room.modelPath;
        }
    }
}

} // namespace

} // namespace mirefell