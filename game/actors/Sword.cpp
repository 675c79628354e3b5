/*
 * Joins the player's input, the swing's motion, the physics sweep and the damage dealt. onEvent
 * starts a swing; onUpdate then feeds the player's anchor and the camera basis to SwordSwing,
 * which calls back into sweepBlade with two blade poses and returns the owners newly hit. Those
 * are reported and damaged in the same update. sweepBlade leaves its contact points in mContacts
 * for contactPoint to read, so the hits must be handled before another sweep.
 */
#include "actors/Sword.hpp"

#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "flow/GameStatus.hpp"
#include "physics/PhysicsEngine.hpp"
#include "scene/DrawList.hpp"
#include "scene/ICamera.hpp"

namespace mirefell {

namespace {

// Sword and torch parts are lit with a fixed shiny parameter vector instead of their materials'.
constexpr glm::vec4 kHeldItemParameters{1.5f, 1.2f, 0.0f, 100.0f};

} // namespace

// The rotation the sword is created with becomes the swing's rest rotation. Events, bindings and
// physics are held by reference and must outlive the sword.
Sword::Sword(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player, PhysicsEngine& physics,
             vesk::ICamera* camera, std::vector<vesk::Model> model, std::vector<vesk::Model> upgradeModel,
             GameEvents& events, const Bindings& bindings)
    : GameObject(info), mModel(std::move(model)), mUpgradeModel(std::move(upgradeModel)),
      mSwing(info.transform.rotation), mPlayer(player), mEvents(events), mBindings(bindings),
      mPhysics(physics), mCamera(camera) {}

void Sword::onEvent(const SDL_Event& event) {
    // The mouse buttons and the right trigger always swing; a key or button only when bound to it.
    const bool swingKey = event.type == SDL_EVENT_KEY_DOWN && !event.key.repeat &&
                          mBindings.actionOfKey(event.key.key) == Action::Swing;
    const bool swingButton =
        event.type == SDL_EVENT_GAMEPAD_BUTTON_DOWN &&
        mBindings.actionOfButton(static_cast<SDL_GamepadButton>(event.gbutton.button)) == Action::Swing;
    // The checks run left to right, so mTrigger is fed right-trigger values only and other axes
    // cannot disturb it.
    const bool triggerPulled = event.type == SDL_EVENT_GAMEPAD_AXIS_MOTION &&
                               event.gaxis.axis == SDL_GAMEPAD_AXIS_RIGHT_TRIGGER &&
                               mTrigger.update(vesk::input::axisToUnit(event.gaxis.value));
    if (event.type == SDL_EVENT_MOUSE_BUTTON_DOWN || swingKey || swingButton || triggerPulled) {
        // begin refuses while a swing is running, so further presses neither restart it nor report
        // a second SwordSwung.
        if (mSwing.begin()) {
            mEvents.emplace_back(SwordSwung{.upgraded = mUpgraded});
        }
    }
}

void Sword::onUpdate(float dt, const vesk::rhi::FrameInfo& /*frame*/) {
    if (mPlayer == nullptr) {
        return;
    }
    vesk::Transform anchor = mPlayer->getSwordAnchor();
    std::array<glm::vec3, 3> basis{glm::vec3{0.0f, 0.0f, -1.0f}, glm::vec3{1.0f, 0.0f, 0.0f},
                                   glm::vec3{0.0f, 1.0f, 0.0f}};
    if (mCamera != nullptr) {
        basis = mCamera->getBasis();
    }
    auto hits =
        mSwing.update(dt, anchor.position, anchor.rotation, basis,
                      [this](const BladePose& from, const BladePose& to) { return sweepBlade(from, to); });
    mTransform.position = mSwing.getPosition();
    mTransform.rotation = mSwing.getRotation();
    for (void* owner : hits) {
        // The owner arrives as a bare pointer, and only the kEnemyHurtboxTag check in sweepBlade
        // vouches for its type. Whoever sets that tag must store an EnemyGameObject as owner.
        auto* enemy = static_cast<EnemyGameObject*>(owner);
        // The blow is recorded before the damage is applied, so the event holds the enemy's
        // position from before takeDamage runs.
        mEvents.emplace_back(BlowLanded{
            .enemy = enemy, .point = contactPoint(owner), .enemyPosition = enemy->getTransform().position});
        enemy->takeDamage(mDamage);
        spdlog::debug("Sword sweep hit hurtbox actor");
    }
}

// May return the same owner several times, once per hit; SwordSwing does the filtering per swing.
// The contacts are cleared first, so they describe this sweep alone.
std::vector<void*> Sword::sweepBlade(const BladePose& from, const BladePose& to) {
    std::vector<void*> owners;
    mContacts.clear();
    std::vector<SweepHit> hits;
    mPhysics.sweep(BoxGeometry{mBladeHalfExtents}, {from.center, from.rotation}, {to.center, to.rotation},
                   hits);
    for (const auto& hit : hits) {
        if (hit.actor == nullptr) {
            continue;
        }
        const PhysicsUserData* data = hit.actor->getUserData();
        if (data != nullptr && data->tag == kEnemyHurtboxTag && data->owner != nullptr) {
            owners.push_back(data->owner);
            mContacts.emplace_back(data->owner, hit.position);
        }
    }
    return owners;
}

glm::vec3 Sword::contactPoint(const void* owner) const {
    for (const auto& [contactOwner, point] : mContacts) {
        if (contactOwner == owner) {
            return point;
        }
    }
    return mSwing.getPosition() + mSwing.getRotation() * SwordSwing::kBladeOffset;
}

void Sword::collectDraws(vesk::DrawList& list) const {
    // Held beside the light, the blade would throw its shadow across the whole view: it casts none.
    const glm::mat4 model = mTransform.toMatrix();
    for (const auto& part : mModel) {
        if (part.geometry && part.material) {
            vesk::DrawItem item = makeItem(*part.geometry, part.material.get(), model);
            item.constants.parameters = kHeldItemParameters;
            list.add(item);
        }
    }
}

// The swing box grows from 1.0 to 1.2 long and doubles in thickness from 0.005 to 0.01, as the
// extents are halves. Damage and box are read on each update, so a swing already under way
// continues with the new values. The upgrade model is copied, so a second call ends in the same
// state.
void Sword::upgrade() {
    mModel = mUpgradeModel;
    mUpgraded = true;
    mDamage = 0.5f;
    mBladeHalfExtents = {0.005f, 0.6f, 0.05f};
    mTransform.scale = glm::vec3{1.0f};
}

} // namespace mirefell
