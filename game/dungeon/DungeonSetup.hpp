#pragma once

#include "flow/GameEvents.hpp"
#include "scene/Model.hpp"

#include <memory>

namespace vesk::rhi {
class Pipeline;
class VulkanContext;
} // namespace vesk::rhi

namespace mirefell {

class ControllableGameObject;
class PhysicsEngine;
struct PhysicsMaterial;

// What one game's dungeon is built with. The world hands it to the scene at start and after every
// restart, before the layout is generated; the pointers are not owned.
struct DungeonSetup {
    std::shared_ptr<vesk::rhi::VulkanContext> context; // loads the room and prop models
    std::shared_ptr<vesk::rhi::Pipeline> pipeline;     // draws every dungeon object
    PhysicsEngine* physics = nullptr;
    ControllableGameObject* player = nullptr; // enemies, chests and healing pools watch it
    GameEvents* events = nullptr;             // where they report what happened; none: nobody hears it
    PhysicsMaterial* propMaterial = nullptr;  // room meshes, props, chests and crates
    PhysicsMaterial* enemyMaterial = nullptr; // enemy controllers and hurtboxes
    vesk::Model chestBaseModel;
    vesk::Model chestTopModel; // only its geometry is used: the lid every chest shares
};

} // namespace mirefell
