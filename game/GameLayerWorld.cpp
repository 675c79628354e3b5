// GameLayer, game side: the session plays, the layer hands it the frames and the keys and hangs the
// light where the player holds the torch.
#include "GameLayer.hpp"

#include "dungeon/DungeonScene.hpp"
#include "session/GameSession.hpp"

#include "rhi/Pipeline.hpp"

GameLayer::GameLayer(std::shared_ptr<vesk::rhi::VulkanContext> context, std::unique_ptr<GameSession> session,
                     GameSettings settings)
    : GameLayer(std::move(context), &session->dungeon(), settings) {
    mSession = std::move(session);
    mSession->assemble(mGBufferPipeline);
}

void GameLayer::onUpdate(float dt) {
    if (!mSession || mSession->status().ended()) {
        return;
    }
    placeLight(mSession->lightPosition());
    mSession->update(dt);
}

void GameLayer::onEvent(const SDL_Event& event) {
    if (mSession) {
        mSession->onEvent(event);
    }
}
