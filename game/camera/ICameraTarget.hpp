#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace mirefell {

// What a camera follows: the player. The player object implements this so the cameras stay
// independent of the controller and physics code.
class ICameraTarget {
public:
    virtual ~ICameraTarget() = default;
    // World position of the feet (the object's transform position).
    virtual glm::vec3 getPosition() const = 0;
    virtual float getEyeHeight() const = 0;
    // Point the free-fly (debug) camera looks from, minus the eye height.
    virtual glm::vec3 getFreeFlyPoint() const = 0;
    // The first-person camera turns its target to face where it looks.
    virtual void setRotation(const glm::quat& rotation) = 0;
};

} // namespace mirefell
