#include "scene/GameObject.hpp"

#include "rhi/FrameInfo.hpp"
#include "rhi/Pipeline.hpp"
#include "scene/DetailLevel.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"
#include "scene/ObjectPushConstants.hpp"

#include <spdlog/spdlog.h>

namespace vesk {

GameObject::GameObject(const GameObjectCreateInfo& info)
    : mShaderFlag(info.shaderFlag), mTransform(info.transform), mGeometry(info.geometry),
      mShadowStandIn(info.shadowStandIn), mDistantMeshes(info.distantMeshes), mMaterial(info.material),
      mPipeline(info.pipeline), mName(info.name) {}

GameObject::~GameObject() = default;

void GameObject::drawStandard(const rhi::FrameInfo& frame) {
    drawStandard(frame, *mGeometry, *mMaterial);
}

void GameObject::drawStandard(const rhi::FrameInfo& frame, const Geometry& geometry, const Material& material,
                              std::optional<glm::vec4> parameters) {
    drawWith(frame, geometry, material,
             ObjectPushConstants{
                 .model = mTransform.toMatrix(),
                 .color = material.getColor(),
                 .parameters = parameters.value_or(material.getParams()),
                 .flash = 0.0f,
                 .shaderFlag = mShaderFlag,
             });
}

void GameObject::drawAtDistance(const rhi::FrameInfo& frame, float distance, float viewPixelsPerUnit) {
    const Geometry* distant = distantMeshAt(distance, viewPixelsPerUnit);
    if (distant != nullptr && mMaterial) {
        drawStandard(frame, *distant, *mMaterial);
        return;
    }
    draw(frame);
}

const Geometry* GameObject::distantMeshAt(float distance, float viewPixelsPerUnit) const {
    if (!mDistantMeshes) {
        return nullptr;
    }
    const std::size_t level = chooseDetailLevel(mDistantMeshes->switchDistances, distance, viewPixelsPerUnit);
    if (level == 0 || level > mDistantMeshes->meshes.size()) {
        return nullptr;
    }
    return mDistantMeshes->meshes[level - 1].get();
}

void GameObject::drawPart(const rhi::FrameInfo& frame, const Geometry& geometry, const Material& material,
                          const glm::mat4& model, float flash) {
    drawWith(frame, geometry, material,
             ObjectPushConstants{
                 .model = model,
                 .color = material.getColor(),
                 .parameters = material.getParams(),
                 .flash = flash,
                 .shaderFlag = mShaderFlag,
             });
}

void GameObject::drawWith(const rhi::FrameInfo& frame, const Geometry& geometry, const Material& material,
                          const ObjectPushConstants& constants) {
    if (!material.getDescriptor()) {
        if (!mWarnedNoDescriptor) {
            spdlog::warn("Not drawing {}: its material has no textures loaded", mName);
            mWarnedNoDescriptor = true;
        }
        return;
    }
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    const rhi::Pipeline& pipeline = material.isCutout() ? mPipeline->cutoutVariant() : *mPipeline;
    pipeline.bind(frame, commandBuffer);
    commandBuffer.bindDescriptorSets(vk::PipelineBindPoint::eGraphics, pipeline.getLayout(), 0,
                                     material.getDescriptor()->getSet(0), {});
    pipeline.pushConstants(&constants, commandBuffer, 0);
    geometry.draw(commandBuffer);
}

} // namespace vesk
