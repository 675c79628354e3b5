/*
 * Checks the Vulkan context on the software device: its device and swapchain, the cycling of frame
 * slots, the tracking of image states, swapchain recreation, immediate submits and teardown.
 * Except for the teardown test, which makes its own context, the tests take theirs from
 * test::gpuContext(), so they make no assumption about the current slot and end each frame they
 * begin. clearOneFrame() is the smallest complete frame, and the tests use it both to advance the
 * slots and to show that the context still works.
 */
#include "rhi/VulkanContext.hpp"
#include "GpuContext.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using vesk::rhi::ImageState;

// vkCmdClearColorImage runs in the clear stage and writes with transfer access, so the barrier has
// to name this pair to cover the clear.
const ImageState kTransferDst{
    .layout = vk::ImageLayout::eTransferDstOptimal,
    .access = vk::AccessFlagBits2::eTransferWrite,
    .stage = vk::PipelineStageFlagBits2::eClear,
};
// Access and stage stay at their defaults, since presentation is not a pipeline stage that a
// barrier could wait for.
const ImageState kPresent{.layout = vk::ImageLayout::ePresentSrcKHR};

// The dependency info points at the barrier only for the duration of the call, so passing a
// temporary is fine.
void recordBarrier(vk::CommandBuffer commandBuffer, const vk::ImageMemoryBarrier2& barrier) {
    commandBuffer.pipelineBarrier2(
        vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &barrier});
}

// Begins a frame, clears the acquired image, brings it to the present layout and ends the frame.
vesk::rhi::FrameInfo clearOneFrame(vesk::rhi::VulkanContext& context) {
    auto frame = context.beginFrame();
    EXPECT_TRUE(frame.has_value()) << frame.error();
    auto* swapchain = context.getSwapchain();
    // transition() also updates the recorded state, so each barrier it returns must be recorded,
    // and in the same order, or the tracked layout and the real one drift apart.
    recordBarrier(frame->commandBuffer, swapchain->transition(frame->imageIndex, kTransferDst));
    vk::ClearColorValue colour{std::array{0.2f, 0.4f, 0.6f, 1.0f}};
    frame->commandBuffer.clearColorImage(swapchain->getImage(frame->imageIndex),
                                         vk::ImageLayout::eTransferDstOptimal, colour,
                                         vesk::rhi::kColourRange);
    recordBarrier(frame->commandBuffer, swapchain->transition(frame->imageIndex, kPresent));
    context.endFrame(*frame);
    // The command buffer has been handed over by now; callers use only the indices.
    return *frame;
}

TEST(VulkanContext, ComesUpOnTheSoftwareDevice) {
    const auto& context = test::gpuContext();
    auto device = context->getDevice();
    // Only the start is compared, because the driver appends further details to the name.
    EXPECT_TRUE(device->getName().starts_with("llvmpipe")) << device->getName();
    EXPECT_NE(device->getAllocator(), nullptr);
    EXPECT_TRUE(device->getQueueFamilyProperties().queueFamilyProperties.queueFlags &
                vk::QueueFlagBits::eGraphics);
    // Compares addresses: the device must refer to the context's own extension object, not to a
    // copy.
    EXPECT_EQ(device->getExtensions(), &context->getExtensions());

    std::vector<std::string> active(device->getExtensions()->getActiveNames().begin(),
                                    device->getExtensions()->getActiveNames().end());
    EXPECT_EQ(active, (std::vector<std::string>{"VK_KHR_swapchain", "VK_KHR_deferred_host_operations",
                                                "VK_EXT_mesh_shader"}));
}

TEST(VulkanContext, SwapchainAndFrameSlotsFollowTheRealImageCount) {
    const auto& context = test::gpuContext();
    auto* swapchain = context->getSwapchain();
    EXPECT_GE(swapchain->getImageCount(), 2u);
    // The driver may create more images than requested, so the slot count is compared with the
    // actual number and not with a constant.
    EXPECT_EQ(context->getFrameCount(), swapchain->getImageCount());
    EXPECT_EQ(swapchain->getExtent(), (vk::Extent2D{test::kHeadlessWidth, test::kHeadlessHeight}));
    for (std::uint32_t i = 0; i < swapchain->getImageCount(); ++i) {
        EXPECT_TRUE(swapchain->getImageView(i));
    }
}

TEST(VulkanContext, FramesCycleThroughEverySlot) {
    const auto& context = test::gpuContext();
    std::uint32_t slots = context->getFrameCount();
    // Earlier frames may have left the context at any slot, so the first frame sets the starting
    // point.
    std::uint32_t first = clearOneFrame(*context).frameIndex;
    // Two full laps. With three slots and a first index of 1, the expected indices are 2, 0, 1, 2,
    // 0, 1.
    for (std::uint32_t i = 1; i <= 2 * slots; ++i) {
        auto frame = clearOneFrame(*context);
        EXPECT_EQ(frame.frameIndex, (first + i) % slots);
        // The acquired image need not have the same index as the slot, so only its range is
        // checked.
        EXPECT_LT(frame.imageIndex, context->getSwapchain()->getImageCount());
        EXPECT_EQ(context->getSwapchain()->getImageState(frame.imageIndex).layout,
                  vk::ImageLayout::ePresentSrcKHR);
    }
}

TEST(VulkanContext, TransitionStartsFromTheRecordedState) {
    const auto& context = test::gpuContext();
    auto frame = context->beginFrame();
    ASSERT_TRUE(frame.has_value());
    auto* swapchain = context->getSwapchain();
    // Copied before the transition, which overwrites the recorded state.
    ImageState before = swapchain->getImageState(frame->imageIndex);

    auto barrier = swapchain->transition(frame->imageIndex, kTransferDst);
    EXPECT_EQ(barrier.oldLayout, before.layout);
    EXPECT_EQ(barrier.srcAccessMask, before.access);
    EXPECT_EQ(barrier.srcStageMask, before.stage);
    EXPECT_EQ(barrier.newLayout, kTransferDst.layout);
    // Equal queue families mean that the barrier transfers no ownership.
    EXPECT_EQ(barrier.srcQueueFamilyIndex, barrier.dstQueueFamilyIndex);
    EXPECT_EQ(barrier.image, swapchain->getImage(frame->imageIndex));
    recordBarrier(frame->commandBuffer, barrier);

    // The second barrier must start where the first one ended, at the clear.
    auto present = swapchain->transition(frame->imageIndex, kPresent);
    EXPECT_EQ(present.oldLayout, vk::ImageLayout::eTransferDstOptimal);
    EXPECT_EQ(present.srcStageMask, vk::PipelineStageFlagBits2::eClear);
    recordBarrier(frame->commandBuffer, present);
    context->endFrame(*frame);
}

TEST(VulkanContext, RecreatedSwapchainStartsUndefinedAndKeepsWorking) {
    const auto& context = test::gpuContext();
    clearOneFrame(*context);
    vk::SwapchainKHR before = context->getSwapchain()->getHandle();

    context->recreateSwapchain();

    auto* swapchain = context->getSwapchain();
    EXPECT_NE(swapchain->getHandle(), before);
    for (std::uint32_t i = 0; i < swapchain->getImageCount(); ++i) {
        // New images have no contents or layout yet. A state kept from the old swapchain would
        // make the first barrier name a layout the image was never in.
        EXPECT_EQ(swapchain->getImageState(i).layout, vk::ImageLayout::eUndefined);
    }
    clearOneFrame(*context);
}

TEST(VulkanContext, ImmediateSubmitHasFinishedWhenItReturns) {
    const auto& context = test::gpuContext();
    auto device = context->getDevice();
    vk::Device handle = device->getHandle();
    vk::Event event = handle.createEvent({});
    context->immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
        commandBuffer.setEvent2(event, vk::DependencyInfo{});
    });
    // Polled once without waiting, so the event reads as set only if the device has already
    // executed the commands.
    EXPECT_EQ(handle.getEventStatus(event), vk::Result::eEventSet);
    handle.destroyEvent(event);
}

TEST(VulkanContext, OwnContextTearsDownCleanly) {
    auto context = test::makeGpuContext();
    clearOneFrame(*context);
    // This extra reference keeps the device alive through the reset below.
    auto device = context->getDevice();
    context.reset();
    // The device may outlive its context; it still works until its last owner lets go.
    EXPECT_NO_THROW(device->getHandle().waitIdle());
}

} // namespace
