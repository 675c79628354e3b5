/*
 * Opens the audio engine, then loads the sounds into it, and hands both back as one movable bundle
 * or the engine's error.
 */
#include "audio/AudioStartup.hpp"

#include "audio/AudioEngine.hpp"
#include "audio/GameAudio.hpp"

namespace mirefell {

// Defaulted here, where AudioEngine and GameAudio are complete types; the header only declares
// them, and unique_ptr needs the full type to delete.
OpenedGameAudio::OpenedGameAudio() = default;
OpenedGameAudio::OpenedGameAudio(OpenedGameAudio&&) noexcept = default;
OpenedGameAudio& OpenedGameAudio::operator=(OpenedGameAudio&&) noexcept = default;

OpenedGameAudio::~OpenedGameAudio() = default;

std::expected<OpenedGameAudio, std::string> openGameAudio(int volumePercent,
                                                          const std::filesystem::path& folder) {
    auto engine = vesk::audio::AudioEngine::create({.volume = static_cast<float>(volumePercent) / 100.0f});
    if (!engine) {
        return std::unexpected(engine.error());
    }
    OpenedGameAudio opened;
    opened.engine = std::move(*engine);
    // GameAudio keeps a reference to the engine. The engine lives on the heap, so moving the
    // bundle leaves that reference valid.
    opened.sounds = std::make_unique<GameAudio>(*opened.engine, folder);
    opened.volumePercent = volumePercent;
    return opened;
}

std::future<std::expected<OpenedGameAudio, std::string>> openGameAudioAsync(int volumePercent,
                                                                            std::filesystem::path folder) {
    return std::async(std::launch::async, [volumePercent, folder = std::move(folder)] {
        return openGameAudio(volumePercent, folder);
    });
}

} // namespace mirefell
