#pragma once

#include "app/ILayer.hpp"
#include "audio/AudioStartup.hpp"

#include <expected>
#include <future>
#include <memory>
#include <string>

namespace vesk::rhi {
class VulkanContext;
} // namespace vesk::rhi

namespace mirefell {

class GameSession;

// Sound for the running game: takes the opened audio device (miniaudio's null back end when the system
// has none) with the game's sounds, starts the ambience, and every frame plays the events of the
// session's tick and puts the listener at the active camera of the session's scene. Without any audio at
// all the game stays silent and plays on.
class AudioLayer : public vesk::ILayer {
public:
    // `audio` is openGameAudioAsync's; the layer waits for it if it is still opening. The listener
    // follows the active camera of `session`'s scene, whose view fits the context's swapchain; the
    // session outlives the layer.
    AudioLayer(std::future<std::expected<OpenedGameAudio, std::string>> audio,
               std::shared_ptr<vesk::rhi::VulkanContext> context, const GameSession& session);
    ~AudioLayer() override;
    AudioLayer(const AudioLayer&) = delete;
    AudioLayer& operator=(const AudioLayer&) = delete;

    void onEvent(const SDL_Event& /*event*/) override {}
    void onUpdate(float dt, const vesk::rhi::FrameInfo& frame) override;
    void onRender(const vesk::rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}

    // While paused the sounds hold their place and the (held) tick plays nothing.
    void setPaused(bool paused);
    void setVolume(int percent);

private:
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    const GameSession& mSession;
    OpenedGameAudio mAudio;
    bool mPaused = false;
};

} // namespace mirefell
