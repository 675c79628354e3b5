#pragma once

#include "scene/Transform.hpp"

#include <SDL3/SDL_events.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vesk {

namespace rhi {
class Pipeline;
struct FrameInfo;
} // namespace rhi
class Geometry;
class Material;
struct ObjectPushConstants;

// A mesh with a model matrix of its own: one posed part of an object made of rigid parts.
struct PosedMesh {
    const Geometry* geometry = nullptr;
    glm::mat4 model{1.0f};
};

// Coarser meshes of one model for the distance, shared by every object drawn with it: `meshes[i]` takes
// over from `switchDistances[i]` on (distances in the reference view, see chooseDetailLevel; ascending).
struct DistantMeshes {
    std::vector<float> switchDistances;
    std::vector<std::shared_ptr<Geometry>> meshes;
};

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
    virtual void draw(const rhi::FrameInfo& /*frame*/) {}

    // The standard object draw: pipeline, material set 0, ObjectPushConstants, indexed draw.
    // Needs geometry; a material without its descriptor yet (textures not loaded) skips the draw, with
    // one warning per object.
    void drawStandard(const rhi::FrameInfo& frame);
    // The same draw with another mesh and material (multi-part models such as the sword and the
    // torch), optionally with a fixed parameter vector instead of the material's.
    void drawStandard(const rhi::FrameInfo& frame, const Geometry& geometry, const Material& material,
                      std::optional<glm::vec4> parameters = std::nullopt);
    // The standard draw of one posed part: its own model matrix, and a flash (0 to 1) that brightens it.
    void drawPart(const rhi::FrameInfo& frame, const Geometry& geometry, const Material& material,
                  const glm::mat4& model, float flash);

    // The G-buffer's draw of an object `distance` away in a view that spreads a unit over
    // `viewPixelsPerUnit` pixels at unit distance: the standard draw of the distant mesh that takes over
    // there, if the object has one, otherwise its own draw.
    void drawAtDistance(const rhi::FrameInfo& frame, float distance, float viewPixelsPerUnit);
    // The distant mesh drawn at that distance; null where the object draws itself.
    const Geometry* distantMeshAt(float distance, float viewPixelsPerUnit) const;

    // Objects without a mesh of their own that still cast shadows (posed parts) list their meshes
    // here; the shadow pass draws them as they are drawn.
    virtual void collectShadowMeshes(std::vector<PosedMesh>& /*out*/) const {}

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

private:
    void drawWith(const rhi::FrameInfo& frame, const Geometry& geometry, const Material& material,
                  const ObjectPushConstants& constants);

    bool mWarnedNoDescriptor = false;
};

} // namespace vesk
