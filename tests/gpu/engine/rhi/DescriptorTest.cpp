/*
 * Creates descriptors, each a pool, a layout and a number of sets built from one list of bindings,
 * and checks what they hand out. One test records the debug names sent to Vulkan to see the parts
 * that have no getter. A set count of zero must come back as an error value.
 */
#include "rhi/Descriptor.hpp"
#include "GpuContext.hpp"
#include "VulkanCallLog.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using T = vk::DescriptorType;
using S = vk::ShaderStageFlagBits;

// Descriptor counts apply per set: two sets with these bindings need four uniform buffers and four
// image samplers from the pool.
TEST(Descriptor, AllocatesOneSetPerRequestedCount) {
    auto descriptor = vesk::rhi::Descriptor::create({
        .bindings = {{.binding = 0,
                      .descriptorType = T::eUniformBuffer,
                      .descriptorCount = 1,
                      .stageFlags = S::eVertex},
                     {.binding = 1,
                      .descriptorType = T::eUniformBuffer,
                      .descriptorCount = 1,
                      .stageFlags = S::eFragment},
                     {.binding = 2,
                      .descriptorType = T::eCombinedImageSampler,
                      .descriptorCount = 2,
                      .stageFlags = S::eFragment}},
        .setCount = 2,
        .name = "Scene",
        .device = test::gpuDevice(),
    });
    ASSERT_TRUE(descriptor.has_value()) << descriptor.error();
    EXPECT_EQ((*descriptor)->getSetCount(), 2u);
    EXPECT_TRUE((*descriptor)->getLayout());
    EXPECT_TRUE((*descriptor)->getSet(0));
    EXPECT_TRUE((*descriptor)->getSet(1));
    EXPECT_NE((*descriptor)->getSet(0), (*descriptor)->getSet(1));
    // Bindings are counted here, not descriptors: the sampler pair at binding 2 is one entry.
    EXPECT_EQ((*descriptor)->getBindings().size(), 3u);
}

TEST(Descriptor, NamesPoolLayoutAndEachSetWhileDebugNamesAreOn) {
    auto device = test::gpuDevice();
    test::VulkanCallLog calls;
    device->setDebugNamesEnabled(true);
    const std::vector<vk::DescriptorSetLayoutBinding> bindings{
        {.binding = 0, .descriptorType = T::eUniformBuffer, .descriptorCount = 2, .stageFlags = S::eVertex}};
    auto descriptor = vesk::rhi::Descriptor::create(
        {.bindings = bindings, .setCount = 3, .name = "Lights", .device = device});
    // Switched off before the assertion, which would otherwise leave the test early with names
    // still on for the device.
    device->setDebugNamesEnabled(false);
    ASSERT_TRUE(descriptor.has_value()) << descriptor.error();
    EXPECT_EQ(calls.nameOf((*descriptor)->getLayout()), "Lights-Layout");
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(calls.nameOf((*descriptor)->getSet(i)), "Lights-Set#" + std::to_string(i));
    }
    // The fifth name is the pool's, which the descriptor keeps to itself.
    ASSERT_EQ(calls.names().size(), 5u);
    // One pool, one layout and three sets make five names. The pool has to be named first for
    // front() to find it.
    EXPECT_EQ(calls.names().front().type, vk::ObjectType::eDescriptorPool);
    EXPECT_EQ(calls.names().front().name, "Lights-Pool");

    auto quiet = vesk::rhi::Descriptor::create(
        {.bindings = bindings, .setCount = 1, .name = "Quiet", .device = device});
    ASSERT_TRUE(quiet.has_value()) << quiet.error();
    // Still five: creating the quiet descriptor sent no name for its pool, layout or set.
    EXPECT_EQ(calls.names().size(), 5u);
}

TEST(Descriptor, ZeroSetsIsAnError) {
    auto descriptor =
        vesk::rhi::Descriptor::create({.setCount = 0, .name = "Empty", .device = test::gpuDevice()});
    ASSERT_FALSE(descriptor.has_value());
    EXPECT_EQ(descriptor.error(), "Failed to create Descriptor Empty: set count 0");
}

} // namespace
