#include "audio/AudioEngine.hpp"

#include "audio/Miniaudio.hpp"
#include "audio/SoundDevices.hpp"
#include "audio/SoundFile.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <span>

namespace vesk::audio {

namespace {

constexpr std::uint32_t kOfflineSampleRate = 22050;
constexpr std::uint32_t kChannels = 2;
// Nearer than this a sound plays at full gain; beyond it the gain falls off as 1 / distance.
constexpr float kMinDistance = 2.0f;
// The listener hears the half space in front of it at full gain and what is right behind it at this
// gain: stereo panning alone cannot tell front from back, a quieter back can.
constexpr float kBehindGain = 0.5f;

std::string resultText(ma_result result) {
    return ma_result_description(result);
}

// The back ends worth trying on this system, the null back end last so an engine always comes up.
std::vector<ma_backend> playbackBackends() {
    std::vector<ma_backend> backends;
    const char* server = std::getenv("PULSE_SERVER");
    std::vector<std::filesystem::path> sockets{"/run/pulse/native"};
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && *runtime != '\0') {
        sockets.insert(sockets.begin(), std::filesystem::path(runtime) / "pulse" / "native");
    }
    if (hasPulseAudioServer(server != nullptr ? server : "", sockets)) {
        backends.push_back(ma_backend_pulseaudio);
    }
    if (hasAlsaPlaybackDevice("/dev/snd")) {
        backends.push_back(ma_backend_alsa);
    }
    backends.push_back(ma_backend_null);
    return backends;
}

// miniaudio's hook at the end of every mix (on its audio thread, or in readFrames offline): keeps the
// loudest sample so far. Only the mixing thread writes the peak.
void noteMixPeak(void* peak, float* frames, ma_uint64 frameCount) {
    auto* loudest = static_cast<std::atomic<float>*>(peak);
    float value = loudest->load(std::memory_order_relaxed);
    for (const float sample : std::span<const float>(frames, frameCount * kChannels)) {
        value = std::max(value, std::abs(sample));
    }
    loudest->store(value, std::memory_order_relaxed);
}

struct BufferDeleter {
    void operator()(ma_audio_buffer* buffer) const {
        ma_audio_buffer_uninit(buffer);
        delete buffer;
    }
};

} // namespace

// Its own read position over samples shared with the loaded sound. Members go in reverse order, so the
// sound leaves the mix before its buffer and samples go; a voice is never moved, since a member-wise
// move would free the samples before the sound that reads them stops.
struct AudioEngine::Voice {
    std::shared_ptr<const DecodedSound> samples; // outlives a reload of the same name
    std::unique_ptr<ma_audio_buffer, BufferDeleter> buffer;
    SoundPtr sound;
    LoopId loop = 0; // 0: a one-shot
    std::string name;
};

AudioEngine::AudioEngine() = default;

void AudioEngine::SoundDeleter::operator()(ma_sound* sound) const {
    ma_sound_uninit(sound);
    delete sound;
}

void AudioEngine::EngineDeleter::operator()(ma_engine* engine) const {
    ma_engine_uninit(engine);
    delete engine;
}

void AudioEngine::ContextDeleter::operator()(ma_context* context) const {
    ma_context_uninit(context);
    delete context;
}

std::expected<std::unique_ptr<AudioEngine>, std::string>
AudioEngine::create(const AudioEngineCreateInfo& info) {
    std::unique_ptr<AudioEngine> audio(new AudioEngine());
    ma_engine_config config = ma_engine_config_init();
    config.channels = kChannels;
    config.sampleRate = info.sampleRate;
    config.onProcess = noteMixPeak;
    config.pProcessUserData = &audio->mMixPeak;
    if (info.output == AudioOutput::Offline) {
        config.noDevice = MA_TRUE;
        if (config.sampleRate == 0) {
            config.sampleRate = kOfflineSampleRate;
        }
    } else {
        const std::vector<ma_backend> backends = playbackBackends();
        auto context = std::make_unique<ma_context>();
        ma_result result =
            ma_context_init(backends.data(), static_cast<ma_uint32>(backends.size()), nullptr, context.get());
        if (result != MA_SUCCESS) {
            return std::unexpected(resultText(result));
        }
        audio->mContext.reset(context.release());
        config.pContext = audio->mContext.get();
    }

    auto engine = std::make_unique<ma_engine>();
    ma_result result = ma_engine_init(&config, engine.get());
    if (result != MA_SUCCESS && audio->mContext && audio->mContext->backend != ma_backend_null) {
        // A server that answered but has no usable sink: the null back end still takes the mix.
        audio->mContext.reset();
        const ma_backend null = ma_backend_null;
        auto context = std::make_unique<ma_context>();
        if (ma_context_init(&null, 1, nullptr, context.get()) == MA_SUCCESS) {
            audio->mContext.reset(context.release());
            config.pContext = audio->mContext.get();
            result = ma_engine_init(&config, engine.get());
        }
    }
    if (result != MA_SUCCESS) {
        return std::unexpected(resultText(result));
    }
    audio->mEngine.reset(engine.release());
    audio->mPlaysIntoNothing = audio->mContext && audio->mContext->backend == ma_backend_null;
    if (audio->mPlaysIntoNothing) {
        spdlog::info("No audio device: sound plays into miniaudio's null back end");
    }

    ma_engine_listener_set_world_up(audio->mEngine.get(), 0, 0.0f, 1.0f, 0.0f);
    ma_engine_listener_set_cone(audio->mEngine.get(), 0, std::numbers::pi_v<float>,
                                2.0f * std::numbers::pi_v<float>, kBehindGain);
    audio->setVolume(info.volume);
    return audio;
}

AudioEngine::~AudioEngine() {
    // Voices first: their sounds are nodes of the engine's graph.
    mVoices.clear();
    mSounds.clear();
    mEngine.reset();
    mContext.reset();
}

std::expected<void, std::string> AudioEngine::load(const std::string& name,
                                                   const std::filesystem::path& path) {
    auto decoded = decodeSoundFile(path, getSampleRate());
    if (!decoded) {
        return std::unexpected(decoded.error());
    }
    mSounds[name] = std::make_shared<const DecodedSound>(std::move(*decoded));
    return {};
}

bool AudioEngine::isLoaded(std::string_view name) const {
    return mSounds.contains(std::string(name));
}

ma_sound* AudioEngine::startVoice(std::string_view name, std::optional<glm::vec3> position, LoopId loop) {
    auto source = mSounds.find(std::string(name));
    if (source == mSounds.end()) {
        return nullptr;
    }
    auto voice = std::make_unique<Voice>();
    voice->samples = source->second;
    voice->name = source->first;
    const DecodedSound& samples = *voice->samples;
    ma_audio_buffer_config config = ma_audio_buffer_config_init(
        ma_format_f32, samples.channels, samples.frameCount(), samples.samples.data(), nullptr);
    config.sampleRate = samples.sampleRate;
    // Each uninitialised object is freed without its deleter: there is nothing to uninitialise.
    voice->buffer.reset(new ma_audio_buffer());
    if (ma_audio_buffer_init(&config, voice->buffer.get()) != MA_SUCCESS) {
        delete voice->buffer.release();
        return nullptr;
    }
    voice->sound.reset(new ma_sound());
    if (ma_sound_init_from_data_source(mEngine.get(), voice->buffer.get(), 0, nullptr, voice->sound.get()) !=
        MA_SUCCESS) {
        delete voice->sound.release();
        return nullptr;
    }
    voice->loop = loop;
    ma_sound* sound = voice->sound.get();
    if (position) {
        ma_sound_set_position(sound, position->x, position->y, position->z);
        ma_sound_set_min_distance(sound, kMinDistance);
        // Nothing here moves fast enough to be heard shifting in pitch.
        ma_sound_set_doppler_factor(sound, 0.0f);
    } else {
        ma_sound_set_spatialization_enabled(sound, MA_FALSE);
    }
    ma_sound_set_looping(sound, loop != 0 ? MA_TRUE : MA_FALSE);
    mVoices.push_back(std::move(voice));
    return sound;
}

void AudioEngine::play(std::string_view name, std::optional<glm::vec3> position, float pitch, float gain) {
    if (ma_sound* sound = startVoice(name, position, 0)) {
        ma_sound_set_pitch(sound, pitch);
        ma_sound_set_volume(sound, gain);
        ma_sound_start(sound);
    }
}

LoopId AudioEngine::startLoop(std::string_view name, std::optional<glm::vec3> position, float gain) {
    const LoopId loop = mNextLoop++;
    ma_sound* sound = startVoice(name, position, loop);
    if (sound == nullptr) {
        return 0;
    }
    ma_sound_set_volume(sound, gain);
    ma_sound_start(sound);
    return loop;
}

void AudioEngine::stopLoop(LoopId loop) {
    if (loop == 0) {
        return;
    }
    std::erase_if(mVoices, [loop](const std::unique_ptr<Voice>& voice) { return voice->loop == loop; });
}

bool AudioEngine::isLooping(LoopId loop) const {
    return loop != 0 && std::ranges::any_of(mVoices, [loop](const std::unique_ptr<Voice>& voice) {
               return voice->loop == loop;
           });
}

void AudioEngine::setListener(const glm::vec3& position, const glm::vec3& front) {
    ma_engine_listener_set_position(mEngine.get(), 0, position.x, position.y, position.z);
    ma_engine_listener_set_direction(mEngine.get(), 0, front.x, front.y, front.z);
}

void AudioEngine::setVolume(float gain) {
    ma_engine_set_volume(mEngine.get(), std::max(0.0f, gain));
}

void AudioEngine::pauseAll() {
    ma_engine_stop(mEngine.get());
}

void AudioEngine::resumeAll() {
    ma_engine_start(mEngine.get());
}

float AudioEngine::getVolume() const {
    return ma_engine_get_volume(mEngine.get());
}

void AudioEngine::collectFinished() {
    std::erase_if(mVoices, [this](const std::unique_ptr<Voice>& voice) {
        const bool finished = voice->loop == 0 && ma_sound_at_end(voice->sound.get());
        if (finished) {
            ++mMixedFinished[voice->name];
        }
        return finished;
    });
}

std::map<std::string, int> AudioEngine::getMixedCounts() const {
    std::map<std::string, int> counts = mMixedFinished;
    for (const auto& voice : mVoices) {
        ma_uint64 cursor = 0;
        if (ma_sound_get_cursor_in_pcm_frames(voice->sound.get(), &cursor) == MA_SUCCESS && cursor > 0) {
            ++counts[voice->name];
        }
    }
    return counts;
}

std::uint64_t AudioEngine::readFrames(std::span<float> out) {
    const std::uint32_t channels = getChannels();
    const ma_uint64 frames = out.size() / channels;
    ma_uint64 read = 0;
    ma_engine_read_pcm_frames(mEngine.get(), out.data(), frames, &read);
    // A graph with no voice reports nothing read; what a device would play then is silence.
    std::fill(out.begin() + static_cast<std::ptrdiff_t>(read * channels), out.end(), 0.0f);
    return frames;
}

std::uint32_t AudioEngine::getChannels() const {
    return ma_engine_get_channels(mEngine.get());
}

std::uint32_t AudioEngine::getSampleRate() const {
    return ma_engine_get_sample_rate(mEngine.get());
}

} // namespace vesk::audio
