#pragma once

#include <memory>
#include <string>
#include <vector>

namespace vesk {

namespace rhi {
class VulkanContext;
}
class Geometry;
class Material;

// One shape of an OBJ file: its mesh and its material, named after the shape.
struct Model {
    Model(std::shared_ptr<Geometry> geometry, std::shared_ptr<Material> material);

    std::string name;
    std::shared_ptr<Geometry> geometry;
    std::shared_ptr<Material> material;
};

// Loads every shape of an OBJ file, in file order, uploading each mesh; materials load their textures
// lazily. A file that loadObjFile refuses ends the process with "Failed to load .obj file <path>:
// <reason>".
std::vector<Model> loadObjModels(const std::string& path, const std::shared_ptr<rhi::VulkanContext>& context);
struct ObjFile;
// The same for a file already parsed (loadObjFile, which needs no device, so a worker can run it, and
// buildShapeMeshes after it); the file's meshes are moved into the models.
std::vector<Model> buildObjModels(ObjFile file, const std::shared_ptr<rhi::VulkanContext>& context);

// The first shape of an OBJ file (all shapes are still built). A file without shapes is fatal.
Model loadObjModel(const std::string& path, const std::shared_ptr<rhi::VulkanContext>& context);

} // namespace vesk
