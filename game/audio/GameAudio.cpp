/*
 * Turns the game's events into calls on the audio engine, one branch per event type. Most events
 * start a one-shot sound, while healing keeps a loop alive: play() raises a flag and update()
 * lowers it, ending the loop once a whole frame passes without it. The engine is only borrowed and
 * has to outlive this object, whose destructor still uses it.
 */
#include "audio/GameAudio.hpp"

#include "actors/EnemyKind.hpp"

#include <spdlog/spdlog.h>

#include <array>
#include <string>
#include <type_traits>
#include <variant>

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
    // Each name is both the engine's key and the file stem, so "swing" loads swing.wav. A failed
    // load does not end the loop, and the remaining sounds still get their turn.
    for (const char* name : kSoundNames) {
        if (auto loaded = mEngine.load(name, folder / (std::string(name) + ".wav")); !loaded) {
            spdlog::warn("Sound {} is silent: {}", name, loaded.error());
        }
    }
}

// The loops belong to an engine that may live on, so they are ended here.
GameAudio::~GameAudio() {
    mEngine.stopLoop(mAmbience);
    mEngine.stopLoop(mShimmer);
}

void GameAudio::startAmbience() {
    // A second call while the drone runs must not lay another over it.
    if (!mEngine.isLooping(mAmbience)) {
        mAmbience = mEngine.startLoop("ambient_loop", std::nullopt, kAmbienceGain);
    }
}

void GameAudio::update(const glm::vec3& listenerPosition, const glm::vec3& listenerFront) {
    mEngine.setListener(listenerPosition, listenerFront);
    if (!mHealedSinceUpdate && mShimmer != 0) {
        mEngine.stopLoop(mShimmer);
        // Zero means no shimmer is held, so later frames do not stop the same loop again.
        mShimmer = 0;
    }
    mHealedSinceUpdate = false;
    mEngine.collectFinished();
}

void GameAudio::play(const GameEvents& events) {
    for (const GameEvent& event : events) {
        play(event);
    }
}

void GameAudio::play(const GameEvent& event) {
    const auto sound = [this](const auto& moment) {
        using Moment = std::decay_t<decltype(moment)>;
        if constexpr (std::is_same_v<Moment, SwordSwung>) {
            mEngine.play(moment.upgraded ? "swing_heavy" : "swing");
        } else if constexpr (std::is_same_v<Moment, BlowLanded>) {
            mEngine.play("blade_hit", moment.enemyPosition);
        } else if constexpr (std::is_same_v<Moment, PlayerHurt>) {
            mEngine.play("player_hurt", moment.from);
        } else if constexpr (std::is_same_v<Moment, EnemyDied>) {
            if (moment.kind != nullptr) {
                mEngine.play(moment.kind->deathSound, moment.position);
            }
        } else if constexpr (std::is_same_v<Moment, Footstep>) {
            // Alternate feet land a little differently.
            const float pitch = (mSteps++ % 2 == 0) ? 1.0f : 0.93f;
            // The first step plays at pitch 1.0, the second at 0.93, the third at 1.0 again.
            mEngine.play("footstep", std::nullopt, pitch, kFootstepGain);
        } else if constexpr (std::is_same_v<Moment, ChestOpened>) {
            mEngine.play("chest_open", moment.position);
        } else if constexpr (std::is_same_v<Moment, Healed>) {
            mHealedSinceUpdate = true;
            // Healed can arrive on many ticks in a row; only the first starts the loop, at that
            // event's pool, and the rest just keep the flag up.
            if (!mEngine.isLooping(mShimmer)) {
                mShimmer = mEngine.startLoop("healing_loop", moment.pool, kShimmerGain);
            }
        } else if constexpr (std::is_same_v<Moment, GameEnded>) {
            mEngine.play(moment.victory ? "victory" : "defeat");
        } else {
            // Reached only by an event type that no branch above handles, which then fails to
            // compile instead of passing unheard.
            static_assert(false, "every game event has its sound (or says here that it has none)");
        }
    };
    std::visit(sound, event);
}

} // namespace mirefell
