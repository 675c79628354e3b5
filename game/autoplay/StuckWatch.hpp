#pragma once

#include <glm/glm.hpp>

namespace mirefell {

// Notices a walker that makes no headway, over game time, on two scales: a few seconds pressed against
// something (step aside and plan again), and a long time without getting nearer its goal (the route is
// blocked: warn and take another).
class StuckWatch {
public:
    enum class Verdict { Moving, Blocked, Stuck };

    static constexpr float kStuckSeconds = 60.0f;
    static constexpr float kBlockedSeconds = 1.5f;
    static constexpr float kBlockedDistance = 0.3f; // less movement than this while walking is blocked
    static constexpr float kProgress = 1.0f;        // getting this much nearer the goal is progress

    // One frame of walking towards the goal; `remaining` is the distance left along the route.
    Verdict walk(float dt, glm::vec2 position, float remaining);
    // Fighting, healing or waiting: no time counts against the walk.
    void pause(glm::vec2 position);
    // A new goal or a new route: measure from scratch.
    void reset();

    float secondsWithoutProgress() const { return mSinceProgress; }

private:
    bool mStarted = false;
    float mBestRemaining = 0.0f;
    float mSinceProgress = 0.0f;
    glm::vec2 mAnchor{0.0f};
    float mSinceAnchor = 0.0f;
};

} // namespace mirefell
