#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace vesk::audio {

// Whether the kernel's sound device folder (/dev/snd on Linux) holds a playback device ("pcmC0D0p").
// ALSA is only asked for a device when one exists: without a card, ALSA prints a page of errors on
// stderr while it looks for one, and a machine without sound should start as quietly as any other.
bool hasAlsaPlaybackDevice(const std::filesystem::path& soundDeviceFolder);

// Whether a PulseAudio (or PipeWire) server can be reached: PULSE_SERVER names one (`serverVariable`, the
// variable's value, empty when unset), or one of `sockets` exists (the session's and the system's
// "pulse/native"). Only then is the server asked: a client that tries to connect with no server
// there leaves allocations behind in libpulse, and costs start-up time for nothing.
bool hasPulseAudioServer(std::string_view serverVariable, std::span<const std::filesystem::path> sockets);

} // namespace vesk::audio
