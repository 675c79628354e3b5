#pragma once

#include "actors/ChestLid.hpp"
#include "scene/GameObject.hpp"

namespace mirefell {

class ControllableGameObject;

// The treasure chest: its body is the chest-base mesh; its lid (shared by every chest) rises and tilts
// open over one second once the player opens it.
class ChestGameObject : public vesk::GameObject {
public:
    ChestGameObject(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player);

    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void draw(const vesk::rhi::FrameInfo& frame) override;

    bool canOpen() const;
    // Starts the lid (and its creak) unless it has moved before.
    void open();
    const ChestLid& getLid() const { return mLid; }

    // The lid mesh, set once per game by the dungeon set-up.
    static void setLidGeometry(std::shared_ptr<vesk::Geometry> geometry);

private:
    static std::shared_ptr<vesk::Geometry> sLidGeometry;

    glm::vec3 mPosition;
    ControllableGameObject* mPlayer;
    ChestLid mLid;
};

} // namespace mirefell
