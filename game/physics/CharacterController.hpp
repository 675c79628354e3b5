#pragma once

#include "physics/PhysicsTypes.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btCapsuleShape;

namespace mirefell {

class PhysicsEngine;
struct ConvexHit;
struct QueryFilter;

// An upright capsule moved by the game, not by forces: each move sweeps the capsule through the world,
// stops at the first contact and slides the rest of the way along it (collide and slide). It climbs steps
// up to the step offset, refuses slopes steeper than the slope limit, keeps a skin of the contact offset
// between itself and everything it touches, and shoves the crates it walks into. Its own capsule is a
// kinematic body in the world, so other controllers bump into it and crates rest against it.
//
// Made by PhysicsEngine in an owning handle; the controller owns its capsule, which leaves the world with it.
class CharacterController {
public:
    static constexpr float kStepOffset = 0.3f;
    static constexpr float kSlopeLimit = 0.70710678f; // cos 45 degrees
    static constexpr float kContactOffset = 0.05f;

    ~CharacterController();
    CharacterController(const CharacterController&) = delete;
    CharacterController& operator=(const CharacterController&) = delete;

    // Moves by displacement (world units): the vertical part is applied as is (no gravity of its own; a
    // small constant downward part keeps the capsule on the floor), the horizontal part collides and
    // slides. Sliding stops once less than minDistance is left. elapsedTime is the frame time, used to
    // shove crates towards the controller's own speed. Returns ControllerCollision bits.
    std::uint32_t move(const glm::vec3& displacement, float minDistance, float elapsedTime,
                       const ControllerFilters& filters);

    // Centre of the capsule.
    glm::dvec3 getPosition() const { return mPosition; }
    void setPosition(const glm::dvec3& centre);
    // The bottom of the capsule's skin: the floor point while standing.
    glm::dvec3 getFootPosition() const;
    void setFootPosition(const glm::dvec3& foot);

    float getRadius() const { return mRadius; }
    float getHeight() const { return mHeight; } // total, both caps included
    // The controller's capsule in the world; give it the player's or the enemies' query group.
    PhysicsActor* getActor() const { return mBody.get(); }

private:
    friend class PhysicsEngine;
    CharacterController(PhysicsEngine& engine, std::unique_ptr<PhysicsActor> body, const glm::dvec3& centre,
                        float radius, float height);

    std::uint32_t moveWithStepOffset(const glm::dvec3& displacement, float minDistance, float stepOffset,
                                     const QueryFilter& filter, ConvexHit& ground);
    double sweep(const glm::dvec3& motion, const QueryFilter& filter, ConvexHit& hit);
    double stepUp(float stepOffset, const QueryFilter& filter);
    std::uint32_t slide(const glm::dvec3& motion, float minDistance, double footHeight,
                        const QueryFilter& filter);
    glm::dvec3 slidePlaneNormal(const ConvexHit& hit, double footHeight) const;
    std::uint32_t stepDown(double distance, const QueryFilter& filter, ConvexHit& ground);
    bool climbedTooFar(const glm::dvec3& start, const ConvexHit& ground) const;
    void recoverFromOverlap(const QueryFilter& filter);
    void pushBody(PhysicsActor& actor, const glm::dvec3& motion);
    void syncBody();

    PhysicsEngine& mEngine;
    std::unique_ptr<PhysicsActor> mBody;
    std::unique_ptr<btCapsuleShape> mSweepShape; // the capsule grown by the contact offset
    glm::dvec3 mPosition;
    float mRadius;
    float mHeight;
    // This move's horizontal speed, frame time and the bodies already shoved (once per move is enough).
    float mPushSpeed = 0.0f;
    float mPushTime = 0.0f;
    std::vector<const PhysicsActor*> mPushed;
};

// The slope test: a surface whose normal is at most 45 degrees off vertical can be stood on and walked up.
bool isWalkable(const glm::vec3& surfaceNormal);

} // namespace mirefell
