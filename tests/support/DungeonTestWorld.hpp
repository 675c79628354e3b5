#pragma once

#include "dungeon/DungeonScene.hpp"
#include "physics/PhysicsEngine.hpp"

#include <memory>

namespace test {

// A dungeon scene on the shared GPU context over a physics world of its own, set up as the game sets it
// up but without a player or a pipeline: for placing rooms without playing. No layout yet.
struct DungeonTestWorld {
    DungeonTestWorld();

    std::unique_ptr<mirefell::PhysicsEngine> engine;
    mirefell::PhysicsEngine& physics;
    // After the physics world: its objects hold bodies of that world.
    mirefell::DungeonScene scene;
};

} // namespace test
