#include "actors/ChestGameObject.hpp"

#include "actors/ControllableGameObject.hpp"
#include "scene/DrawList.hpp"

namespace mirefell {

ChestGameObject::ChestGameObject(const vesk::GameObjectCreateInfo& info, ControllableGameObject* player,
                                 GameEvents& events, std::shared_ptr<vesk::Geometry> lidGeometry)
    : GameObject(info), mLidGeometry(std::move(lidGeometry)), mPosition(info.transform.position),
      mPlayer(player), mEvents(events) {}

void ChestGameObject::open() {
    if (!mLid.isOpening() && !mLid.isOpened()) {
        mEvents.emplace_back(ChestOpened{.position = mPosition});
    }
    mLid.open();
}

bool ChestGameObject::canOpen() const {
    return mPlayer != nullptr && mLid.canOpen(mPosition, mPlayer->getPosition());
}

void ChestGameObject::onUpdate(float dt, const vesk::rhi::FrameInfo& /*frame*/) {
    mLid.update(dt);
}

void ChestGameObject::collectDraws(vesk::DrawList& list) const {
    GameObject::collectDraws(list);
    // The lid shows with the body; it casts no shadow of its own.
    if (!mGeometry || !mMaterial || !mLidGeometry) {
        return;
    }
    // The lid's matrix is the body's matrix times translate(offset) times a turn about local Z. With
    // the chest's uniform scale that is again a transform: the offset turned and scaled into world
    // space, the turn appended to the body's rotation.
    const vesk::Transform& body = mTransform;
    glm::quat lidTurn = glm::angleAxis(mLid.getAngle(), glm::vec3{0.0f, 0.0f, 1.0f});
    vesk::Transform lid = body;
    lid.position = body.position + body.rotation * (body.scale * mLid.getOffset());
    lid.rotation = body.rotation * lidTurn;
    list.add(makeItem(*mLidGeometry, mMaterial.get(), lid.toMatrix()));
}

} // namespace mirefell
