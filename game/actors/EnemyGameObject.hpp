#pragma once

#include "actors/EnemyAnimator.hpp"
#include "actors/EnemyBody.hpp"
#include "actors/EnemyBrain.hpp"
#include "actors/EnemyKind.hpp"
#include "flow/GameEvents.hpp"
#include "physics/PhysicsEngine.hpp"
#include "scene/GameObject.hpp"

namespace mirefell {

class ControllableGameObject;

// An enemy of any kind: a capsule controller that chases and hits the player, and a kinematic hurtbox
// that the sword's sweeps find through its user data; its numbers come from
// its kind's row. It is drawn as rigid
// parts posed from its behaviour (walk, wind-up and blow, recoil, fall), flashes and freezes for a
// moment when struck, and once dead falls over and sinks before it goes. Its blows on the player and
// its death go into the tick's events.
class EnemyGameObject : public vesk::GameObject {
public:
    // The enemy keeps its body (`controller`) and its hurtbox until it dies; it needs both.
    EnemyGameObject(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
                    ControllerHandle controller, ActorHandle hurtbox, const EnemyKind& kind,
                    GameEvents& events, EnemyBody body = {});

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void collectDraws(vesk::DrawList& list) const override; // the posed parts, each casting its shadow

    // Called by the sword. Ignored while staggered. A killing blow reports the death (the session
    // decides whether it wins the game) and takes the body out of the physics world at once: a corpse
    // neither blocks nor takes a hit.
    void takeDamage(float amount);
    bool isDead() const { return mBrain.isDead(); }
    // Dead, fallen and sunk out of sight: the enemy may be deleted.
    bool isGone() const { return mBrain.isDead() && mAnimator.isGone(); }
    const EnemyKind& getKind() const { return mBrain.getKind(); }
    const EnemyBrain& getBrain() const { return mBrain; }
    EnemyAnimator& getAnimator() { return mAnimator; }
    // Each part's world matrix in the current pose.
    std::array<glm::mat4, kEnemyPartCount> partMatrices() const;

    // Takes the controller and the hurtbox out of the world (null from then on).
    void releasePhysics();
    CharacterController* getController() const { return mController.get(); }
    PhysicsActor* getHurtbox() const { return mHurtbox.get(); }

private:
    void moveBody(float dt, const glm::vec3& displacement);
    void live(float dt);

    EnemyBrain mBrain;
    EnemyAnimator mAnimator;
    EnemyBody mBody;
    ControllerHandle mController;
    ActorHandle mHurtbox;
    PhysicsUserData mUserData{.tag = kEnemyHurtboxTag, .owner = this};
    ControllableGameObject* mPlayer;
    GameEvents& mEvents;
};

} // namespace mirefell
