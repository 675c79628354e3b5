/*
 * Carries out what the brain decides on the enemy's transform, physics bodies and pose. A normal
 * update runs the brain on the time the hit-stop leaves, applies its turn and move, poses the
 * figure from the ground covered, and last deals the blow. Damage arrives separately through
 * takeDamage; a kill frees the physics handles, and later updates only advance the death pose. The
 * transform marks the foot point, while the controller and hurtbox are placed by their centres.
 */
#include "actors/EnemyGameObject.hpp"

#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyKinds.hpp"
#include "flow/GameStatus.hpp"
#include "physics/CharacterController.hpp"
#include "physics/PhysicsActor.hpp"
#include "physics/QueryFilters.hpp"
#include "scene/DrawList.hpp"

#include <algorithm>
#include <cassert>

namespace mirefell {

EnemyGameObject::EnemyGameObject(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
                                 ControllerHandle controller, ActorHandle hurtbox, const EnemyKind& kind,
                                 GameEvents& events, EnemyBody body)
    : GameObject(info), mBrain(kind), mAnimator(kind), mBody(std::move(body)),
      mController(std::move(controller)), mHurtbox(std::move(hurtbox)), mPlayer(player), mEvents(events) {
    assert(mController != nullptr && mHurtbox != nullptr && mHurtbox->isRigidDynamic());
    // The hurtbox is given the address of a member, so this object must stay where it was built
    // for as long as the hurtbox lives.
    mHurtbox->setUserData(&mUserData);
}

void EnemyGameObject::onUpdate(float dt, const vesk::rhi::FrameInfo& /*frame*/) {
    // A missing player or a finished game holds everything still, a corpse's fall and the flash
    // included, because the animator is not called at all.
    if (mPlayer == nullptr || mPlayer->getStatus().gameOver) {
        return;
    }
    // The hit-stop freezes behaviour and pose alike; only the flash runs on.
    const float liveTime = mAnimator.consumeHitStop(dt);
    if (liveTime <= 0.0f) {
        return;
    }
    if (mBrain.isDead()) {
        mAnimator.advanceDeath(liveTime);
        return;
    }
    live(liveTime);
}

void EnemyGameObject::live(float dt) {
    const glm::vec3 before = mTransform.position;
    EnemyIntent intent = mBrain.update(dt, mPlayer->getPosition() - mTransform.position);
    if (intent.faces) {
        mTransform.rotation = intent.rotation;
    }
    if (intent.moves) {
        moveBody(dt, intent.displacement);
    }
    // The walk follows the ground really covered: a body held up by a wall or another enemy stands.
    const glm::vec3 moved = mTransform.position - before;
    const glm::vec3 forward = mTransform.rotation * glm::vec3{0.0f, 0.0f, -1.0f};
    const float covered = glm::length(glm::vec2{moved.x, moved.z});
    // Walking needs more than a quarter of full-speed ground: at speed 2 and dt 0.02 that is 0.01
    // units, so small slides along an obstacle do not start the legs.
    const bool walking = covered > 0.25f * mBrain.getStats().speed * dt;
    // The dot product with the new facing gives signed travel: negative when the body is carried
    // backwards, zero for a pure sidestep.
    mAnimator.advance(dt, mBrain, moved.x * forward.x + moved.z * forward.z, walking);
    if (intent.hitsPlayer) {
        mEvents.emplace_back(PlayerHurt{.from = mTransform.position});
        mPlayer->takeDamage(mBrain.getStats().damage);
    }
}

// Needs both physics handles; the death branch in onUpdate keeps an enemy killed through
// takeDamage from getting here after they are released.
void EnemyGameObject::moveBody(float dt, const glm::vec3& displacement) {
    mController->move(displacement, 0.001f, dt, enemyControllerFilters());
    glm::dvec3 centre = mController->getPosition();
    // The capsule's centre never sinks below half its height, so neither do the hurtbox and the body.
    float halfHeight = getKind().capsule.height * 0.5f;
    // With height 2 and a centre at 0.9, the hurtbox is set at 1.0 and the foot comes out at 0
    // rather than -0.1.
    float hurtboxY = std::max(halfHeight, static_cast<float>(centre.y));
    glm::vec3 hurtboxCentre{static_cast<float>(centre.x), hurtboxY, static_cast<float>(centre.z)};
    mHurtbox->setKinematicTarget({.position = hurtboxCentre, .rotation = glm::quat{1.0f, 0.0f, 0.0f, 0.0f}});
    mTransform.position = {hurtboxCentre.x, hurtboxY - halfHeight, hurtboxCentre.z};
}

std::array<glm::mat4, kEnemyPartCount> EnemyGameObject::partMatrices() const {
    const glm::mat4 model = mTransform.toMatrix();
    std::array<glm::mat4, kEnemyPartCount> matrices = mAnimator.pose();
    for (glm::mat4& matrix : matrices) {
        matrix = model * matrix;
    }
    return matrices;
}

void EnemyGameObject::collectDraws(vesk::DrawList& list) const {
    const auto matrices = partMatrices();
    const float flash = mAnimator.getFlash();
    for (std::size_t i = 0; i < kEnemyPartCount; ++i) {
        if (!mBody.geometry[i]) {
            continue;
        }
        // A part without a material still casts its shadow.
        vesk::DrawItem part = makeItem(*mBody.geometry[i], mBody.material[i].get(), matrices[i]);
        const bool eyes = i == partIndex(EnemyPart::Eyes);
        // Glowing eyes stay at 1 whether or not the enemy was struck; other parts, and eyes that
        // do not glow, follow the hit flash.
        part.constants.flash = eyes && mBody.glowingEyes ? 1.0f : flash;
        part.shadowMesh = mBody.geometry[i].get();
        list.add(part);
    }
}

void EnemyGameObject::takeDamage(float amount) {
    const DamageResult result = mBrain.takeDamage(amount);
    if (result == DamageResult::Ignored) {
        return;
    }
    mAnimator.struck(result == DamageResult::Killed);
    if (result != DamageResult::Killed) {
        return;
    }
    releasePhysics();
    // The event points at the kind's row, not at this enemy, so it stays readable after the corpse
    // is deleted.
    mEvents.emplace_back(EnemyDied{.kind = &getKind(), .position = mTransform.position});
}

void EnemyGameObject::releasePhysics() {
    mController.reset();
    mHurtbox.reset();
}

} // namespace mirefell
