#pragma once

#include "scene/DirectionalLight.hpp"
#include "scene/DrawList.hpp"
#include "scene/GameObject.hpp"
#include "scene/ICamera.hpp"
#include "scene/PointLight.hpp"

#include <SDL3/SDL_events.h>

#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace vesk {

namespace rhi {
class VulkanContext;
class Buffer;
class Descriptor;
} // namespace rhi

// Everything that exists in the world during one run: the game objects (in draw order), two camera
// slots with one active camera, and the state every object shader reads through the scene descriptor
// (binding 0 camera of this frame slot, 1 directional light, 2 point light). The scene only holds them:
// who updates them, and in which order, is the game's business.
class Scene {
public:
    explicit Scene(std::shared_ptr<rhi::VulkanContext> context);
    virtual ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // Active camera first, then every object in list order.
    virtual void onEvent(const SDL_Event& event);
    // Writes the active camera's view into frame slot `frameIndex`'s camera buffer (nothing without
    // an active camera). The game calls it once the camera has moved for the frame.
    void writeCameraUniform(std::uint32_t frameIndex);

    template <std::derived_from<GameObject> T, typename... Args>
    T* addGameObject(const GameObjectCreateInfo& info, Args&&... args) {
        auto object = std::make_unique<T>(info, std::forward<Args>(args)...);
        T* pointer = object.get();
        mObjects.push_back(std::move(object));
        return pointer;
    }
    const std::vector<std::unique_ptr<GameObject>>& getObjects() const { return mObjects; }
    // Refills `list` with what the objects show now, in list order.
    void collectDraws(DrawList& list) const;
    std::vector<std::unique_ptr<GameObject>>& getObjects() { return mObjects; }

    // Installs a camera into slot 0 or 1, destroying the camera it replaces.
    void setCamera(std::uint8_t slot, std::unique_ptr<ICamera> camera);
    void setActiveCamera(std::uint8_t slot);
    ICamera* getActiveCamera() const { return mActiveCamera; }
    ICamera* getCamera(std::uint8_t slot) const;

    void setDirectionalLight(const DirectionalLight& light);
    void setPointLight(const PointLight& light);
    // Forwards to the camera in slot 0, whichever camera is active.
    void setViewToggle(bool value);

    const std::shared_ptr<rhi::Descriptor>& getSceneDescriptor() const { return mSceneDescriptor; }
    const std::shared_ptr<rhi::Buffer>& getCameraBuffer(std::uint32_t frameIndex) const {
        return mCameraBuffers.at(frameIndex);
    }
    const std::shared_ptr<rhi::VulkanContext>& getContext() const { return mContext; }

protected:
    // Destroys every object and both cameras (a new game starts from an empty scene).
    void clear();

private:
    void writeDescriptorSets();

    std::shared_ptr<rhi::VulkanContext> mContext;
    std::array<std::unique_ptr<ICamera>, 2> mCameras;
    ICamera* mActiveCamera = nullptr;
    std::vector<std::unique_ptr<GameObject>> mObjects;
    std::shared_ptr<rhi::Buffer> mDirectionalLightBuffer;
    std::shared_ptr<rhi::Buffer> mPointLightBuffer;
    std::shared_ptr<rhi::Descriptor> mSceneDescriptor;
    std::vector<std::shared_ptr<rhi::Buffer>> mCameraBuffers;
};

} // namespace vesk
