#pragma once

#include "app/ILayer.hpp"
#include "audio/AudioStartup.hpp"

#include <expected>
#include <future>
#include <memory>
#include <string>

namespace vesk {
class Scene;
namespace rhi {
class VulkanContext;
}
} // namespace vesk

namespace mirefell {

class SoundRelay;

// Sound for the running game: takes the opened audio device (miniaudio's null back end when the system
// has none) with the game's sounds, connects the game's sounds to the relay the game objects report to,
// starts the ambience, and every frame puts the listener at the active camera of the game's scene. Without
// any audio at all the game stays silent and plays on.
class AudioLayer : public vesk::ILayer {
public:
    // `audio` is openGameAudioAsync's; the layer waits for it if it is still opening. The listener
    // follows `scene`'s active camera, whose view fits the context's swapchain; the scene and `relay`
    // outlive the layer.
    AudioLayer(std::future<std::expected<OpenedGameAudio, std::string>> audio,
               std::shared_ptr<vesk::rhi::VulkanContext> context, const vesk::Scene& scene,
               SoundRelay& relay);
    ~AudioLayer() override;
    AudioLayer(const AudioLayer&) = delete;
    AudioLayer& operator=(const AudioLayer&) = delete;

    void onEvent(const SDL_Event& /*event*/) override {}
    void onUpdate(float dt) override;
    void onRender(const vesk::rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}

private:
    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    const vesk::Scene& mScene;
    SoundRelay& mRelay;
    OpenedGameAudio mAudio;
};

} // namespace mirefell
