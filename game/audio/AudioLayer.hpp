#pragma once

#include "app/ILayer.hpp"

#include <memory>

namespace vesk {
class Scene;
namespace audio {
class AudioEngine;
}
namespace rhi {
class VulkanContext;
}
} // namespace vesk

namespace mirefell {

class SoundRelay;

class GameAudio;

// Sound for the running game: opens the audio device (miniaudio's null back end when the system has
// none), connects the game's sounds to the relay the game objects report to, starts the ambience, and
// every frame puts the listener at the active camera of the game's scene. Without any audio at all the game
// stays silent and plays on.
class AudioLayer : public vesk::ILayer {
public:
    // `volumePercent` is config.txt's volume, 0 to 100. The listener follows `scene`'s active camera,
    // whose view fits the context's swapchain; the scene and `relay` outlive the layer.
    AudioLayer(int volumePercent, std::shared_ptr<vesk::rhi::VulkanContext> context, const vesk::Scene& scene,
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
    std::unique_ptr<vesk::audio::AudioEngine> mEngine;
    std::unique_ptr<GameAudio> mSounds;
    int mVolumePercent;
};

} // namespace mirefell
