#pragma once

#include "scene/GameObject.hpp"
#include "scene/Model.hpp"

#include <memory>
#include <string_view>

namespace vesk::rhi {
class VulkanContext;
}

namespace mirefell {

struct PlantMesh;

// The grass material's textures, the largest files the game decodes.
inline constexpr std::string_view kPlantDiffusePath = "assets/textures/plant/grass_05_basecolor_1k.png";
inline constexpr std::string_view kPlantNormalPath = "assets/textures/plant/grass_05_normal_dx_1k.png";

// The grown plant (growPlantMesh) as a drawable model with the grass material; one per game, shared by
// every plant object. The stand-in and the distant meshes below are made from the same grown plant, so
// it is grown once.
std::shared_ptr<vesk::Model> buildPlantModel(const PlantMesh& mesh,
                                             const std::shared_ptr<vesk::rhi::VulkanContext>& context);

// The plant without its finest twigs (see coarsePlantMesh), for shadows cast away from the light.
std::shared_ptr<vesk::Geometry>
buildPlantShadowStandIn(const PlantMesh& plant, const std::shared_ptr<vesk::rhi::VulkanContext>& context);

// From this distance on (in the reference view of chooseDetailLevel: 1280 x 720 at 45 degrees; half as
// far at 640 x 360 or render scale 0.5) a plant draws its distant mesh (see distantPlantMesh). Measured
// with the plant drawn both ways by the torch, across a floor: the mean difference over the plant's
// part of the picture was 3.3 levels at 10 units, 2.1 at 14, 1.5 at 18 and 0.9 at 24, and the share
// of pixels off by more than 8 levels 8 %, 6 %, 4.8 % and 2.6 %; from 24 on they are scattered twig
// edges, nearer the three-sided twigs shade visibly differently.
inline constexpr float kDistantPlantSwitchDistance = 24.0f;

// The plant's distant mesh and the distance it takes over from, shared by every plant object.
std::shared_ptr<const vesk::DistantMeshes>
buildPlantDistantMeshes(const PlantMesh& plant, const std::shared_ptr<vesk::rhi::VulkanContext>& context);

} // namespace mirefell
