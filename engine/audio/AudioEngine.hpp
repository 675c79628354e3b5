#pragma once

#include <glm/glm.hpp>

#include <atomic>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct ma_engine;
struct ma_context;
struct ma_sound;

namespace vesk::audio {

struct DecodedSound;

enum class AudioOutput {
    Device,  // the system's playback device, or miniaudio's null back end when there is none
    Offline, // no device at all: the owner pulls the mix with readFrames (tests)
};

struct AudioEngineCreateInfo {
    AudioOutput output = AudioOutput::Device;
    std::uint32_t sampleRate = 0; // 0: the device's own rate (an offline engine uses 22050)
    float volume = 1.0f;          // master gain, 0 silent
};

// A loop started by startLoop; 0 is never a loop.
using LoopId = std::uint32_t;

// Positional sound through miniaudio's engine. Mixing runs on miniaudio's own audio thread; every
// method here is for the one thread that plays (the main loop). The listener stands where the owner
// puts it (the game puts it at the active camera), and positioned sounds are panned and attenuated
// from there. Sounds are decoded once when loaded and shared by every voice that plays them.
class AudioEngine {
public:
    static std::expected<std::unique_ptr<AudioEngine>, std::string> create(const AudioEngineCreateInfo& info);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // Decodes the file and keeps it under `name`; an unreadable file gives an error text.
    std::expected<void, std::string> load(const std::string& name, const std::filesystem::path& path);
    bool isLoaded(std::string_view name) const;

    // A one-shot voice. With a position it is spatialised from the listener; without one it is heard
    // as it is (the player's own sounds). An unknown name plays nothing.
    void play(std::string_view name, std::optional<glm::vec3> position = std::nullopt, float pitch = 1.0f,
              float gain = 1.0f);
    // A voice that repeats until stopLoop; 0 for an unknown name.
    LoopId startLoop(std::string_view name, std::optional<glm::vec3> position = std::nullopt,
                     float gain = 1.0f);
    void stopLoop(LoopId loop);
    bool isLooping(LoopId loop) const;

    void setListener(const glm::vec3& position, const glm::vec3& front);
    // The master gain, 0 silent, 1 as the sounds were made.
    void setVolume(float gain);
    float getVolume() const;
    // Stops the mix where it is (every voice and loop holds its place) and goes on from there: the
    // game's pause menu.
    void pauseAll();
    void resumeAll();

    // Frees the one-shots that have ended; call once a frame.
    void collectFinished();
    std::size_t getVoiceCount() const { return mVoices.size(); }
    // How many voices of each sound the mixer has pulled samples from so far: finished one-shots and
    // every voice still playing that has begun to sound. A sound asked for but never mixed (a voice
    // the graph does not reach, an engine nobody reads) is not counted, so this tells what a player
    // could have heard, sound by sound.
    std::map<std::string, int> getMixedCounts() const;

    // Offline engines only: mixes the next frames into `out` (interleaved, getChannels() floats per
    // frame) and returns the number of frames written.
    std::uint64_t readFrames(std::span<float> out);
    std::uint32_t getChannels() const;
    std::uint32_t getSampleRate() const;
    // True when the engine mixes into miniaudio's null back end (no device on this system).
    bool playsIntoNothing() const { return mPlaysIntoNothing; }
    // The largest absolute sample mixed so far, after the master volume: what the device was handed.
    // The null back end takes a mix too, so this tells a silent game from a sounding one without a
    // sound card.
    float getMixPeak() const { return mMixPeak.load(std::memory_order_relaxed); }

private:
    // Each uninitialises its miniaudio object before freeing it.
    struct SoundDeleter {
        void operator()(ma_sound* sound) const;
    };
    struct EngineDeleter {
        void operator()(ma_engine* engine) const;
    };
    struct ContextDeleter {
        void operator()(ma_context* context) const;
    };
    using SoundPtr = std::unique_ptr<ma_sound, SoundDeleter>;

    // One playing copy of a loaded sound (AudioEngine.cpp).
    struct Voice;

    AudioEngine();
    ma_sound* startVoice(std::string_view name, std::optional<glm::vec3> position, LoopId loop);

    // Declared in the order they must go: the context outlives the engine, the engine its sounds.
    std::unique_ptr<ma_context, ContextDeleter> mContext;
    std::unique_ptr<ma_engine, EngineDeleter> mEngine;
    std::unordered_map<std::string, std::shared_ptr<const DecodedSound>> mSounds;
    std::vector<std::unique_ptr<Voice>> mVoices;
    std::map<std::string, int> mMixedFinished; // one-shots that played to their end and were freed
    LoopId mNextLoop = 1;
    bool mPlaysIntoNothing = false;
    std::atomic<float> mMixPeak{0.0f}; // written by the mixing thread alone
};

} // namespace vesk::audio
