#pragma once
// Placeholder until the debug view lands.

#include "app/ILayer.hpp"

namespace vesk {

class DebugLayer : public ILayer {
public:
    void onEvent(const SDL_Event& /*event*/) override {}
    void onUpdate(float /*dt*/) override {}
    void onRender(const rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}
    bool isEnabled() const { return false; }
};

} // namespace vesk
