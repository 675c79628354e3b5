#pragma once

#include "actors/ChestLid.hpp"
#include "flow/GameEvents.hpp"
#include "scene/GameObject.hpp"

namespace mirefell {

class ControllableGameObject;

// The treasure chest: its body is the chest-base mesh; its lid (one mesh shared by every chest, which the
// dungeon set-up hands in) rises and tilts open over one second once the player opens it.
class ChestGameObject : public vesk::GameObject {
public:
    ChestGameObject(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
                    GameEvents& events, std::shared_ptr<vesk::Geometry> lidGeometry);

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void collectDraws(vesk::DrawList& list) const override;

    bool canOpen() const;
    // Starts the lid (and its creak) unless it has moved before.
    void open();
    const ChestLid& getLid() const { return mLid; }

private:
    std::shared_ptr<vesk::Geometry> mLidGeometry;

    glm::vec3 mPosition;
    ControllableGameObject* mPlayer;
    GameEvents& mEvents;
    ChestLid mLid;
};

} // namespace mirefell
