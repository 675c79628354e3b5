#pragma once

#include "rhi/Buffer.hpp"
#include "rhi/VulkanContext.hpp"

#include <vulkan/vulkan.hpp>

#include <memory>

namespace mirefell {

// The six vertices of two triangles over the whole screen (kFullscreenQuad), shared by the full-screen
// passes (occlusion, blur, lighting), which draw it with their own pipeline bound.
class FullscreenQuad {
public:
    explicit FullscreenQuad(const vesk::rhi::VulkanContext& context);

    // Binds the quad at vertex binding 0 and draws it once.
    void draw(vk::CommandBuffer commandBuffer) const;

private:
    std::shared_ptr<vesk::rhi::Buffer> mBuffer;
};

} // namespace mirefell
