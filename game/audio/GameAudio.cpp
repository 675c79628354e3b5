#include "audio/GameAudio.hpp"

#include <spdlog/spdlog.h>

#include <array>
#include <string>

namespace mirefell {

namespace {

// Every sound the game plays: its name here and its file under the sound folder.
constexpr std::array kSoundNames{
    "swing",    "swing_heavy", "blade_hit",    "player_hurt", "enemy_death", "boss_death",
    "footstep", "chest_open",  "healing_loop", "victory",     "defeat",      "ambient_loop",
};

// Gains the sounds were balanced with: the steps and the drone sit under the fight.
constexpr float kFootstepGain = 0.55f;
constexpr float kAmbienceGain = 0.5f;
constexpr float kShimmerGain = 0.7f;

} // namespace

GameAudio::GameAudio(vesk::audio::AudioEngine& engine, const std::filesystem::path& folder)
    : mEngine(engine) {
    for (const char* name : kSoundNames) {
        if (auto loaded = mEngine.load(name, folder / (std::string(name) + ".wav")); !loaded) {
            spdlog::warn("Sound {} is silent: {}", name, loaded.error());
        }
    }
}

GameAudio::~GameAudio() {
    mEngine.stopLoop(mAmbience);
    mEngine.stopLoop(mShimmer);
}

void GameAudio::startAmbience() {
    if (!mEngine.isLooping(mAmbience)) {
        mAmbience = mEngine.startLoop("ambient_loop", std::nullopt, kAmbienceGain);
    }
}

void GameAudio::update(const glm::vec3& listenerPosition, const glm::vec3& listenerFront) {
    mEngine.setListener(listenerPosition, listenerFront);
    if (!mHealedSinceUpdate && mShimmer != 0) {
        mEngine.stopLoop(mShimmer);
        mShimmer = 0;
    }
    mHealedSinceUpdate = false;
    mEngine.collectFinished();
}

void GameAudio::swordSwing(bool upgraded) {
    mEngine.play(upgraded ? "swing_heavy" : "swing");
}

void GameAudio::bladeHit(const glm::vec3& enemyPosition) {
    mEngine.play("blade_hit", enemyPosition);
}

void GameAudio::playerHurt(const glm::vec3& enemyPosition) {
    mEngine.play("player_hurt", enemyPosition);
}

void GameAudio::enemyDied(const glm::vec3& position, bool boss) {
    mEngine.play(boss ? "boss_death" : "enemy_death", position);
}

void GameAudio::footstep() {
    // Alternate feet land a little differently.
    const float pitch = (mSteps++ % 2 == 0) ? 1.0f : 0.93f;
    mEngine.play("footstep", std::nullopt, pitch, kFootstepGain);
}

void GameAudio::chestOpened(const glm::vec3& position) {
    mEngine.play("chest_open", position);
}

void GameAudio::healing(const glm::vec3& poolPosition) {
    mHealedSinceUpdate = true;
    if (!mEngine.isLooping(mShimmer)) {
        mShimmer = mEngine.startLoop("healing_loop", poolPosition, kShimmerGain);
    }
}

void GameAudio::gameEnded(bool victory) {
    mEngine.play(victory ? "victory" : "defeat");
}

} // namespace mirefell
