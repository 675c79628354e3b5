#include "actors/EnemyGameObject.hpp"

#include "actors/ControllableGameObject.hpp"
#include "audio/GameSounds.hpp"
#include "flow/GameStatus.hpp"
#include "physics/CharacterController.hpp"
#include "physics/PhysicsActor.hpp"
#include "physics/QueryFilters.hpp"

#include <algorithm>

namespace mirefell {

EnemyGameObject::EnemyGameObject(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
                                 CharacterController* controller, float height, bool boss)
    : GameObject(info), mBrain(boss), mHeight(height), mController(controller), mPlayer(player) {
    if (mActor != nullptr && mActor->isRigidDynamic()) {
        mHurtbox = mActor;
        mHurtbox->setUserData(&mUserData);
    } else {
        spdlog::error("Error in EnemyGameObject: the given hurtbox is a static body, not a movable one");
    }
}

void EnemyGameObject::onUpdate(float dt, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mBrain.isDead() || mPlayer == nullptr || mPlayer->getStatus().gameOver) {
        return;
    }
    EnemyIntent intent = mBrain.update(dt, mPlayer->getPosition() - mTransform.position);
    if (intent.faces) {
        mTransform.rotation = intent.rotation;
    }
    if (intent.moves) {
        moveBody(dt, intent.displacement);
    }
    if (intent.hitsPlayer) {
        gameSounds().playerHurt(mTransform.position);
        mPlayer->takeDamage(mBrain.getStats().damage);
    }
}

void EnemyGameObject::moveBody(float dt, const glm::vec3& displacement) {
    if (mController == nullptr) {
        return;
    }
    mController->move(displacement, 0.001f, dt, enemyControllerFilters());
    glm::dvec3 centre = mController->getPosition();
    // The capsule's centre never sinks below half its height, so neither do the hurtbox and the body.
    float halfHeight = mHeight * 0.5f;
    float hurtboxY = std::max(halfHeight, static_cast<float>(centre.y));
    glm::vec3 hurtboxCentre{static_cast<float>(centre.x), hurtboxY, static_cast<float>(centre.z)};
    if (mHurtbox != nullptr) {
        mHurtbox->setKinematicTarget(
            {.position = hurtboxCentre, .rotation = glm::quat{1.0f, 0.0f, 0.0f, 0.0f}});
    }
    mTransform.position = {hurtboxCentre.x, hurtboxY - halfHeight, hurtboxCentre.z};
}

void EnemyGameObject::draw(const vesk::rhi::FrameInfo& frame) {
    if (!mBrain.isDead() && mGeometry && mMaterial) {
        drawStandard(frame);
    }
}

void EnemyGameObject::takeDamage(float amount) {
    if (mBrain.takeDamage(amount) != DamageResult::Killed) {
        return;
    }
    gameSounds().enemyDied(mTransform.position, mBrain.isBoss());
    if (!mBrain.isBoss()) {
        return;
    }
    // The game's status travels with the player this enemy fights.
    if (mPlayer != nullptr) {
        mPlayer->getStatus().victory = true;
    }
    gameSounds().gameEnded(true);
}

void EnemyGameObject::releasePhysics() {
    if (mController != nullptr) {
        mController->release();
        mController = nullptr;
    }
    if (mHurtbox != nullptr) {
        mHurtbox->setUserData(nullptr);
        mHurtbox->release();
        mHurtbox = nullptr;
    }
    mActor = nullptr;
}

} // namespace mirefell
