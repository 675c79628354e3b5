#pragma once
// Placeholder until the scene lands: the two operations the main loop uses.

#include <SDL3/SDL_events.h>

namespace vesk {

namespace rhi {
struct FrameInfo;
}

class Scene {
public:
    virtual ~Scene() = default;
    virtual void onEvent(const SDL_Event& /*event*/) {}
    virtual void onUpdate(float /*dt*/, const rhi::FrameInfo& /*frame*/) {}
};

} // namespace vesk
