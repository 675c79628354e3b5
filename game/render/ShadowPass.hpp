#pragma once

#include "render/ShadowMath.hpp"

#include "rhi/Descriptor.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/GpuTimer.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/CameraUniform.hpp"
#include "scene/DrawItem.hpp"

#include <glm/glm.hpp>
#include <vulkan/vulkan.hpp>

namespace vesk {
class Geometry;
}

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace mirefell {

// The point light's shadow cube: six depth faces, each drawn from the light through its own view, and
// read as one six-layer array by the lighting pass (see phong.frag).
//
// Reads: the draw list's shadow meshes. Writes: the cube, left sampled (shader-read-only) for the lighting
// pass.
class ShadowPass {
public:
    explicit ShadowPass(std::shared_ptr<vesk::rhi::VulkanContext> context);
    ShadowPass(const ShadowPass&) = delete;
    ShadowPass& operator=(const ShadowPass&) = delete;

    // The face size follows the 3D passes' height (shadowFaceSize); a new size makes a new cube. The
    // pass discards the cube's contents every frame, so a new cube needs nothing more.
    void resize(vk::Extent2D renderExtent);

    // Draws every item that casts a shadow within the light's reach into the faces, as far as the part
    // of each face that the `camera` (none: all of it) can look up; `view` is the camera's frustum.
    void record(const vesk::rhi::FrameInfo& frame, std::span<const vesk::DrawItem> items,
                const glm::vec3& lightPosition, const std::optional<vesk::CameraUniform>& camera,
                const vesk::FrustumPlanes& view);

    vesk::rhi::Image& getCube() { return *mCube; }
    // The cube for the lighting pass: a comparison sampler over the six layers.
    const std::shared_ptr<vesk::rhi::Descriptor>& getDescriptor() const { return mDescriptor; }
    std::uint32_t getFaceSize() const { return mFaceSize; }

private:
    // A caster as the faces draw it: the mesh chosen for its distance, and the world boxes of the
    // mesh and of its chunks (none for a mesh without chunks).
    struct Caster {
        const vesk::Geometry* geometry;
        glm::mat4 model;
        vesk::Aabb bounds;
        std::vector<vesk::Aabb> chunkBounds;
    };
    // Clears face `face` whole and draws into the part `area` of it the casters inside that part.
    void drawFace(vk::CommandBuffer commandBuffer, std::size_t face, std::span<const Caster> casters,
                  const ShadowFaceArea& area, ShadowPushConstants& constants) const;

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    vesk::rhi::GpuTimer::PassId mTimer; // registered with the context's GPU timer
    vk::UniqueSampler mSampler;
    std::shared_ptr<vesk::rhi::Descriptor> mDescriptor;
    std::shared_ptr<vesk::rhi::Pipeline> mPipeline;
    // The torch is held just beside the eye, so most of a caster's shadow hides behind the caster
    // itself and only a thin rim shows; with filtered comparisons 512 texels a face keep that rim clean
    // at 1280 x 720, for a quarter of the depth writes of 1024 (about 13 ms a frame on lavapipe).
    std::uint32_t mFaceSize = 0;
    std::shared_ptr<vesk::rhi::Image> mCube;
    std::array<vk::UniqueImageView, 6> mFaceViews;
};

} // namespace mirefell
