#pragma once

#include <glm/glm.hpp>

namespace mirefell {

// The tint the HUD lays over the screen's edge: its colour and how strongly it covers the edge (0 none).
struct VignetteTint {
    glm::vec3 color{0.0f};
    float strength = 0.0f;
    // How far the tint leans to one side: below 0 the left edge is the stronger, above 0 the right
    // (at most kBlowLean either way); 0 both alike.
    float side = 0.0f;
};

// The vignette fades and pulses after each of these; tuned by eye at 1280 x 720.
inline constexpr float kDamageFade = 0.4f;     // seconds for the red of a hit to fade
inline constexpr float kHealFade = 0.5f;       // seconds for the glow of healing to fade
inline constexpr float kLowHealth = 0.25f;     // below this share of health the edge pulses
inline constexpr float kLowHealthPulse = 0.8f; // pulses a second, a slow heartbeat
inline constexpr glm::vec3 kDamageColor{0.75f, 0.02f, 0.02f};
inline constexpr glm::vec3 kHealColor{0.35f, 0.95f, 0.55f};
// The red of a hit leans this far towards the side the blow came from: a player who cannot hear where
// the enemy struck from still sees it.
inline constexpr float kBlowLean = 0.8f;

// The tint `damageAge` seconds after the last hit and `healAge` after the last healing (below 0: none
// yet), at `health` (0 to 1) and `time` seconds into the game (the pulse's clock); `damageSide` is where
// the last blow came from (see blowSide).
VignetteTint vignetteTint(float damageAge, float healAge, float health, float time, float damageSide = 0.0f);

// Where a blow struck from `from` lies for a viewer at `eye` whose view's right is `right`: -1 straight
// to the left, 1 straight to the right, 0 ahead, behind or on top (heights do not count).
float blowSide(const glm::vec3& from, const glm::vec3& eye, const glm::vec3& right);

// Follows the published health from one update to the next: a drop is a hit, a rise is healing.
class HudVignette {
public:
    // One update at `health`; `ended` (the game lost or won) clears every tint for the end screen. A
    // drop in health is a hit from `blowSide` (see blowSide), if the side is known.
    void update(float health, bool ended, float dt, float blowSide = 0.0f);
    VignetteTint tint() const;

private:
    float mLastHealth = 1.0f;
    bool mKnown = false;
    bool mEnded = false;
    float mDamageAge = -1.0f;
    float mHealAge = -1.0f;
    float mDamageSide = 0.0f;
    float mTime = 0.0f;
};

} // namespace mirefell
