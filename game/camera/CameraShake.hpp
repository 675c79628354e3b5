#pragma once

#include <glm/glm.hpp>

#include <array>

namespace mirefell {

// One kick of the view: how far it turns, how soon it has died away, how fast it trembles.
struct ShakeKick {
    float degrees = 0.0f;   // the largest turn of the view
    float duration = 0.0f;  // seconds until it is gone
    float frequency = 0.0f; // trembles a second; 0 is a single nod
};

// The player's blow lands: a short nod down, felt more than seen.
inline constexpr ShakeKick kBlowPunch{.degrees = 1.2f, .duration = 0.15f, .frequency = 0.0f};
// The player is hit: a stronger tremble. Both are gone within a quarter of a second, as the
// game-feel studies advise, so that a flurry of blows does not blur the view.
inline constexpr ShakeKick kHitShake{.degrees = 2.5f, .duration = 0.25f, .frequency = 22.0f};

// The view's turn (x pitch, y yaw, degrees) `age` seconds into `kick`, times `scale` (the
// screen_shake setting as a fraction, 0 to 1). Exactly zero before the kick, from its duration on,
// and at a scale of 0.
glm::vec2 shakeOffset(const ShakeKick& kick, float age, float scale);

// The kicks running on the first-person view. A new kick of a kind restarts that kind; the punch and
// the hit shake add up.
class CameraShake {
public:
    enum class Kind { Punch, Hit };

    // The screen_shake setting, 0 to 1.
    void setScale(float scale);
    float getScale() const { return mScale; }
    void kick(Kind kind);
    void advance(float dt);
    // Pitch and yaw offsets in degrees for this moment.
    glm::vec2 offset() const;

private:
    struct Running {
        ShakeKick kick;
        float age = -1.0f; // below 0: not running
    };
    std::array<Running, 2> mRunning{Running{kBlowPunch}, Running{kHitShake}};
    float mScale = 1.0f;
};

} // namespace mirefell
