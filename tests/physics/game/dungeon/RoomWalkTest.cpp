// The player's capsule against the real room models: every doorway of every room lets the player in,
// and the spawn room's doorway leads into the next cell.
#include "PhysicsTestWorld.hpp"
#include "dungeon/DungeonLayout.hpp"
#include "dungeon/RoomRules.hpp"

#include "scene/ObjMesh.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <filesystem>

namespace mirefell {

namespace {

// The colliders the room loader builds from a room's own meshes (walls, floors, trims, ceilings).
void addRoomShell(PhysicsTestWorld& world, const std::string& path, glm::ivec2 cell,
                  dungeon::Rotation rotation = dungeon::Rotation::Deg0) {
    vesk::ObjFile file = vesk::readObjFile(path);
    const glm::vec3 origin{cell.x * dungeon::kRoomSize, 0.0f, cell.y * dungeon::kRoomSize};
    for (const auto& shape : file.shapes) {
        if (classifyRoomPart(shape.name) != RoomPartKind::Static) {
            continue;
        }
        auto mesh = vesk::buildShapeMesh(shape, file.attrib);
        ASSERT_TRUE(mesh.has_value()) << path << " " << shape.name;
        std::vector<glm::vec3> positions;
        for (const auto& v : mesh->vertices) {
            positions.push_back(v.position);
        }
        ASSERT_NE(world.keep(world.physics.createActorFromGeometry(
                      positions, mesh->indices, origin, roomRotation(rotation), world.material, 1.0f)),
                  nullptr)
            << path << " " << shape.name;
    }
}

RoomType typeOfFolder(const std::string& path) {
    for (auto [folder, type] : {std::pair{"I_rooms", RoomType::I},
                                {"L_rooms", RoomType::L},
                                {"T_rooms", RoomType::T},
                                {"X_rooms", RoomType::X}}) {
        if (path.find(folder) != std::string::npos) {
            return type;
        }
    }
    return RoomType::DeadEnd;
}

std::vector<std::string> allRoomFiles() {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator("assets/models/rooms")) {
        auto path = entry.path().string();
        // Room models live in the shape folders; the props beside them are not rooms.
        if (entry.path().extension() == ".obj" && entry.path().parent_path() != "assets/models/rooms") {
            files.push_back(path);
        }
    }
    std::ranges::sort(files);
    return files;
}

const glm::vec3 kSideDirection[4] = {{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}};

class RoomDoorways : public testing::TestWithParam<std::string> {};

TEST_P(RoomDoorways, LetThePlayerWalkIn) {
    spdlog::set_level(spdlog::level::warn);
    const std::string& path = GetParam();
    for (const dungeon::Side doorway : dungeon::doorwaysAtRotationZero(typeOfFolder(path))) {
        const auto side = dungeon::sideIndex(doorway);
        PhysicsTestWorld world;
        addRoomShell(world, path, {0, 0});
        // From the cell edge, where the neighbour's stub meets this one, straight towards the centre.
        const glm::vec3 outward = kSideDirection[side];
        CharacterController* player = world.addController(outward * 7.3f + glm::vec3{0.0f, 0.3f, 0.0f});
        world.walk(*player, -outward * 7.0f, 1.0f / 30.0f, 1.2f);
        const glm::vec3 foot = glm::vec3(player->getFootPosition());
        EXPECT_LT(glm::dot(foot, outward), 4.5f) << path << ": stuck in the doorway on side " << side;
        EXPECT_GT(foot.y, -0.1f) << path << ": fell through the floor on side " << side;
        EXPECT_LT(foot.y, 0.5f) << path << ": climbed onto something on side " << side;
    }
}

INSTANTIATE_TEST_SUITE_P(AllRooms, RoomDoorways, testing::ValuesIn(allRoomFiles()), [](const auto& info) {
    auto name = std::filesystem::path(info.param).stem().string();
    std::ranges::replace_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
});

TEST(RoomWalk, FromTheSpawnIntoTheNextCell) {
    spdlog::set_level(spdlog::level::warn);
    PhysicsTestWorld world;
    addRoomShell(world, std::string(dungeon::kSpawnRoomPath), {0, 0});
    // Whatever grows at (1, 0) is entered from -X: an I room at rotation 0 is one such room.
    addRoomShell(world, "assets/models/rooms/I_rooms/room_I_1.obj", {1, 0});
    CharacterController* player = world.addController({0.0f, 5.0f, 0.0f});
    // Settle from the spawn height first, as the game does (0.05 per update).
    world.walk(*player, glm::vec3{0.0f}, 1.0f / 30.0f, 4.0f);
    EXPECT_NEAR(player->getFootPosition().y, 0.0, 0.1) << "did not land on the spawn room's floor";
    world.walk(*player, {7.0f, 0.0f, 0.0f}, 1.0f / 30.0f, 2.0f);
    EXPECT_GT(player->getFootPosition().x, 7.5) << "did not reach the next cell";
    EXPECT_EQ(cellOfPosition(glm::vec3(player->getFootPosition())), glm::ivec2(1, 0));
}

} // namespace

} // namespace mirefell
