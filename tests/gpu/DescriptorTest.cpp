/*
 * Builds descriptors from a list of bindings and a set count on the test device, then checks the
 * layout, the sets and the reported error. create gives back either an object or an error text, so
 * the success cases assert has_value before they dereference the result. The one failing case
 * reads the text instead.
 */
#include "rhi/Descriptor.hpp"
#include "GpuContext.hpp"

#include <gtest/gtest.h>

namespace {

using T = vk::DescriptorType;
using S = vk::ShaderStageFlagBits;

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
    // Binding 2 is an array of two samplers but still one entry, so the list has 3 entries
    // although each set holds 1 + 1 + 2 = 4 descriptors.
    EXPECT_EQ((*descriptor)->getBindings().size(), 3u);
}

TEST(Descriptor, NamedObjectsWithDebugNamesOn) {
    auto device = test::gpuDevice();
    device->setDebugNamesEnabled(true);
    auto descriptor = vesk::rhi::Descriptor::create({
        .bindings = {{.binding = 0,
                      .descriptorType = T::eUniformBuffer,
                      .descriptorCount = 2,
                      .stageFlags = S::eVertex}},
        .setCount = 3,
        .name = "Lights",
        .device = device,
    });
    // Names are switched off again before the assertion, because a failing ASSERT leaves the test
    // at once and the flag would stay set on the device.
    device->setDebugNamesEnabled(false);
    ASSERT_TRUE(descriptor.has_value()) << descriptor.error();
    EXPECT_EQ((*descriptor)->getSetCount(), 3u);
}

TEST(Descriptor, ZeroSetsIsAnError) {
    auto descriptor =
        vesk::rhi::Descriptor::create({.setCount = 0, .name = "Empty", .device = test::gpuDevice()});
    ASSERT_FALSE(descriptor.has_value());
    EXPECT_EQ(descriptor.error(), "Failed to create Descriptor Empty: set count 0");
}

} // namespace
