#pragma once

#include "app/ILayer.hpp"

#include <memory>

namespace vesk::audio {
class AudioEngine;
}
class GameAudio;

// Sound for the running game: opens the audio device (miniaudio's null back end when the system has
// none), installs the game's sounds as the sink the game objects report to, starts the ambience, and
// every frame puts the listener at the active camera. Without any audio at all the game stays silent
// and plays on.
class AudioLayer : public vesk::ILayer {
public:
    // `volumePercent` is config.txt's volume, 0 to 100.
    explicit AudioLayer(int volumePercent);
    ~AudioLayer() override;
    AudioLayer(const AudioLayer&) = delete;
    AudioLayer& operator=(const AudioLayer&) = delete;

    void onEvent(const SDL_Event& /*event*/) override {}
    void onUpdate(float dt) override;
    void onRender(const vesk::rhi::FrameInfo& /*frame*/) override {}
    void onImGui() override {}

private:
    std::unique_ptr<vesk::audio::AudioEngine> mEngine;
    std::unique_ptr<GameAudio> mSounds;
    int mVolumePercent;
};
