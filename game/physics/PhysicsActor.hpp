#pragma once

#include "physics/PhysicsTypes.hpp"

#include <memory>

class btCollisionShape;
class btDefaultMotionState;
class btDiscreteDynamicsWorld;
class btRigidBody;

namespace mirefell {

class PhysicsEngine;
class PhysicsTriangleMesh;

enum class PhysicsActorKind {
    Static,    // room meshes, props, the chest
    Dynamic,   // crates: simulated, pushed around
    Kinematic, // enemy hurtboxes and controller capsules: moved by the game, never by contacts
};

// A body in the physics world. The engine's factories hand it out in an owning handle; destroying it
// takes the body out of the world first, then frees the body, its motion state and its shape, in that
// order (the body points at the other two).
class PhysicsActor {
public:
    ~PhysicsActor();
    PhysicsActor(const PhysicsActor&) = delete;
    PhysicsActor& operator=(const PhysicsActor&) = delete;

    PhysicsActorKind getKind() const { return mKind; }
    // Crates and hurtboxes are rigid dynamics in the game's sense (hurtboxes are kinematic ones).
    bool isRigidDynamic() const { return mKind != PhysicsActorKind::Static; }

    PhysicsPose getGlobalPose() const;
    // Teleports the actor (also used for controller capsules).
    void setGlobalPose(const PhysicsPose& pose);
    // Kinematic actors reach the target during the next simulation step.
    void setKinematicTarget(const PhysicsPose& target);
    glm::vec3 getLinearVelocity() const;
    float getMass() const;

    const PhysicsFilterData& getQueryFilterData() const { return mQueryFilterData; }
    void setQueryFilterData(const PhysicsFilterData& data) { mQueryFilterData = data; }
    PhysicsUserData* getUserData() const { return mUserData; }
    void setUserData(PhysicsUserData* userData) { mUserData = userData; }

    // Internal to the physics world.
    btRigidBody& getBody() const { return *mBody; }
    // Moves a kinematic body at once (queries see it immediately) while the next step still derives
    // its velocity from the motion, so it shoves the dynamic bodies in its way.
    void moveKinematic(const PhysicsPose& pose);
    const PhysicsTriangleMesh* getTriangleMesh() const { return mMesh.get(); }

private:
    friend class PhysicsEngine;
    friend class CharacterController;
    PhysicsActor(PhysicsEngine& engine, PhysicsActorKind kind, std::unique_ptr<btCollisionShape> shape,
                 float mass, const PhysicsPose& pose, const PhysicsMaterial& material);

    PhysicsEngine& mEngine;
    btDiscreteDynamicsWorld* mWorld = nullptr; // the world the body was added to
    PhysicsActorKind mKind;
    PhysicsFilterData mQueryFilterData{};
    PhysicsUserData* mUserData = nullptr;
    std::shared_ptr<const PhysicsTriangleMesh> mMesh;
    std::unique_ptr<btCollisionShape> mShape;
    std::unique_ptr<btDefaultMotionState> mMotionState;
    std::unique_ptr<btRigidBody> mBody;
};

} // namespace mirefell
