#pragma once

#include "actors/HitStop.hpp"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace mirefell {

// Pose of the box swept along the blade.
struct BladePose {
    glm::vec3 center{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// Sweeps the blade box from one pose to the next and returns the owners of the hurtboxes it crossed.
using BladeSweep = std::function<std::vector<void*>(const BladePose& from, const BladePose& to)>;

// The sword's resting turn relative to the player: 20 degrees about (-cos 35, 0, -sin 35).
glm::quat swordRestRotation();

// Rises from 0 to the peak at mid-swing (t = 0.5) and falls back to 0 at t = 1.
float swingAngleDegrees(float t, float peakDegrees = 90.0f);

// The axis the blade turns about, from the first-person camera's front, right and up.
glm::vec3 swingAxis(const std::array<glm::vec3, 3>& basis);

// The sword's motion and its hit bookkeeping, without the physics world: each swing sweeps the blade
// between consecutive frame poses and reports each owner at most once per swing.
class SwordSwing {
public:
    static constexpr float kDuration = 0.5f;
    static constexpr float kPeakDegrees = 90.0f;

    explicit SwordSwing(const glm::quat& restRotation);

    // Starts a swing unless one is running; true when one started.
    bool begin();

    // Follows the anchor, advances a running swing, sweeps the blade and returns the owners hit for
    // the first time in this swing.
    std::vector<void*> update(float dt, const glm::vec3& anchorPosition, const glm::quat& anchorRotation,
                              const std::array<glm::vec3, 3>& cameraBasis, const BladeSweep& sweep);

    bool isSwinging() const { return mSwinging; }
    bool isHitStopped() const { return mHitStop > 0.0f; }
    float getSwingTime() const { return mSwingTime; }
    const glm::vec3& getPosition() const { return mPosition; }
    const glm::quat& getRotation() const { return mRotation; }

    static constexpr glm::vec3 kBladeOffset{0.0f, 0.7f, 0.0f}; // box centre in the sword's local axes

private:
    glm::quat mRestRotation;
    glm::vec3 mPosition{0.0f};
    glm::quat mRotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool mSwinging = false;
    float mSwingTime = 0.0f;
    float mHitStop = 0.0f;
    std::optional<BladePose> mPreviousPose;
    std::set<void*> mHits;
};

} // namespace mirefell
