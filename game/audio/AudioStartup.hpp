#pragma once

#include <expected>
#include <filesystem>
#include <future>
#include <memory>
#include <string>

namespace vesk::audio {
class AudioEngine;
}

namespace mirefell {

class GameAudio;

// The game's sound once opened: the device (miniaudio's null back end when the system has none), the
// game's sounds decoded into it, and the volume it was opened at.
struct OpenedGameAudio {
    OpenedGameAudio();
    OpenedGameAudio(OpenedGameAudio&&) noexcept;
    OpenedGameAudio& operator=(OpenedGameAudio&&) noexcept;
    ~OpenedGameAudio();

    std::unique_ptr<vesk::audio::AudioEngine> engine;
    // Declared after the engine, so destroyed before it: the sounds stop their loops through it.
    std::unique_ptr<GameAudio> sounds;
    int volumePercent = 100;
};

// Opens the device at `volumePercent` (config.txt's volume, 0 to 100) and loads the sounds from
// `folder`; the error says why there is no sound at all.
std::expected<OpenedGameAudio, std::string> openGameAudio(int volumePercent,
                                                          const std::filesystem::path& folder);

// openGameAudio on a worker thread. Probing the sound devices and decoding the sounds took 17 to 24 ms
// with the null back end (longer where a sound server answers) and need nothing from the window or the
// device, so they run while start-up loads the models and builds the dungeon instead of before the
// first frame.
std::future<std::expected<OpenedGameAudio, std::string>> openGameAudioAsync(int volumePercent,
                                                                            std::filesystem::path folder);

} // namespace mirefell
