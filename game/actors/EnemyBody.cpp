/*
 * Sorts a model's meshes and materials into one slot per rigid part, matching by group name.
 */
#include "actors/EnemyBody.hpp"

#include <spdlog/spdlog.h>

namespace mirefell {

EnemyBody enemyBodyFrom(const std::vector<vesk::Model>& models, bool glowingEyes) {
    EnemyBody body;
    body.glowingEyes = glowingEyes;
    for (const vesk::Model& model : models) {
        const std::optional<EnemyPart> part = enemyPartNamed(model.name);
        if (!part) {
            spdlog::warn("Enemy model part {} belongs to no joint; it is not drawn", model.name);
            continue;
        }
        // If two groups name the same part, the later one replaces both mesh and material.
        body.geometry[partIndex(*part)] = model.geometry;
        body.material[partIndex(*part)] = model.material;
    }
    return body;
}

} // namespace mirefell
