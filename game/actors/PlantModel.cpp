/*
 * Turns one grown PlantMesh into the three things the renderer is given for it: a full model, a
 * shadow geometry and a distant geometry with its switch distance. Each builder wraps vertices and
 * indices in a TriangleGeometry on the given context. Only the full model gets a material; the
 * other two return geometry alone.
 */
#include "actors/PlantModel.hpp"

#include "actors/PlantDistantMesh.hpp"
#include "actors/PlantMesh.hpp"

#include "scene/Material.hpp"
#include "scene/TriangleGeometry.hpp"

namespace mirefell {

std::shared_ptr<vesk::Model> buildPlantModel(const PlantMesh& mesh,
                                             const std::shared_ptr<vesk::rhi::VulkanContext>& context) {
    auto geometry =
        std::make_shared<vesk::TriangleGeometry>("PlantGeometry", mesh.vertices, mesh.indices, context);
    auto material = std::make_shared<vesk::Material>(glm::vec3{1.0f}, glm::vec4{0.5f, 0.5f, 0.5f, 16.0f},
                                                     kPlantDiffusePath, kPlantNormalPath, context);
    return std::make_shared<vesk::Model>(geometry, material);
}

std::shared_ptr<vesk::Geometry>
buildPlantShadowStandIn(const PlantMesh& plant, const std::shared_ptr<vesk::rhi::VulkanContext>& context) {
    // Levels 0 to 3: the stem and branches (a quarter of the triangles).
    constexpr int kShadowLevels = 4;
    // The level test is exclusive, so 4 keeps levels 0 to 3 and drops the 768 segments of level 4.
    const PlantMesh mesh = coarsePlantMesh(plant, kShadowLevels);
    return std::make_shared<vesk::TriangleGeometry>("PlantShadowGeometry", mesh.vertices, mesh.indices,
                                                    context);
}

std::shared_ptr<const vesk::DistantMeshes>
buildPlantDistantMeshes(const PlantMesh& plant, const std::shared_ptr<vesk::rhi::VulkanContext>& context) {
    const PlantMesh mesh = distantPlantMesh(plant);
    auto meshes = std::make_shared<vesk::DistantMeshes>();
    // Distance and mesh are matched by position in their lists, so another detail level needs an
    // entry in both.
    meshes->switchDistances = {kDistantPlantSwitchDistance};
    meshes->meshes = {std::make_shared<vesk::TriangleGeometry>("PlantDistantGeometry", mesh.vertices,
                                                               mesh.indices, context)};
    return meshes;
}

} // namespace mirefell
