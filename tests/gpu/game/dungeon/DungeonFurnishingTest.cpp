// A seed names a whole dungeon, furniture included: every room of a fixed seed, loaded, unloaded and
// loaded again, must yield the same objects in the same places however the loader's code is arranged.
#include "DungeonTestWorld.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/PhysicsGameObject.hpp"
#include "physics/PhysicsActor.hpp"

#include "scene/Geometry.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <cstdint>
#include <string>

namespace mirefell {

namespace {

constexpr std::uint32_t kSeed = 20261216;

// Every object of the scene in list order: name, pose (rounded far below what the eye can tell), scale,
// shader flag, the size of its mesh and whether a body carries it.
// Whether a physics body carries the object: a crate's box or an enemy's hurtbox.
bool carriesABody(const vesk::GameObject& object) {
    if (const auto* prop = dynamic_cast<const PhysicsGameObject*>(&object)) {
        // A static prop owns its collider too, but only a crate is carried by its body.
        return prop->getBody() != nullptr && prop->getBody()->getKind() == PhysicsActorKind::Dynamic;
    }
    if (const auto* enemy = dynamic_cast<const EnemyGameObject*>(&object)) {
        return enemy->getHurtbox() != nullptr;
    }
    return false;
}

std::string describeObjects(const DungeonScene& scene) {
    std::string text;
    for (const auto& object : scene.getObjects()) {
        const auto& t = object->getTransform();
        const auto& geometry = object->getGeometry();
        text += fmt::format(
            "{} p({:.3f} {:.3f} {:.3f}) r({:.3f} {:.3f} {:.3f} {:.3f}) s({:.2f} {:.2f} {:.2f}) "
            "f{} v{} a{}\n",
            object->getName(), t.position.x, t.position.y, t.position.z, t.rotation.w, t.rotation.x,
            t.rotation.y, t.rotation.z, t.scale.x, t.scale.y, t.scale.z, object->getShaderFlag(),
            geometry ? geometry->getPositions().size() : 0, carriesABody(*object));
    }
    return text;
}

// FNV-1a, so the golden value below is one number rather than hundreds of lines.
std::uint64_t digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    }
    return hash;
}

struct FurnishedDungeon : test::DungeonTestWorld {
    FurnishedDungeon() { scene.generateLayout(kSeed); }
};

TEST(DungeonFurnishing, AFixedSeedFurnishesEveryRoomTheSame) {
    spdlog::set_level(spdlog::level::warn);
    FurnishedDungeon dungeon;
    DungeonScene& scene = dungeon.scene;
    for (auto& [cell, room] : scene.getRooms()) {
        scene.loadRoom(room);
    }
    const std::string firstVisit = describeObjects(scene);
    const std::size_t actors = dungeon.physics.getActorCount();
    for (auto& [cell, room] : scene.getRooms()) {
        scene.unloadRoom(room);
    }
    const std::string emptied = describeObjects(scene);
    for (auto& [cell, room] : scene.getRooms()) {
        scene.loadRoom(room);
    }
    const std::string secondVisit = describeObjects(scene);
    spdlog::set_level(spdlog::level::info);

    EXPECT_EQ(scene.getRooms().size(), 36u);
    EXPECT_EQ(scene.getEnemies().size(), 64u);
    EXPECT_EQ(scene.getChests().size(), 1u);
    EXPECT_EQ(scene.getRoomObjects().size(), 484u);
    EXPECT_EQ(actors, 613u);
    // The whole listing is printed on a mismatch, to be compared with a run of the code before the change.
    EXPECT_EQ(digest(firstVisit), 4540925843527585484ull) << firstVisit;
    // Unloaded rooms keep what outlives a visit: the enemies, the chest and the healing pool.
    EXPECT_EQ(digest(emptied), 17179320292078817677ull) << emptied;
    // Back in every room: the same meshes and props (crates turned the same), and no second spawn.
    EXPECT_EQ(digest(secondVisit), 17013829324110481022ull) << secondVisit;
}

} // namespace

} // namespace mirefell
