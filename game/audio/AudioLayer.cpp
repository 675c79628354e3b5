#include "audio/AudioLayer.hpp"

#include "audio/AudioEngine.hpp"
#include "audio/GameAudio.hpp"
#include "audio/SoundRelay.hpp"

#include "rhi/Swapchain.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/CameraUniform.hpp"
#include "scene/ICamera.hpp"
#include "scene/Scene.hpp"

#include <spdlog/spdlog.h>

namespace mirefell {

AudioLayer::AudioLayer(std::future<std::expected<OpenedGameAudio, std::string>> audio,
                       std::shared_ptr<vesk::rhi::VulkanContext> context, const vesk::Scene& scene,
                       SoundRelay& relay)
    : mContext(std::move(context)), mScene(scene), mRelay(relay) {
    auto opened = audio.get();
    if (!opened) {
        spdlog::warn("Sound is off: {}", opened.error());
        return;
    }
    mAudio = std::move(*opened);
    mRelay.connect(mAudio.sounds.get());
    mAudio.sounds->startAmbience();
}

AudioLayer::~AudioLayer() {
    mRelay.connect(nullptr);
    if (mAudio.engine) {
        // How loud the game really was, volume applied: a player (or a test) can tell a silent mix from
        // a sounding one even without a sound card.
        spdlog::info("Sound: the mix peaked at {:.3f} at volume {} %", mAudio.engine->getMixPeak(),
                     mAudio.volumePercent);
    }
}

void AudioLayer::onUpdate(float /*dt*/) {
    if (!mAudio.sounds) {
        return;
    }
    vesk::ICamera* camera = mScene.getActiveCamera();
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
