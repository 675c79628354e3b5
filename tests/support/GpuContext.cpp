#include "GpuContext.hpp"

#include "HeadlessWindow.hpp"
#include "render/DeviceExtensions.hpp"
#include "scene/Material.hpp"

#include <SDL3/SDL.h>
#include <gtest/gtest.h>

namespace test {

namespace {

// The game empties the process-wide texture cache when its dungeon goes; a test process has no dungeon,
// so the cache would keep the last test's images, sampler and device to the end and never destroy them
// (under the validation layer, LeakSanitizer then finds their driver memory unreferenced). Every binary
// that makes a GPU context links this file, so each empties the cache once its tests have run.
class SharedTextureRelease : public testing::Environment {
public:
    void TearDown() override { vesk::Material::releaseSharedResources(); }
};

[[maybe_unused]] testing::Environment* const gSharedTextureRelease =
    testing::AddGlobalTestEnvironment(new SharedTextureRelease());

} // namespace

std::shared_ptr<vesk::rhi::VulkanContext> makeGpuContext(int width, int height) {
    return makeGpuContext(std::make_shared<HeadlessWindow>(width, height));
}

std::shared_ptr<vesk::rhi::VulkanContext> makeGpuContext(std::shared_ptr<vesk::rhi::IWindow> window) {
    return vesk::rhi::VulkanContext::create(std::move(window), mirefell::requestDeviceExtensions);
}

const std::shared_ptr<vesk::rhi::VulkanContext>& gpuContext() {
    // Never destroyed: tearing Vulkan down during static destruction races the driver's own
    // clean-up, and the process is about to end anyway.
    static auto* context = new std::shared_ptr<vesk::rhi::VulkanContext>(makeGpuContext());
    return *context;
}

std::shared_ptr<vesk::rhi::Device> gpuDevice() {
    return gpuContext()->getDevice();
}

std::unique_ptr<vesk::Application> makeOffscreenApplication(int width, int height, const char* title) {
    SDL_SetHint(SDL_HINT_VIDEO_DRIVER, "offscreen");
    return std::make_unique<vesk::Application>(
        vesk::ApplicationSpecification{.width = width,
                                       .height = height,
                                       .fullscreen = false,
                                       .title = title,
                                       .extensions = mirefell::requestDeviceExtensions});
}

} // namespace test
