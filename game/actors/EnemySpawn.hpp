#pragma once

#include "actors/EnemyKind.hpp"

#include "physics/PhysicsEngine.hpp"
#include "scene/GameObject.hpp"

#include <glm/glm.hpp>

#include <expected>
#include <string>

namespace mirefell {

// What an enemy is made from: its create info (placed and scaled), the capsule controller that moves it
// and the hurtbox the sword's sweeps find.
struct EnemySpawn {
    vesk::GameObjectCreateInfo info;
    ControllerHandle controller; // in the enemies' query group
    ActorHandle hurtbox;
};

// An enemy of `kind` standing at `foot`: the controller and the hurtbox of the kind's capsule, and the
// figure drawn at the kind's scale. `info` brings the name and the pipeline. Every enemy is made
// through here, so a new kind needs no spawning code of its own. An enemy that cannot get both its body
// and its hurtbox is not made at all: the error says which one failed.
std::expected<EnemySpawn, std::string> prepareEnemySpawn(PhysicsEngine& physics, const EnemyKind& kind,
                                                         const glm::vec3& foot,
                                                         const PhysicsMaterial* material,
                                                         vesk::GameObjectCreateInfo info);

} // namespace mirefell
