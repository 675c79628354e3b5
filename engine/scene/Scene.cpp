/*
 * Owns the uniform buffers behind the scene descriptor, and the objects and cameras of the world.
 * The constructor makes one camera buffer and one descriptor set per swapchain image, while all
 * sets share the two light buffers. writeCameraUniform turns the active camera into the contents
 * of one of those camera buffers, and collectDraws gathers draws from the objects. mActiveCamera
 * is a plain pointer to a camera owned by mCameras, so the methods that replace or destroy cameras
 * also have to keep it in step.
 */
#include "scene/Scene.hpp"

#include "rhi/Buffer.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/Unwrap.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/CameraUniform.hpp"

#include <fmt/format.h>

namespace vesk {

namespace {

std::shared_ptr<rhi::Buffer> createUniformBuffer(const std::shared_ptr<rhi::VulkanContext>& context,
                                                 vk::DeviceSize size, std::string_view name) {
    // Host-visible memory is requested because the scene rewrites these buffers from the CPU.
    return rhi::unwrapOrThrow(rhi::Buffer::create({
        .size = size,
        .usage = vk::BufferUsageFlagBits::eUniformBuffer,
        .hostVisible = true,
        .name = name,
        .device = context->getDevice(),
    }));
}

} // namespace

Scene::Scene(std::shared_ptr<rhi::VulkanContext> context) : mContext(std::move(context)) {
    // The same count sizes mCameraBuffers and the descriptor sets, so set i can always be paired
    // with camera buffer i.
    const std::uint32_t frameCount = mContext->getSwapchain()->getImageCount();
    for (std::uint32_t i = 0; i < frameCount; ++i) {
        const std::string name = fmt::format("CameraUniformBuffer[i={}]", i);
        mCameraBuffers.push_back(createUniformBuffer(mContext, sizeof(CameraUniform), name));
    }

    const auto uniformBinding = [](std::uint32_t binding) {
        return vk::DescriptorSetLayoutBinding{
            .binding = binding,
            .descriptorType = vk::DescriptorType::eUniformBuffer,
            .descriptorCount = 1,
            .stageFlags = vk::ShaderStageFlagBits::eAllGraphics,
        };
    };
    mSceneDescriptor = rhi::unwrapOrThrow(rhi::Descriptor::create({
        .bindings = {uniformBinding(0), uniformBinding(1), uniformBinding(2)},
        .setCount = frameCount,
        .name = "SceneDescriptor",
        .device = mContext->getDevice(),
    }));

    mPointLightBuffer = createUniformBuffer(mContext, sizeof(PointLight), "PointLight");
    mDirectionalLightBuffer = createUniformBuffer(mContext, sizeof(DirectionalLight), "DirectionalLight");
    // Comes last because it needs the descriptor and the buffers to exist. The sets already refer
    // to the light buffers here; their contents arrive later through the light setters.
    writeDescriptorSets();
}

Scene::~Scene() = default;

void Scene::onEvent(const SDL_Event& event) {
    if (mActiveCamera != nullptr) {
        mActiveCamera->onEvent(event);
    }
    for (const auto& object : mObjects) {
        object->onEvent(event);
    }
}

void Scene::writeCameraUniform(std::uint32_t frameIndex) {
    if (mActiveCamera == nullptr) {
        return;
    }
    const vk::Extent2D extent = mContext->getSwapchain()->getExtent();
    // Casting first keeps the division in floats: 1920 by 1080 gives about 1.78, where integer
    // division would give 1.
    const float aspect = static_cast<float>(extent.width) / static_cast<float>(extent.height);
    CameraUniform uniform;
    mActiveCamera->fillUniform(uniform, aspect);
    mCameraBuffers.at(frameIndex)->setData(&uniform, sizeof(uniform), 0);
}

void Scene::setCamera(std::uint8_t slot, std::unique_ptr<ICamera> camera) {
    auto& target = mCameras.at(slot);
    // Checked before the move below destroys the old camera, so the active pointer follows the
    // replacement instead of dangling. With an empty slot and no active camera both sides are
    // null, so the new camera becomes active at once.
    if (mActiveCamera == target.get()) {
        mActiveCamera = camera.get();
    }
    target = std::move(camera);
}

void Scene::setActiveCamera(std::uint8_t slot) {
    // Choosing an empty slot leaves no active camera, and events and uniform writes then skip it.
    // A slot above 1 makes at() throw.
    mActiveCamera = mCameras.at(slot).get();
}

ICamera* Scene::getCamera(std::uint8_t slot) const {
    return mCameras.at(slot).get();
}

void Scene::setDirectionalLight(const DirectionalLight& light) {
    mDirectionalLightBuffer->setData(&light, sizeof(light), 0);
    writeDescriptorSets();
}

void Scene::setPointLight(const PointLight& light) {
    mPointLightBuffer->setData(&light, sizeof(light), 0);
    writeDescriptorSets();
}

void Scene::setViewToggle(bool value) {
    if (mCameras[0] != nullptr) {
        mCameras[0]->setViewToggle(value);
    }
}

void Scene::clear() {
    mObjects.clear();
    // Cleared along with the cameras it may point to; until a camera is active again,
    // writeCameraUniform leaves the buffers as they are.
    mActiveCamera = nullptr;
    mCameras[1].reset();
    mCameras[0].reset();
}

void Scene::writeDescriptorSets() {
    const vk::Device device = mContext->getDevice()->getHandle();
    const auto writeBuffer = [&](vk::DescriptorSet set, std::uint32_t binding, const rhi::Buffer& buffer) {
        const vk::DescriptorBufferInfo info{
            .buffer = buffer.getHandle(), .offset = 0, .range = buffer.getSize()};
        device.updateDescriptorSets(
            vk::WriteDescriptorSet{.dstSet = set,
                                   .dstBinding = binding,
                                   .descriptorCount = 1,
                                   .descriptorType = vk::DescriptorType::eUniformBuffer,
                                   .pBufferInfo = &info},
            {});
    };
    // Binding 0 differs per set, which keeps one frame slot's camera apart from another's.
    // Bindings 1 and 2 name the same light buffer in every set.
    for (std::uint32_t i = 0; i < mSceneDescriptor->getSetCount(); ++i) {
        const vk::DescriptorSet set = mSceneDescriptor->getSet(i);
        writeBuffer(set, 0, *mCameraBuffers.at(i));
        if (mDirectionalLightBuffer) {
            writeBuffer(set, 1, *mDirectionalLightBuffer);
        }
        if (mPointLightBuffer) {
            writeBuffer(set, 2, *mPointLightBuffer);
        }
    }
}

void Scene::collectDraws(DrawList& list) const {
    // Emptied first, so a list reused between calls does not pile up earlier draws.
    list.clear();
    for (const auto& object : mObjects) {
        object->collectDraws(list);
    }
}

} // namespace vesk
