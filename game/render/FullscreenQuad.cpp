/*
 * Keeps the vertices of kFullscreenQuad in one buffer, filled once at construction and only read
 * by draw.
 */
#include "render/FullscreenQuad.hpp"

#include "render/FullscreenVertex.hpp"

#include "rhi/Unwrap.hpp"

namespace mirefell {

FullscreenQuad::FullscreenQuad(const vesk::rhi::VulkanContext& context) {
    mBuffer = vesk::rhi::unwrapOrThrow(vesk::rhi::Buffer::create({
        .size = sizeof(kFullscreenQuad),
        .usage = vk::BufferUsageFlagBits::eVertexBuffer,
        .hostVisible = true,
        .name = "FullscreenQuadBuffer",
        .device = context.getDevice(),
    }));
    mBuffer->setData(kFullscreenQuad.data(), sizeof(kFullscreenQuad), 0);
}

void FullscreenQuad::draw(vk::CommandBuffer commandBuffer) const {
    commandBuffer.bindVertexBuffers(0, mBuffer->getHandle(), vk::DeviceSize{0});
    // One vertex per array element, one instance. The caller must already have bound a graphics
    // pipeline whose vertex input reads binding 0.
    commandBuffer.draw(static_cast<std::uint32_t>(kFullscreenQuad.size()), 1, 0, 0);
}

} // namespace mirefell
