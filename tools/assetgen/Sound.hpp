#pragma once

// Mono sound clips and the WAV files the game plays them from.

#include <filesystem>
#include <vector>

constexpr int kSoundRate = 22050; // samples a second: plenty for these sounds, half the size of 44.1 kHz

struct Sound {
    std::vector<float> samples; // mono, nominally in [-1, 1]

    explicit Sound(float seconds) : samples(static_cast<size_t>(seconds * kSoundRate), 0.0f) {}
    size_t size() const { return samples.size(); }
    float time(size_t i) const { return static_cast<float>(i) / kSoundRate; }

    // Scales the clip so its loudest sample reaches `peak`.
    void normalise(float peak);
    // A short fade at both ends, so no clip starts or stops with a click.
    void fadeEnds(float seconds);
    // Writes a 16-bit mono PCM WAV file.
    void save(const std::filesystem::path& path) const;
};
