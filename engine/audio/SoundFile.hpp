#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace vesk::audio {

// A sound file decoded in full: interleaved 32-bit float samples at the rate the engine mixes at, in
// the file's own channel count (a mono sound stays mono so that it can be spatialised).
struct DecodedSound {
    std::vector<float> samples;
    std::uint32_t channels = 0;
    std::uint32_t sampleRate = 0;

    std::uint64_t frameCount() const { return channels == 0 ? 0 : samples.size() / channels; }
};

// Decodes the whole file, resampled to `sampleRate`. A missing, unreadable or undecodable file, and one
// that holds no sound at all, gives an error text that starts with the file's path.
std::expected<DecodedSound, std::string> decodeSoundFile(const std::filesystem::path& path,
                                                         std::uint32_t sampleRate);

} // namespace vesk::audio
