/*
 * Produces and shapes audio one sample at a time at kSoundRate. NoiseSource, Biquad and Oscillator
 * carry state from call to call, so each needs one call per sample, in order; envelope and window
 * depend only on the time passed in.
 */
#include "Synth.hpp"

#include "Sound.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
}

float NoiseSource::next() {
    return uniform() * 2.0f - 1.0f;
}

float NoiseSource::uniform() {
    // These steps never turn a nonzero state into zero, and zero would stay zero for good; the
    // constructor therefore replaces a zero seed.
    mState ^= mState << 13;
    mState ^= mState >> 17;
    mState ^= mState << 5;
    // 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(mState >> 8) / static_cast<float>(1u << 24);
}

Biquad::Biquad(Kind kind, float frequency, float q) : mKind(kind) {
    set(frequency, q);
}

void Biquad::set(float frequency, float q) {
    // Only the coefficients change here; the sample history stays, so a sweep runs on without a
    // restart. q must not be 0.
    const float w = kTwoPi * std::clamp(frequency, 10.0f, 0.45f * kSoundRate) / kSoundRate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float c = std::cos(w);
    const float a0 = 1.0f + alpha;
    switch (mKind) {
    case Kind::LowPass:
        mB0 = (1.0f - c) * 0.5f;
        mB1 = 1.0f - c;
        mB2 = mB0;
        break;
    case Kind::HighPass:
        mB0 = (1.0f + c) * 0.5f;
        mB1 = -(1.0f + c);
        mB2 = mB0;
        break;
    case Kind::BandPass:
        mB0 = alpha;
        mB1 = 0.0f;
        mB2 = -alpha;
        break;
    }
    mB0 /= a0;
    mB1 /= a0;
    mB2 /= a0;
    mA1 = -2.0f * c / a0;
    mA2 = (1.0f - alpha) / a0;
}

float Biquad::process(float in) {
    const float out = mB0 * in + mB1 * mX1 + mB2 * mX2 - mA1 * mY1 - mA2 * mY2;
    mX2 = mX1;
    mX1 = in;
    mY2 = mY1;
    mY1 = out;
    return out;
}

float envelope(float t, float attack, float decay) {
    if (t < 0.0f) {
        return 0.0f;
    }
    // With attack 0 this branch is never taken, which avoids dividing by zero.
    if (t < attack) {
        const float x = t / attack;
        return x * x * (3.0f - 2.0f * x);
    }
    return std::exp(-(t - attack) / decay);
}

float window(float t, float length) {
    if (t <= 0.0f || t >= length) {
        return 0.0f;
    }
    const float s = std::sin(std::numbers::pi_v<float> * t / length);
    return s * s;
}

void Oscillator::advance(float frequency) {
    mPhase += static_cast<double>(frequency) / kSoundRate;
    mPhase -= std::floor(mPhase);
}

float Oscillator::sine(float frequency) {
    const float value = std::sin(kTwoPi * static_cast<float>(mPhase));
    advance(frequency);
    return value;
}

float Oscillator::saw(float frequency) {
    float value = 0.0f;
    // The eighth harmonic aliases once `frequency` exceeds a sixteenth of kSoundRate.
    for (int k = 1; k <= 8; ++k) {
        value += std::sin(kTwoPi * static_cast<float>(mPhase) * k) / k;
    }
    advance(frequency);
    return value * 0.55f;
}
