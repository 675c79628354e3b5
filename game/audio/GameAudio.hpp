#pragma once

#include "flow/GameEvents.hpp"

#include "audio/AudioEngine.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace mirefell {

// The game's sounds on the engine's audio: which file each moment plays, where, and the loops (the
// dungeon ambience, the healing shimmer). Enemy, chest and pool sounds play where those stand, so the
// listener (the active camera) hears them from their side; the player's own sounds are unpanned. Each
// moment of the game arrives as one of the tick's events; a new sound is one more case in play().
class GameAudio {
public:
    // Loads every sound from `folder` (normally "assets/sounds"). A file that cannot be read is logged
    // as a warning and its moment stays silent.
    GameAudio(vesk::audio::AudioEngine& engine, const std::filesystem::path& folder);
    ~GameAudio();
    GameAudio(const GameAudio&) = delete;
    GameAudio& operator=(const GameAudio&) = delete;

    // The low dungeon drone with its torch crackle, under everything from now on.
    void startAmbience();
    // Once a frame: moves the listener, stops the shimmer when no pool healed since the last frame,
    // and frees finished voices.
    void update(const glm::vec3& listenerPosition, const glm::vec3& listenerFront);

    // The sound of one moment of the game, where it happened.
    void play(const GameEvent& event);
    // Every event of one tick, in order.
    void play(const GameEvents& events);

    bool isShimmering() const { return mEngine.isLooping(mShimmer); }
    bool isAmbienceOn() const { return mEngine.isLooping(mAmbience); }

private:
    vesk::audio::AudioEngine& mEngine;
    vesk::audio::LoopId mAmbience = 0;
    vesk::audio::LoopId mShimmer = 0;
    bool mHealedSinceUpdate = false;
    std::uint32_t mSteps = 0;
};

} // namespace mirefell
