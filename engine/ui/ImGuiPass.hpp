#pragma once
// Placeholder until the ImGui pass lands: accepts events, never wants input, draws nothing.

#include <SDL3/SDL_events.h>

#include <expected>
#include <functional>
#include <memory>
#include <string>

namespace vesk {

namespace rhi {
class VulkanContext;
struct FrameInfo;
} // namespace rhi
namespace wsi {
class SDLWindow;
}

class ImGuiPass {
public:
    struct CreateInfo {
        std::shared_ptr<wsi::SDLWindow> window;
        rhi::VulkanContext* context = nullptr;
    };

    static std::expected<std::unique_ptr<ImGuiPass>, std::string> create(const CreateInfo& /*info*/) {
        return std::make_unique<ImGuiPass>();
    }
    void processEvent(const SDL_Event& /*event*/) {}
    bool wantsInput() const { return false; }
    void drawOverlay(const rhi::FrameInfo& /*frame*/, const std::function<void()>& /*overlay*/) {}
};

} // namespace vesk
