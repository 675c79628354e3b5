#pragma once

// The few signal pieces the sounds are built from. Everything is deterministic: the noise is our own
// generator, so the same build writes the same files.

#include <cstdint>

// White noise in [-1, 1] from a 32-bit xorshift generator.
class NoiseSource {
public:
    explicit NoiseSource(std::uint32_t seed) : mState(seed != 0 ? seed : 0x9e3779b9u) {}
    float next();
    // Uniform in [0, 1).
    float uniform();

private:
    std::uint32_t mState;
};

// A two-pole filter (the usual audio-cookbook biquad) whose frequency may change every sample.
class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };
    Biquad(Kind kind, float frequency, float q);
    void set(float frequency, float q);
    float process(float in);

private:
    Kind mKind;
    float mB0 = 0, mB1 = 0, mB2 = 0, mA1 = 0, mA2 = 0;
    float mX1 = 0, mX2 = 0, mY1 = 0, mY2 = 0;
};

// A smooth rise over `attack` seconds, then an exponential fall with time constant `decay`.
float envelope(float t, float attack, float decay);
// 0 at both ends, 1 in the middle: sin^2 over [0, length].
float window(float t, float length);
// A sine oscillator whose frequency may glide: keeps its phase between calls.
class Oscillator {
public:
    float sine(float frequency);
    // A band-limited enough sawtooth for low notes: the sum of its first eight harmonics.
    float saw(float frequency);

private:
    double mPhase = 0.0; // in cycles
    void advance(float frequency);
};
