#pragma once

#include "actors/EnemyRig.hpp"

#include "scene/Model.hpp"

#include <array>
#include <memory>
#include <vector>

namespace vesk {
class Geometry;
class Material;
} // namespace vesk

namespace mirefell {

// What an enemy is drawn with: a mesh and material per rigid part (null where the model has no such
// group), and whether its eyes glow.
struct EnemyBody {
    std::array<std::shared_ptr<vesk::Geometry>, kEnemyPartCount> geometry;
    std::array<std::shared_ptr<vesk::Material>, kEnemyPartCount> material;
    bool glowingEyes = false;
};

// The parts of an enemy model, found by their group names; groups the rig does not know are ignored.
EnemyBody enemyBodyFrom(const std::vector<vesk::Model>& models, bool glowingEyes);

} // namespace mirefell
