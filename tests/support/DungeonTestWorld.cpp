/*
 * Creates a physics engine, then sets up a dungeon scene on it and the shared GPU context. The
 * model paths are relative, so the process must run from the directory that holds assets.
 */
#include "DungeonTestWorld.hpp"

#include "GpuContext.hpp"

#include "scene/Model.hpp"

namespace test {

// value() throws if the engine cannot be created, before the reference is bound to it.
DungeonTestWorld::DungeonTestWorld()
    : engine(mirefell::PhysicsEngine::create().value()), physics(*engine), scene(gpuContext()) {
    const auto& context = gpuContext();
    scene.setup({.context = context,
                 .pipeline = nullptr,
                 .physics = &physics,
                 .player = nullptr,
                 .propMaterial = physics.createMaterial(0.5f, 0.5f, 0.5f),
                 .enemyMaterial = physics.createMaterial(0.6f, 0.6f, 0.0f),
                 .chestBaseModel = vesk::loadObjModel("assets/models/chest_base.obj", context),
                 .chestTopModel = vesk::loadObjModel("assets/models/chest_top.obj", context)});
}

} // namespace test
