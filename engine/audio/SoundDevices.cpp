/*
 * Answers both questions from file system entries and a passed-in string, without calling an audio
 * library; a path that cannot be looked up counts as absent.
 */
#include "audio/SoundDevices.hpp"

#include <string>
#include <system_error>

namespace vesk::audio {

bool hasAlsaPlaybackDevice(const std::filesystem::path& soundDeviceFolder) {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(soundDeviceFolder, error)) {
        const std::string name = entry.path().filename().string();
        // "pcmC0D0p" passes; "pcmC0D0c", a capture device, fails on its last letter and
        // "controlC0" on its prefix.
        if (name.starts_with("pcmC") && name.ends_with('p')) {
            return true;
        }
    }
    return false;
}

bool hasPulseAudioServer(std::string_view serverVariable, std::span<const std::filesystem::path> sockets) {
    if (!serverVariable.empty()) {
        return true;
    }
    std::error_code error;
    for (const std::filesystem::path& socket : sockets) {
        if (std::filesystem::exists(socket, error)) {
            return true;
        }
    }
    return false;
}

} // namespace vesk::audio
