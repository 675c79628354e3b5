#pragma once

#include <SDL3/SDL_events.h>

namespace vesk {

namespace rhi {
struct FrameInfo;
}

// A slice of the frame: the game, the UI overlay, the debug view. Updated and rendered in insertion order,
// offered events in reverse order.
class ILayer {
public:
    virtual ~ILayer() = default;
    virtual void onEvent(const SDL_Event& event) = 0;
    // `frame` is the slot this frame records into: a layer whose update fills per-slot uniforms (the
    // game's camera) writes that slot's.
    virtual void onUpdate(float dt, const rhi::FrameInfo& frame) = 0;
    virtual void onRender(const rhi::FrameInfo& frame) = 0;
    // The debug view's panels: called only while that view is open.
    virtual void onImGui() = 0;
    // The layer's own ImGui windows, which belong to the game rather than the debug view (a menu):
    // called every frame. A frame in which no layer opens a window draws nothing over the picture.
    virtual void onOverlay() {}
};

} // namespace vesk
