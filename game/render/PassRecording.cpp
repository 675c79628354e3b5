/*
 * Records the start of a pass: the barriers that bring images to their layouts and the structures
 * beginRendering() takes. A pass that fills its target calls requireImages(), builds its
 * attachments and renderingInfo(), and begins rendering itself. One that adds to a picture calls a
 * beginDrawingOver function, which does these steps but loads the contents instead of clearing
 * them. In both cases the caller ends the rendering.
 */
#include "render/PassRecording.hpp"

#include "render/RenderHelpers.hpp"
#include "rhi/Swapchain.hpp"
#include "rhi/Viewport.hpp"

#include <vector>

namespace mirefell {

// Barriers in one batch have no order among themselves, so an image should be listed once. If four
// of six images need a change, a single call carries four barriers; if none does, no command is
// recorded.
void requireImages(vk::CommandBuffer commandBuffer, std::initializer_list<ImageNeed> needs) {
    std::vector<vk::ImageMemoryBarrier2> barriers;
    barriers.reserve(needs.size());
    for (const ImageNeed& need : needs) {
        if (const auto barrier = need.image.transition(need.state, need.contents)) {
            barriers.push_back(*barrier);
        }
    }
    if (!barriers.empty()) {
        commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = static_cast<std::uint32_t>(barriers.size()),
                               .pImageMemoryBarriers = barriers.data()});
    }
}

// The clear makes old contents irrelevant, which is what lets a caller ask for
// ImageContents::Discard. The image must be in the layout given here when rendering begins.
vk::RenderingAttachmentInfo colorAttachment(vk::ImageView view, std::array<float, 4> clear) {
    return {.imageView = view,
            .imageLayout = vk::ImageLayout::eColorAttachmentOptimal,
            .resolveMode = vk::ResolveModeFlagBits::eNone,
            .loadOp = vk::AttachmentLoadOp::eClear,
            .storeOp = vk::AttachmentStoreOp::eStore,
            .clearValue = vk::ClearColorValue{clear}};
}

// Stored so that a later pass can sample the depth in the kDepthRead state.
vk::RenderingAttachmentInfo depthAttachment(vk::ImageView view) {
    return {.imageView = view,
            .imageLayout = vk::ImageLayout::eDepthAttachmentOptimal,
            .resolveMode = vk::ResolveModeFlagBits::eNone,
            .loadOp = vk::AttachmentLoadOp::eClear,
            .storeOp = vk::AttachmentStoreOp::eStore,
            .clearValue = vk::ClearDepthStencilValue{1.0f, 0}};
}

namespace {

// Rendering into one colour view of `extent` that keeps what is already there (the layers drawn over a
// finished picture), with the viewport over all of it.
vk::Extent2D beginKeepingContents(vk::CommandBuffer commandBuffer, vk::ImageView view, vk::Extent2D extent) {
    vesk::rhi::setFullViewport(commandBuffer, extent);
    // eLoad reads the attachment, so the barrier before it needs colour read access besides write,
    // and must keep the contents.
    const vk::RenderingAttachmentInfo target{.imageView = view,
                                             .imageLayout = vk::ImageLayout::eColorAttachmentOptimal,
                                             .resolveMode = vk::ResolveModeFlagBits::eNone,
                                             .loadOp = vk::AttachmentLoadOp::eLoad,
                                             .storeOp = vk::AttachmentStoreOp::eStore};
    commandBuffer.beginRendering(renderingInfo(extent, target));
    return extent;
}

} // namespace

// Returns with rendering begun: the caller draws, then calls endRendering(). The transition takes
// imageIndex because it concerns that one swapchain image.
vk::Extent2D beginDrawingOverSwapchain(vk::CommandBuffer commandBuffer, vesk::rhi::Swapchain& swapchain,
                                       std::uint32_t imageIndex) {
    const vesk::rhi::ImageState colorTarget{.layout = vk::ImageLayout::eColorAttachmentOptimal,
                                            .access = vk::AccessFlagBits2::eColorAttachmentRead |
                                                      vk::AccessFlagBits2::eColorAttachmentWrite,
                                            .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput};
    recordBarriers(commandBuffer, swapchain.transition(imageIndex, colorTarget));
    return beginKeepingContents(commandBuffer, swapchain.getImageView(imageIndex), swapchain.getExtent());
}

vk::Extent2D beginDrawingOver(vk::CommandBuffer commandBuffer, vesk::rhi::Image& image) {
    // Has to come before rendering begins, since it may change the layout.
    image.require(commandBuffer, kColorBlend);
    return beginKeepingContents(commandBuffer, image.getView(), image.getExtent());
}

// The result only points at the attachments, so `colors` and `depth` have to stay alive until
// beginRendering() has read it. A null `depth` means no depth attachment.
vk::RenderingInfo renderingInfo(vk::Extent2D extent, vk::ArrayProxy<const vk::RenderingAttachmentInfo> colors,
                                const vk::RenderingAttachmentInfo* depth) {
    return {.renderArea = {.offset = {0, 0}, .extent = extent},
            .layerCount = 1,
            .viewMask = 0,
            .colorAttachmentCount = colors.size(),
            .pColorAttachments = colors.data(),
            .pDepthAttachment = depth};
}

} // namespace mirefell
