#pragma once

#include "scene/DrawItem.hpp"
#include "scene/Transform.hpp"

#include <SDL3/SDL_events.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vesk {

namespace rhi {
class Pipeline;
struct FrameInfo;
} // namespace rhi
class DrawList;
class Geometry;
class Material;

// Everything a game object is created from; every field is copied.
struct GameObjectCreateInfo {
    std::shared_ptr<rhi::Pipeline> pipeline;
    std::shared_ptr<Geometry> geometry;
    // Optional coarser mesh the shadow pass may draw instead of `geometry` where detail cannot show.
    std::shared_ptr<Geometry> shadowStandIn;
    // Optional coarser meshes the G-buffer draws instead of `geometry` where the detail cannot show.
    std::shared_ptr<const DistantMeshes> distantMeshes;
    std::shared_ptr<Material> material;
    std::string name = "Unknown Object";
    Transform transform;
    // Passed to the object shaders: 1 world-mapped surface (rooms, props), 0 own texture coordinates.
    std::uint8_t shaderFlag = 1;
};

// Base of every world object: placement, mesh, material, pipeline, name. Whatever moves it (a physics
// body, a controller, a script) belongs to the game's objects derived from it.
class GameObject {
public:
    explicit GameObject(const GameObjectCreateInfo& info);
    virtual ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    virtual void onEvent(const SDL_Event& /*event*/) {}
    virtual void onUpdate(float /*dt*/, const rhi::FrameInfo& /*frame*/) {}

    // Adds what the object shows this frame to `list`; it records nothing itself. The base shows its
    // own mesh, if it has one: in the shadow cube always, in the G-buffer when it has a material too.
    virtual void collectDraws(DrawList& list) const;

    // Says once per object that it is not drawn because its material has no textures loaded yet.
    void warnMaterialNotReady() const;

    const std::string& getName() const { return mName; }
    const Transform& getTransform() const { return mTransform; }
    Transform& getTransform() { return mTransform; }
    const std::shared_ptr<Geometry>& getGeometry() const { return mGeometry; }
    // The coarse shadow mesh if the object has one, otherwise its own geometry (possibly null).
    const std::shared_ptr<Geometry>& getShadowStandIn() const {
        return mShadowStandIn ? mShadowStandIn : mGeometry;
    }
    const std::shared_ptr<Material>& getMaterial() const { return mMaterial; }
    const std::shared_ptr<rhi::Pipeline>& getPipeline() const { return mPipeline; }
    std::uint8_t getShaderFlag() const { return mShaderFlag; }

protected:
    std::uint8_t mShaderFlag;
    Transform mTransform;
    std::shared_ptr<Geometry> mGeometry;
    std::shared_ptr<Geometry> mShadowStandIn;
    std::shared_ptr<const DistantMeshes> mDistantMeshes;
    std::shared_ptr<Material> mMaterial;
    std::shared_ptr<rhi::Pipeline> mPipeline;
    std::string mName;

    // The item of `geometry` placed at `model`, painted with `material` (null: shadow only) as the
    // object's own surfaces are: the material's colour and parameters, no flash, the object's shader
    // flag. It casts no shadow until given a shadow mesh.
    DrawItem makeItem(const Geometry& geometry, const Material* material, const glm::mat4& model) const;

private:
    // The warning belongs to the draw, which only reads the object.
    mutable bool mWarnedNoDescriptor = false;
};

} // namespace vesk
