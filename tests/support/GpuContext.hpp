#pragma once

#include "app/Application.hpp"
#include "rhi/VulkanContext.hpp"
#include "wsi/IWindow.hpp"

#include <memory>

namespace test {

// Size of the headless swapchain that GPU tests render to.
inline constexpr int kHeadlessWidth = 64;
inline constexpr int kHeadlessHeight = 64;

// The process-wide Vulkan context for GPU tests: created on first use on a headless window with
// the game's device extensions, and kept until the process ends.
const std::shared_ptr<vesk::rhi::VulkanContext>& gpuContext();

// Shorthand for gpuContext()->getDevice().
std::shared_ptr<vesk::rhi::Device> gpuDevice();

// A fresh context of its own on a headless window of the given size, with the game's device extensions:
// for a suite that renders at its own size, or a test that takes a context apart.
std::shared_ptr<vesk::rhi::VulkanContext> makeGpuContext(int width = kHeadlessWidth,
                                                         int height = kHeadlessHeight);
// The same on a window the test keeps, to change its size under the context.
std::shared_ptr<vesk::rhi::VulkanContext> makeGpuContext(std::shared_ptr<vesk::rhi::IWindow> window);

// A whole Application on SDL's offscreen video driver with the game's device extensions: a real
// window, swapchain and event loop without a display.
std::unique_ptr<vesk::Application> makeOffscreenApplication(int width, int height,
                                                            const char* title = "Mirefell test");

} // namespace test
