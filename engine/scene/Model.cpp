/*
 * Turns a parsed OBJ file into models, pairing one geometry with one material per shape. Loading
 * by path parses first and then hands the file over by move, so both routes share the same
 * building loop. Geometry uploads are gathered in a batch during that loop and submitted once
 * after it.
 */
#include "scene/Model.hpp"

#include "core/Fatal.hpp"
#include "rhi/UploadBatch.hpp"
#include "scene/Material.hpp"
#include "scene/ObjMesh.hpp"
#include "scene/TriangleGeometry.hpp"

namespace vesk {

// The name is read before the pointer is moved from because it is declared first in the struct;
// declaring geometry ahead of it would dereference an emptied pointer. The geometry must not be
// null.
Model::Model(std::shared_ptr<Geometry> geometry, std::shared_ptr<Material> material)
    : name(geometry->getName()), geometry(std::move(geometry)), material(std::move(material)) {}

std::vector<Model> loadObjModels(const std::string& path,
                                 const std::shared_ptr<rhi::VulkanContext>& context) {
    auto loaded = loadObjFile(path);
    if (!loaded) {
        fatal("Failed to load .obj file {}: {}", path, errorText(loaded.error()));
    }
    return buildObjModels(std::move(*loaded), context);
}

std::vector<Model> buildObjModels(ObjFile file, const std::shared_ptr<rhi::VulkanContext>& context) {
    std::vector<Model> models;
    models.reserve(file.shapes.size());
    // Every part's upload goes in one submission.
    rhi::UploadBatch uploads(*context);
    // Prebuilt meshes are used only when there is one per shape, since they are matched by index;
    // otherwise each geometry is built from the shape and the shared attributes.
    const bool meshesBuilt = file.meshes.size() == file.shapes.size();
    for (std::size_t i = 0; i < file.shapes.size(); ++i) {
        const tinyobj::shape_t& shape = file.shapes[i];
        const MaterialInputs inputs = deriveMaterialInputs(shape, file.materials, file.directory);
        auto material = std::make_shared<Material>(inputs.colour, inputs.parameters, inputs.diffusePath,
                                                   inputs.normalPath, context);
        auto geometry =
            meshesBuilt
                ? std::make_shared<TriangleGeometry>(shape.name, std::move(file.meshes[i].vertices),
                                                     std::move(file.meshes[i].indices), context, &uploads)
                : std::make_shared<TriangleGeometry>(shape.name, shape, file.attrib, context, &uploads);
        models.emplace_back(std::move(geometry), std::move(material));
    }
    uploads.submit();
    return models;
}

Model loadObjModel(const std::string& path, const std::shared_ptr<rhi::VulkanContext>& context) {
    auto models = loadObjModels(path, context);
    if (models.empty()) {
        fatal("The .obj file {} holds no shapes", path);
    }
    // The returned copy shares ownership of its geometry and material, so they outlive the vector
    // that held them.
    return models.front();
}

} // namespace vesk
