#pragma once

#include "actors/SwordSwing.hpp"
#include "controls/Bindings.hpp"
#include "flow/GameEvents.hpp"
#include "input/StickMath.hpp"
#include "scene/GameObject.hpp"
#include "scene/Model.hpp"

#include <utility>
#include <vector>

namespace vesk {
class ICamera;
}

namespace mirefell {

class ControllableGameObject;
class PhysicsEngine;

// The player's sword: hangs at the sword anchor, swings on any mouse button, the Swing action's key or
// button (a gamepad's west button by default) or a pull of its right trigger, and sweeps a thin box
// along the blade every frame of the swing, damaging each enemy it crosses once per swing. Reports each swing
// and each blow (with the point where the blade met the enemy) into the tick's events.
class Sword : public vesk::GameObject {
public:
    Sword(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player, PhysicsEngine& physics,
          vesk::ICamera* camera, std::vector<vesk::Model> model, std::vector<vesk::Model> upgradeModel,
          GameEvents& events, const Bindings& bindings = Bindings::standard());

    void onEvent(const SDL_Event& event) override;
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void collectDraws(vesk::DrawList& list) const override;

    // The chest's reward: the bigger blade, double damage.
    void upgrade();

    bool isSwinging() const { return mSwing.isSwinging(); }
    float getDamage() const { return mDamage; }
    const glm::vec3& getBladeHalfExtents() const { return mBladeHalfExtents; }

private:
    std::vector<void*> sweepBlade(const BladePose& from, const BladePose& to);
    // Where the last sweep first met `owner`'s hurtbox (the blade's centre if it has no record).
    glm::vec3 contactPoint(const void* owner) const;

    std::vector<vesk::Model> mModel;
    std::vector<vesk::Model> mUpgradeModel;
    SwordSwing mSwing;
    vesk::input::TriggerButton mTrigger;
    float mDamage = 0.25f;
    bool mUpgraded = false;
    ControllableGameObject* mPlayer;
    GameEvents& mEvents;
    const Bindings& mBindings; // a key or button bound to Swing swings too
    PhysicsEngine& mPhysics;
    glm::vec3 mBladeHalfExtents{0.0025f, 0.5f, 0.05f};
    vesk::ICamera* mCamera;
    // The last sweep's first contact with each hurtbox owner it crossed.
    std::vector<std::pair<const void*, glm::vec3>> mContacts;
};

} // namespace mirefell
