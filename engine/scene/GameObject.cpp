/*
 * Turns an object's mesh, material and transform into a DrawItem for the frame's list.
 * collectDraws lets makeItem fill the common fields, then adds the shadow and distant meshes.
 * Items hold raw pointers into what the object owns, so it must outlive their use.
 */
#include "scene/GameObject.hpp"

#include "scene/DrawList.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"

#include <spdlog/spdlog.h>

namespace vesk {

GameObject::GameObject(const GameObjectCreateInfo& info)
    : mShaderFlag(info.shaderFlag), mTransform(info.transform), mGeometry(info.geometry),
      mShadowStandIn(info.shadowStandIn), mDistantMeshes(info.distantMeshes), mMaterial(info.material),
      mPipeline(info.pipeline), mName(info.name) {}

GameObject::~GameObject() = default;

void GameObject::collectDraws(DrawList& list) const {
    if (!mGeometry) {
        return;
    }
    DrawItem item = makeItem(*mGeometry, mMaterial.get(), mTransform.toMatrix());
    item.shadowMesh = getShadowStandIn().get();
    item.distantMeshes = mDistantMeshes.get();
    list.add(item);
}

DrawItem GameObject::makeItem(const Geometry& geometry, const Material* material,
                              const glm::mat4& model) const {
    // A null material gives white, zero parameters and the opaque pipeline. Before Geometry::init
    // the mesh's box is empty and stays so here, which intersectsFrustum rejects.
    return DrawItem{
        .geometry = &geometry,
        .material = material,
        .constants =
            ObjectPushConstants{
                .model = model,
                .color = material != nullptr ? material->getColor() : glm::vec4(1.0f),
                .parameters = material != nullptr ? material->getParams() : glm::vec4(0.0f),
                .flash = 0.0f,
                .shaderFlag = mShaderFlag,
            },
        .pipeline = material != nullptr && material->isCutout() ? PipelineKind::Cutout : PipelineKind::Opaque,
        .bounds = transformBounds(geometry.getBounds(), model),
        .owner = this,
    };
}

void GameObject::warnMaterialNotReady() const {
    // The flag keeps a material that stays unready from logging again on later calls.
    if (!mWarnedNoDescriptor) {
        spdlog::warn("Not drawing {}: its material has no textures loaded", mName);
        mWarnedNoDescriptor = true;
    }
}

} // namespace vesk
