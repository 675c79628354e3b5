/*
 * Builds an enemy's physics bodies and create info from its kind's row, before any game object
 * exists. The steps run in order and the first failure returns an error naming the enemy and its
 * place.
 */
#include "actors/EnemySpawn.hpp"

#include <format>

namespace mirefell {

std::expected<EnemySpawn, std::string> prepareEnemySpawn(PhysicsEngine& physics, const EnemyKind& kind,
                                                         const glm::vec3& foot,
                                                         const PhysicsMaterial* material,
                                                         vesk::GameObjectCreateInfo info) {
    const EnemyCapsule& capsule = kind.capsule;
    EnemySpawn spawn{.info = std::move(info)};
    spawn.info.transform.position = foot;
    spawn.info.transform.scale = glm::vec3{kind.gait.scale};
    // No mesh of its own: the enemy draws its posed parts.
    spawn.info.shaderFlag = 0;
    spawn.controller = physics.createCharacterController(foot, capsule.radius, capsule.height, material);
    if (!spawn.controller) {
        return std::unexpected(
            std::format("{} at ({}, {}, {}) got no body", spawn.info.name, foot.x, foot.y, foot.z));
    }
    spawn.controller->getActor()->setQueryFilterData({.word0 = PhysicsGroup::Enemy});
    // Height comes before radius here, the reverse of the controller call; both are floats, so a
    // swap would still compile.
    spawn.hurtbox = physics.createEnemyHurtbox(foot, glm::quat{1.0f, 0.0f, 0.0f, 0.0f}, capsule.height,
                                               capsule.radius, material);
    // Returning here destroys the local spawn, and the controller made above goes with it, so no
    // half-made enemy stays behind.
    if (!spawn.hurtbox) {
        return std::unexpected(
            std::format("{} at ({}, {}, {}) got no hurtbox", spawn.info.name, foot.x, foot.y, foot.z));
    }
    return spawn;
}

} // namespace mirefell
