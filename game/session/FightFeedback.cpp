#include "session/FightFeedback.hpp"

#include "camera/FirstPersonCamera.hpp"

#include <spdlog/spdlog.h>

namespace mirefell {

void FightFeedback::react(const GameEvents& events, FirstPersonCamera* camera) const {
    for (const GameEvent& event : events) {
        if (const auto* blow = std::get_if<BlowLanded>(&event)) {
            // One line a landed blow: scripts that want the moment of a hit (the README's fight picture)
            // wait for it.
            spdlog::info("Blow landed at ({:.2f}, {:.2f}, {:.2f})", blow->point.x, blow->point.y,
                         blow->point.z);
            if (camera != nullptr) {
                camera->punch();
            }
        } else if (std::holds_alternative<PlayerHurt>(event) && camera != nullptr) {
            camera->shake();
        }
    }
}

void FightFeedback::spark(const GameEvents& events, const glm::vec3& back, float dt) {
    for (const GameEvent& event : events) {
        if (const auto* blow = std::get_if<BlowLanded>(&event)) {
            mSparks.burst(blow->point, back);
        }
    }
    mSparks.advance(dt);
}

} // namespace mirefell
