// The engine on its error paths with a real device: refused images, a recording that throws, a device
// that is lost at teardown, and two devices alive in one process.
#include "DispatchHook.hpp"
#include "GpuContext.hpp"
#include "LogCapture.hpp"
#include "RenderHarness.hpp"

#include "app/Application.hpp"
#include "render/DeviceExtensions.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/Image.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Material.hpp"

#include <SDL3/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace mirefell {

namespace {

using vesk::rhi::Image;
using vesk::rhi::ImageCreateInfo;
using vesk::test::Dispatcher;
using vesk::test::DispatchHook;

struct ZeroSizeCase {
    const char* name;
    std::uint32_t width;
    std::uint32_t height;
    bool mipmapped;
};

class ZeroSizedImage : public testing::TestWithParam<ZeroSizeCase> {};

// The mip chain of an empty image would be log2(0) levels; Vulkan has no empty images at all.
TEST_P(ZeroSizedImage, IsRefusedWithAnErrorText) {
    const auto& param = GetParam();
    auto image = Image::create(ImageCreateInfo{.width = param.width,
                                               .height = param.height,
                                               .usage = vk::ImageUsageFlagBits::eSampled,
                                               .format = vk::Format::eR8G8B8A8Unorm,
                                               .mipmapped = param.mipmapped,
                                               .name = "GBuffer",
                                               .device = test::gpuDevice()});
    ASSERT_FALSE(image.has_value()) << param.width << " x " << param.height;
    EXPECT_EQ(image.error(),
              fmt::format("Image GBuffer has a zero size ({} x {})", param.width, param.height));
}

INSTANTIATE_TEST_SUITE_P(Sizes, ZeroSizedImage,
                         testing::Values(ZeroSizeCase{"BothZeroMipmapped", 0, 0, true},
                                         ZeroSizeCase{"WidthZero", 0, 64, false},
                                         ZeroSizeCase{"HeightZeroMipmapped", 64, 0, true}),
                         [](const testing::TestParamInfo<ZeroSizeCase>& info) {
                             return std::string(info.param.name);
                         });

// Counts the command buffers freed through the dispatcher, passing each call on.
PFN_vkFreeCommandBuffers gRealFree = nullptr;
int gFreedBuffers = 0;

void VKAPI_CALL countingFree(VkDevice device, VkCommandPool pool, std::uint32_t count,
                             const VkCommandBuffer* buffers) {
    gFreedBuffers += static_cast<int>(count);
    gRealFree(device, pool, count, buffers);
}

TEST(ImmediateSubmit, FreesItsCommandBufferWhenRecordingThrows) {
    auto context = test::gpuContext();
    DispatchHook hook(&Dispatcher::vkFreeCommandBuffers, &countingFree);
    gRealFree = hook.original();
    gFreedBuffers = 0;

    vk::CommandBuffer recorded;
    EXPECT_THROW(context->immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
        recorded = commandBuffer;
        throw std::runtime_error("upload failed");
    }),
                 std::runtime_error);
    EXPECT_TRUE(recorded);
    EXPECT_EQ(gFreedBuffers, 1);

    // The context is still usable afterwards.
    bool ran = false;
    context->immediateSubmit([&](const vk::CommandBuffer&) { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(gFreedBuffers, 2);
}

VkResult VKAPI_CALL lostDeviceWait(VkDevice) {
    return VK_ERROR_DEVICE_LOST;
}

// Every wait for the device fails as it does after a GPU reset. Tearing things down must log each failed
// wait and go on: a destructor that throws ends the process (std::terminate).
TEST(LostDevice, TeardownLogsTheFailedWaitsInsteadOfTerminating) {
    auto context = test::makeGpuContext();
    auto descriptor = vesk::rhi::Descriptor::create({
        .bindings = {{.binding = 0,
                      .descriptorType = vk::DescriptorType::eUniformBuffer,
                      .descriptorCount = 1,
                      .stageFlags = vk::ShaderStageFlagBits::eVertex}},
        .setCount = 1,
        .name = "Camera",
        .device = context->getDevice(),
    });
    ASSERT_TRUE(descriptor.has_value()) << descriptor.error();

    LogCapture log;
    {
        DispatchHook hook(&Dispatcher::vkDeviceWaitIdle, &lostDeviceWait);
        descriptor->reset();
        context.reset();
    }
    EXPECT_NE(log.text().find("error: Destroying descriptor Camera without waiting: "), std::string::npos)
        << log.text();
    EXPECT_NE(log.text().find("error: Destroying frame synchronisation without waiting: "), std::string::npos)
        << log.text();
    EXPECT_NE(log.text().find("error: Destroying the device without waiting: "), std::string::npos)
        << log.text();
}

// The same for a whole application: the ImGui pass, the frame synchronisation and the device all wait
// on their way out.
TEST(LostDevice, ApplicationTearsDownWithoutTerminating) {
    auto app = test::makeOffscreenApplication(160, 120);
    LogCapture log;
    {
        DispatchHook hook(&Dispatcher::vkDeviceWaitIdle, &lostDeviceWait);
        app.reset();
    }
    SDL_ResetHint(SDL_HINT_VIDEO_DRIVER);
    EXPECT_NE(log.text().find("error: Destroying the ImGui pass without waiting: "), std::string::npos)
        << log.text();
    EXPECT_NE(log.text().find("error: Destroying the device without waiting: "), std::string::npos)
        << log.text();
}

// The process-wide texture cache still holds the textures of a device made earlier (the GPU tests
// bring up several) when a device under the validation layer arrives and the cache starts over. Those
// textures must be destroyed through their own device, not the layers of the newest one.
TEST(DevicesSideBySide, ResourcesOfAnEarlierDeviceAreDestroyedThroughTheirOwnDevice) {
    unsetenv("VK_INSTANCE_LAYERS");
    auto plain = test::makeGpuContext();
    auto plainMaterial = std::make_shared<vesk::Material>(glm::vec3(1.0f), glm::vec4(0.5f), "", "", plain);
    plainMaterial->loadTextures();
    auto plainImage = Image::create(ImageCreateInfo{.width = 8,
                                                    .height = 8,
                                                    .usage = vk::ImageUsageFlagBits::eSampled,
                                                    .format = vk::Format::eR8G8B8A8Unorm,
                                                    .name = "Plain",
                                                    .device = plain->getDevice()});
    ASSERT_TRUE(plainImage.has_value()) << plainImage.error();

    test::requestValidationLayer();
    auto checked = test::makeGpuContext(64, 64);
    {
        test::ValidationCounter validation(*checked);
        auto checkedMaterial =
            std::make_shared<vesk::Material>(glm::vec3(1.0f), glm::vec4(0.5f), "", "", checked);
        checkedMaterial->loadTextures();
        EXPECT_EQ(vesk::Material::defaultTexture(vesk::TextureImageType::Diffuse)->getName(),
                  "DefaultTexture");

        plainImage->reset();
        plainMaterial.reset();
        plain.reset();
        EXPECT_EQ(validation.reports(), 0) << validation.firstReport();
        checkedMaterial.reset();
        vesk::Material::releaseSharedResources();
    }
    unsetenv("VK_INSTANCE_LAYERS");
}

} // namespace

} // namespace mirefell
