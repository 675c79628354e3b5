#pragma once

#include "scene/Model.hpp"

#include <memory>
#include <string_view>

namespace vesk::rhi {
class VulkanContext;
}

namespace mirefell {

// The grass material's textures, the largest files the game decodes.
inline constexpr std::string_view kPlantDiffusePath = "assets/textures/plant/grass_05_basecolor_1k.png";
inline constexpr std::string_view kPlantNormalPath = "assets/textures/plant/grass_05_normal_dx_1k.png";

// The procedural plant (see PlantMesh) as a drawable model with the grass material; one per game,
// shared by every plant object.
std::shared_ptr<vesk::Model> buildPlantModel(const std::shared_ptr<vesk::rhi::VulkanContext>& context);

// The plant without its finest twigs (see coarsePlantMesh), for shadows cast away from the light.
std::shared_ptr<vesk::Geometry>
buildPlantShadowStandIn(const std::shared_ptr<vesk::rhi::VulkanContext>& context);

} // namespace mirefell
