#pragma once

#include <glm/glm.hpp>

namespace mirefell {

// The tint the HUD lays over the screen's edge: its colour and how strongly it covers the edge (0 none).
struct VignetteTint {
    glm::vec3 color{0.0f};
    float strength = 0.0f;
};

// The vignette fades and pulses after each of these; tuned by eye at 1280 x 720.
inline constexpr float kDamageFade = 0.4f;     // seconds for the red of a hit to fade
inline constexpr float kHealFade = 0.5f;       // seconds for the glow of healing to fade
inline constexpr float kLowHealth = 0.25f;     // below this share of health the edge pulses
inline constexpr float kLowHealthPulse = 0.8f; // pulses a second, a slow heartbeat
inline constexpr glm::vec3 kDamageColor{0.75f, 0.02f, 0.02f};
inline constexpr glm::vec3 kHealColor{0.35f, 0.95f, 0.55f};

// The tint `damageAge` seconds after the last hit and `healAge` after the last healing (below 0: none
// yet), at `health` (0 to 1) and `time` seconds into the game (the pulse's clock).
VignetteTint vignetteTint(float damageAge, float healAge, float health, float time);

// Follows the published health from one update to the next: a drop is a hit, a rise is healing.
class HudVignette {
public:
    // One update at `health`; `ended` (the game lost or won) clears every tint for the end screen.
    void update(float health, bool ended, float dt);
    VignetteTint tint() const;

private:
    float mLastHealth = 1.0f;
    bool mKnown = false;
    bool mEnded = false;
    float mDamageAge = -1.0f;
    float mHealAge = -1.0f;
    float mTime = 0.0f;
};

} // namespace mirefell
