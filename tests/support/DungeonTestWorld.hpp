#pragma once

#include "dungeon/DungeonScene.hpp"
#include "physics/PhysicsEngine.hpp"

namespace test {

// A dungeon scene on the shared GPU context over a physics world of its own, set up as the game sets it
// up but without a player or a pipeline: for placing rooms without playing. No layout yet.
struct DungeonTestWorld {
    DungeonTestWorld();

    mirefell::PhysicsEngine physics;
    mirefell::DungeonScene scene;
};

} // namespace test
