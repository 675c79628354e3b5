#pragma once

#include "actors/EnemyBrain.hpp"
#include "physics/PhysicsTypes.hpp"
#include "scene/GameObject.hpp"

namespace mirefell {

class CharacterController;
class ControllableGameObject;

// An enemy or the boss: a capsule controller that chases and hits the player, and a kinematic hurtbox
// (the create info's actor) that the sword's sweeps find through its user data.
class EnemyGameObject : public vesk::GameObject {
public:
    EnemyGameObject(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
                    CharacterController* controller, float height, bool boss);

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void draw(const vesk::rhi::FrameInfo& frame) override;

    // Called by the sword. Ignored while staggered; killing the boss wins the game.
    void takeDamage(float amount);
    bool isDead() const { return mBrain.isDead(); }
    bool isBoss() const { return mBrain.isBoss(); }
    const EnemyBrain& getBrain() const { return mBrain; }

    // Releases the controller and the hurtbox; the enemy is deleted right after.
    void releasePhysics();
    CharacterController* getController() const { return mController; }
    PhysicsActor* getHurtbox() const { return mHurtbox; }

private:
    void moveBody(float dt, const glm::vec3& displacement);

    EnemyBrain mBrain;
    float mHeight;
    CharacterController* mController;
    PhysicsActor* mHurtbox = nullptr;
    PhysicsUserData mUserData{.tag = kEnemyHurtboxTag, .owner = this};
    ControllableGameObject* mPlayer;
};

} // namespace mirefell
