#pragma once

#include <glm/glm.hpp>

namespace mirefell {

// When the player's feet land: one step for every stride of ground the body really covered (measured
// from where the character controller left it, so walking into a wall makes no steps). Vertical motion
// (falling, stepping up) does not count, nor does a jump of the body that no walk could make (a new
// game placing the player).
class FootstepCadence {
public:
    static constexpr float kStride = 2.0f;    // at the walking speed of 7, three and a half steps a second
    static constexpr float kFirstStep = 0.5f; // a start from standing is heard at once, not a stride later
    static constexpr float kTeleport = 2.0f;  // more than this in one update was no walk

    // Feeds one update's body position; true when a footstep falls in it.
    bool advance(const glm::vec3& position);

    // How far through the current step the body is, 0 to 1: 0 just after a footfall, 1 at the next.
    // The head bob follows it, so the eye dips exactly when a footstep is heard.
    float stridePhase() const { return 1.0f - mToNextStep / kStride; }
    // Footfalls so far; its parity tells the left foot from the right.
    unsigned stepsTaken() const { return mSteps; }
    // The last update moved the body along the ground.
    bool isWalking() const { return mWalking; }

private:
    bool mHasPosition = false;
    bool mWalking = false;
    unsigned mSteps = 0;
    glm::vec3 mLast{0.0f};
    float mToNextStep = kFirstStep;
};

} // namespace mirefell
