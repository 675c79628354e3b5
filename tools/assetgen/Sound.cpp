/*
 * Levels, fades and saves mono float clips. The sound generators fill the samples, fade the ends
 * where needed, normalise and then save; fading before normalising means the peak is measured on
 * what remains after the fade.
 */
#include "Sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace {

// Shifting out the bytes gives WAV's little-endian order on any host: 22050 (0x5622) becomes 22 56
// 00 00.
void putU32(std::ofstream& out, std::uint32_t value) {
    const char bytes[4] = {static_cast<char>(value), static_cast<char>(value >> 8),
                           static_cast<char>(value >> 16), static_cast<char>(value >> 24)};
    out.write(bytes, 4);
}

void putU16(std::ofstream& out, std::uint16_t value) {
    const char bytes[2] = {static_cast<char>(value), static_cast<char>(value >> 8)};
    out.write(bytes, 2);
}

} // namespace

void Sound::normalise(float peak) {
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent or empty clip is left alone, which avoids dividing by zero.
    if (loudest > 0.0f) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

void Sound::fadeEnds(float seconds) {
    // Capping at half the clip keeps the two ramps from overlapping; 0.004 s gives 88 samples.
    const size_t n = std::min(size() / 2, static_cast<size_t>(seconds * kSoundRate));
    for (size_t i = 0; i < n; ++i) {
        const float gain = static_cast<float>(i) / static_cast<float>(n);
        samples[i] *= gain;
        samples[size() - 1 - i] *= gain;
    }
}

void Sound::save(const std::filesystem::path& path) const {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
    const auto dataBytes = static_cast<std::uint32_t>(size() * 2);
    out.write("RIFF", 4);
    // 36 counts the header bytes after this field: 4 for WAVE, 24 for the format chunk, 8 for the
    // data chunk's header.
    putU32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    putU32(out, 16);             // format chunk size
    putU16(out, 1);              // PCM
    putU16(out, 1);              // mono
    putU32(out, kSoundRate);     // sample rate
    putU32(out, kSoundRate * 2); // bytes a second
    putU16(out, 2);              // bytes a frame
    putU16(out, 16);             // bits a sample
    out.write("data", 4);
    putU32(out, dataBytes);
    for (float s : samples) {
        // Without the clamp, a sample beyond full scale would not fit in 16 bits.
        const float clamped = std::clamp(s, -1.0f, 1.0f);
        putU16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(clamped * 32767.0f))));
    }
}
