/*
 * Checks the Vulkan feature structures that DeviceFeatures fills in, and the pNext links that join
 * them into one chain. The constructor's argument says whether host image copy is supported, and
 * it decides that one feature. The links point at members of the same object, so the tests compare
 * addresses within a single live instance.
 */
#include "rhi/DeviceFeatures.hpp"

#include <gtest/gtest.h>

namespace {

TEST(DeviceFeatures, ChainRunsFromVulkan14DownTo11) {
    vesk::rhi::DeviceFeatures features(false);
    EXPECT_EQ(features.chain(), &features.vulkan14);
    EXPECT_EQ(features.vulkan14.pNext, &features.vulkan13);
    EXPECT_EQ(features.vulkan13.pNext, &features.vulkan12);
    EXPECT_EQ(features.vulkan12.pNext, &features.vulkan11);
    EXPECT_EQ(features.vulkan11.pNext, nullptr);
}

// Whole structures are compared, so a feature switched on without being listed here fails the test
// just as a missing one does.
TEST(DeviceFeatures, EnablesExactlyTheListedFeatures) {
    vesk::rhi::DeviceFeatures features(false);
    vk::PhysicalDeviceFeatures core{
        .geometryShader = vk::True,
        .tessellationShader = vk::True,
        .sampleRateShading = vk::True,
        .multiDrawIndirect = vk::True,
        .drawIndirectFirstInstance = vk::True,
        .fillModeNonSolid = vk::True,
        .samplerAnisotropy = vk::True,
        .shaderInt64 = vk::True,
    };
    EXPECT_EQ(features.core, core);
    EXPECT_EQ(features.vulkan11, vk::PhysicalDeviceVulkan11Features{});

    vk::PhysicalDeviceVulkan12Features v12{.drawIndirectCount = vk::True,
                                           .shaderInt8 = vk::True,
                                           .descriptorIndexing = vk::True,
                                           .scalarBlockLayout = vk::True,
                                           .hostQueryReset = vk::True,
                                           .timelineSemaphore = vk::True,
                                           .bufferDeviceAddress = vk::True};
    // Equality covers pNext too, so the expected structure borrows the real link; the chain itself
    // has its own test.
    v12.pNext = features.vulkan12.pNext;
    EXPECT_EQ(features.vulkan12, v12);

    vk::PhysicalDeviceVulkan13Features v13{.inlineUniformBlock = vk::True,
                                           .synchronization2 = vk::True,
                                           .dynamicRendering = vk::True,
                                           .maintenance4 = vk::True};
    v13.pNext = features.vulkan13.pNext;
    EXPECT_EQ(features.vulkan13, v13);

    // hostImageCopy is left out because this object was built with false.
    vk::PhysicalDeviceVulkan14Features v14{.maintenance5 = vk::True, .maintenance6 = vk::True};
    v14.pNext = features.vulkan14.pNext;
    EXPECT_EQ(features.vulkan14, v14);
}

TEST(DeviceFeatures, HostImageCopyFollowsSupport) {
    EXPECT_FALSE(vesk::rhi::DeviceFeatures(false).vulkan14.hostImageCopy);
    EXPECT_TRUE(vesk::rhi::DeviceFeatures(true).vulkan14.hostImageCopy);
}

} // namespace
