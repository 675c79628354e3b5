#pragma once

#include <filesystem>

namespace vesk::audio {

// Whether the kernel's sound device folder (/dev/snd on Linux) holds a playback device ("pcmC0D0p").
// ALSA is only asked for a device when one exists: without a card, ALSA prints a page of errors on
// stderr while it looks for one, and a machine without sound should start as quietly as any other.
bool hasAlsaPlaybackDevice(const std::filesystem::path& soundDeviceFolder);

} // namespace vesk::audio
