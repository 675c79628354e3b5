#pragma once

#include <SDL3/SDL_events.h>
#include <vulkan/vulkan.hpp>

#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace vesk {

namespace rhi {
class VulkanContext;
class Device;
struct FrameInfo;
} // namespace rhi
namespace wsi {
class SDLWindow;
}
namespace ui {
class ImGuiSdlPlatform;
class ImGuiRenderer;
} // namespace ui

// Dear ImGui for the application: context, our SDL3 platform glue, our renderer of its draw data
// (dynamic rendering into the swapchain format), font and scaled style.
class ImGuiPass {
public:
    struct CreateInfo {
        std::shared_ptr<wsi::SDLWindow> window;
        rhi::VulkanContext* context = nullptr;
    };

    static std::expected<std::unique_ptr<ImGuiPass>, std::string> create(const CreateInfo& info);
    // Waits for the device to be idle, then shuts the renderer, the platform glue and ImGui down.
    ~ImGuiPass();
    ImGuiPass(const ImGuiPass&) = delete;
    ImGuiPass& operator=(const ImGuiPass&) = delete;

    void processEvent(const SDL_Event& event);
    // ImGui wants the mouse: the pointer is over one of its windows or drags a widget.
    bool wantsMouse() const;
    // Runs one ImGui frame with `overlay` building the windows, and records the result into the
    // frame's command buffer over the acquired swapchain image. An empty overlay records nothing.
    void drawOverlay(const rhi::FrameInfo& frame, const std::function<void()>& overlay);

private:
    ImGuiPass(std::shared_ptr<wsi::SDLWindow> window, rhi::VulkanContext* context);
    std::expected<void, std::string> initImGui();

    bool mImGuiCreated = false;
    std::unique_ptr<ui::ImGuiSdlPlatform> mPlatform;
    std::unique_ptr<ui::ImGuiRenderer> mRenderer;
    std::shared_ptr<wsi::SDLWindow> mWindow;
    rhi::VulkanContext* mContext;
    std::shared_ptr<rhi::Device> mDevice;
};

} // namespace vesk
