#pragma once

#include <cstdint>

namespace vesk {

// Gradient noise for the procedural textures, configured like a FastNoiseLite instance (same settings,
// same defaults) but with its own lattice hashing, so values differ from that library's. Every result
// is a pure function of the settings and the coordinates: the same inputs give the same bits on every
// run. 2D only.
class Noise {
public:
    enum class Type { OpenSimplex2, OpenSimplex2S, Perlin };
    enum class FractalType { None, FBm };
    enum class DomainWarpType { OpenSimplex2 };

    explicit Noise(std::int32_t seed = 1337) : mSeed(seed) {}

    void setSeed(std::int32_t seed) { mSeed = seed; }
    void setFrequency(float frequency) { mFrequency = frequency; }
    void setNoiseType(Type type) { mType = type; }
    void setFractalType(FractalType type) { mFractalType = type; }
    void setFractalOctaves(int octaves);
    void setFractalLacunarity(float lacunarity) { mLacunarity = lacunarity; }
    void setFractalGain(float gain);
    void setDomainWarpType(DomainWarpType type) { mDomainWarpType = type; }
    void setDomainWarpAmp(float amplitude) { mDomainWarpAmp = amplitude; }

    // Roughly in [-1, 1]; continuous in x and y.
    float getNoise(float x, float y) const;

    // Moves (x, y) by a smooth vector field of at most about the warp amplitude, sampled at the
    // generator's frequency.
    void domainWarp(float& x, float& y) const;

private:
    float single(std::int32_t seed, float x, float y) const;
    void updateFractalBounding();

    std::int32_t mSeed;
    float mFrequency = 0.01f;
    Type mType = Type::OpenSimplex2;
    FractalType mFractalType = FractalType::None;
    int mOctaves = 3;
    float mLacunarity = 2.0f;
    float mGain = 0.5f;
    // 1 / (sum of the octave amplitudes), so a fractal stays in the range of a single octave.
    float mFractalBounding = 1.0f / 1.75f;
    DomainWarpType mDomainWarpType = DomainWarpType::OpenSimplex2;
    float mDomainWarpAmp = 1.0f;
};

// The single-octave kernels, at lattice frequency 1 (exposed for tests and benchmarks).
namespace noise {
float perlin(std::int32_t seed, float x, float y);
float openSimplex2(std::int32_t seed, float x, float y);
float openSimplex2S(std::int32_t seed, float x, float y);
// Smooth 2D vector field built on the OpenSimplex2 lattice; each component roughly in [-1, 1].
void openSimplex2Warp(std::int32_t seed, float x, float y, float& outX, float& outY);
} // namespace noise

} // namespace vesk
