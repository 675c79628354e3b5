#pragma once

#include "actors/EnemyKind.hpp"

#include "scene/GameObject.hpp"

#include <glm/glm.hpp>

namespace mirefell {

class CharacterController;
class PhysicsEngine;
struct PhysicsMaterial;

// What an enemy is made from: its create info (placed, scaled and given its hurtbox as the actor) and
// the capsule controller that moves it.
struct EnemySpawn {
    vesk::GameObjectCreateInfo info;
    CharacterController* controller = nullptr; // in the enemies' query group; null on failure
};

// An enemy of `kind` standing at `foot`: the controller and the hurtbox of the kind's capsule, and the
// figure drawn at the kind's scale. `info` brings the name and the pipeline. Every enemy is made
// through here, so a new kind needs no spawning code of its own.
EnemySpawn prepareEnemySpawn(PhysicsEngine& physics, const EnemyKind& kind, const glm::vec3& foot,
                             PhysicsMaterial* material, vesk::GameObjectCreateInfo info);

} // namespace mirefell
