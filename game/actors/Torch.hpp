#pragma once

#include "actors/TorchFlicker.hpp"

#include "scene/GameObject.hpp"
#include "scene/Model.hpp"
#include "scene/PointLight.hpp"

#include <vector>

namespace mirefell {

class ControllableGameObject;

// The torch's point light hanging at `position`, at `intensity` times the steady flame's colour: warm,
// and falling off within a room.
vesk::PointLight torchLight(const glm::vec3& position, float intensity = 1.0f);

// The torch in the player's hand, held at the light anchor. Its flame wavers (torchFlame) and the
// point light hangs in the flame, so the light, its shadows and the flame move together.
class Torch : public vesk::GameObject {
public:
    // `flicker` off holds the flame still: a steady light, for pictures that must not change.
    Torch(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
          std::vector<vesk::Model> parts, bool flicker = true);
    void setFlicker(bool flicker) { mFlicker = flicker; }

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void collectDraws(vesk::DrawList& list) const override;

    // Where the light hangs this frame, and its strength as a share of the steady light.
    glm::vec3 getLightPosition() const { return mTransform.position + mFlame.offset; }
    float getLightIntensity() const { return mFlame.intensity; }
    vesk::PointLight getLight() const { return torchLight(getLightPosition(), getLightIntensity()); }

    // Advances the flame without a player (tests): `dt` seconds later.
    void advanceFlame(float dt);

private:
    ControllableGameObject* mPlayer;
    std::vector<vesk::Model> mParts;
    bool mFlicker;
    float mTime = 0.0f;
    FlameState mFlame;
};

} // namespace mirefell
