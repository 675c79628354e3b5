#pragma once

#include "actors/EnemyKind.hpp"

#include "scene/GameObject.hpp"

#include <glm/glm.hpp>

namespace mirefell {

class CharacterController;
class PhysicsActor;
class PhysicsEngine;
struct PhysicsMaterial;

// What an enemy is made from: its create info (placed and scaled), the capsule controller that moves it
// and the hurtbox the sword's sweeps find.
struct EnemySpawn {
    vesk::GameObjectCreateInfo info;
    CharacterController* controller = nullptr; // in the enemies' query group; null on failure
    PhysicsActor* hurtbox = nullptr;
};

// An enemy of `kind` standing at `foot`: the controller and the hurtbox of the kind's capsule, and the
// figure drawn at the kind's scale. `info` brings the name and the pipeline. Every enemy is made
// through here, so a new kind needs no spawning code of its own.
EnemySpawn prepareEnemySpawn(PhysicsEngine& physics, const EnemyKind& kind, const glm::vec3& foot,
                             PhysicsMaterial* material, vesk::GameObjectCreateInfo info);

} // namespace mirefell
