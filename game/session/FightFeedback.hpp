#pragma once

#include "flow/GameEvents.hpp"
#include "render/Sparks.hpp"

#include <glm/glm.hpp>

#include <span>

namespace mirefell {

class FirstPersonCamera;

// What the player sees and feels of the fight, read from the tick's events: each landed blow logs its
// line and punches the view, a hit on the player shakes it, and the blows of a running game throw
// sparks from the point where the blade met the enemy, in the frame of the blow.
class FightFeedback {
public:
    // The log lines and the view's punch and shake (`camera` may be null: no view to move).
    void react(const GameEvents& events, FirstPersonCamera* camera) const;
    // A burst at every landed blow, flying back along `back` (towards the one who struck), then the
    // flight of every spark in the air by `dt`.
    void spark(const GameEvents& events, const glm::vec3& back, float dt);

    std::span<const Spark> sparks() const { return mSparks.sparks(); }

private:
    SparkField mSparks;
};

} // namespace mirefell
