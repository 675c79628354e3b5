#pragma once

#include "scene/Model.hpp"

#include <memory>

namespace vesk::rhi {
class VulkanContext;
}

// The procedural plant (see PlantMesh) as a drawable model with the grass material; one per game,
// shared by every plant object.
std::shared_ptr<vesk::Model> buildPlantModel(const std::shared_ptr<vesk::rhi::VulkanContext>& context);

// The plant without its finest twigs (see coarsePlantMesh), for shadows cast away from the light.
std::shared_ptr<vesk::Geometry>
buildPlantShadowStandIn(const std::shared_ptr<vesk::rhi::VulkanContext>& context);
