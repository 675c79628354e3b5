#include "audio/AudioLayer.hpp"

#include "audio/AudioEngine.hpp"
#include "audio/GameAudio.hpp"
#include "dungeon/DungeonScene.hpp"
#include "session/GameSession.hpp"

#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/CameraUniform.hpp"
#include "scene/ICamera.hpp"

#include <spdlog/spdlog.h>

#include <string>

namespace mirefell {

AudioLayer::AudioLayer(std::future<std::expected<OpenedGameAudio, std::string>> audio,
                       std::shared_ptr<vesk::rhi::VulkanContext> context, const GameSession& session)
    : mContext(std::move(context)), mSession(session) {
    auto opened = audio.get();
    if (!opened) {
        spdlog::warn("Sound is off: {}", opened.error());
        return;
    }
    mAudio = std::move(*opened);
    mAudio.sounds->startAmbience();
}

AudioLayer::~AudioLayer() {
    if (mAudio.engine) {
        // How loud the game really was, volume applied: a player (or a test) can tell a silent mix from
        // a sounding one even without a sound card.
        spdlog::info("Sound: the mix peaked at {:.3f} at volume {} %", mAudio.engine->getMixPeak(),
                     mAudio.volumePercent);
        // Which sounds reached the mix, so a check can ask for a swing and a footstep by name rather
        // than for any sound at all (the ambience alone lifts the peak).
        std::string mixed;
        for (const auto& [name, count] : mAudio.engine->getMixedCounts()) {
            mixed += fmt::format("{}{} {}", mixed.empty() ? "" : ", ", name, count);
        }
        spdlog::info("Sound: mixed {}", mixed.empty() ? "nothing" : mixed);
    }
}

void AudioLayer::setPaused(bool paused) {
    if (!mAudio.engine || paused == mPaused) {
        return;
    }
    mPaused = paused;
    if (paused) {
        mAudio.engine->pauseAll();
    } else {
        mAudio.engine->resumeAll();
    }
}

void AudioLayer::setVolume(int percent) {
    if (mAudio.engine) {
        mAudio.engine->setVolume(static_cast<float>(percent) / 100.0f);
        mAudio.volumePercent = percent;
    }
}

void AudioLayer::onUpdate(float /*dt*/, const vesk::rhi::FrameInfo& /*frame*/) {
    if (!mAudio.sounds || mPaused) {
        return;
    }
    mAudio.sounds->play(mSession.events());
    vesk::ICamera* camera = mSession.dungeon().getActiveCamera();
    if (camera == nullptr) {
        return;
    }
    // The camera's uniform is where the game keeps the eye; the same aspect the scene uses leaves the
    // camera as the frame finds it.
    const vk::Extent2D extent = mContext->getSwapchain()->getExtent();
    vesk::CameraUniform eye{};
    camera->fillUniform(eye, static_cast<float>(extent.width) / static_cast<float>(extent.height));
    mAudio.sounds->update(glm::vec3(eye.eyePosition), camera->getBasis()[0]);
}

} // namespace mirefell
