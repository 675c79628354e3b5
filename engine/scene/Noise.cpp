#include "scene/Noise.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace vesk {

namespace {

constexpr float kSqrt3 = std::numbers::sqrt3_v<float>;
// Skew and unskew factors of the 2D simplex lattice.
constexpr float kF2 = 0.5f * (kSqrt3 - 1.0f);
constexpr float kG2 = (3.0f - kSqrt3) / 6.0f;

// Scale factors that bring each kernel's extremes (measured over dense samples of many seeds) to about 1.
constexpr float kPerlinScale = 1.4142135f;
constexpr float kSimplexScale = 99.204334f;
constexpr float kSuperSimplexScale = 18.0f;
constexpr float kWarpScale = 99.204334f;

constexpr int kGradientCount = 64;

struct Vec2 {
    float x;
    float y;
};

// Evenly spread unit vectors, turned slightly off the axes so no lattice direction dominates.
std::array<Vec2, kGradientCount> makeGradients() {
    std::array<Vec2, kGradientCount> result{};
    for (int i = 0; i < kGradientCount; ++i) {
        const double angle = (i + 0.5) * 2.0 * std::numbers::pi / kGradientCount;
        result[i] = {static_cast<float>(std::cos(angle)), static_cast<float>(std::sin(angle))};
    }
    return result;
}

const std::array<Vec2, kGradientCount> kGradients = makeGradients();

inline int fastFloor(float value) {
    return value >= 0.0f ? static_cast<int>(value) : static_cast<int>(value) - 1;
}

inline std::uint32_t hash(std::int32_t seed, std::int32_t i, std::int32_t j) {
    std::uint32_t h = static_cast<std::uint32_t>(seed) ^ (static_cast<std::uint32_t>(i) * 501125321u) ^
                      (static_cast<std::uint32_t>(j) * 1136930381u);
    h *= 0x27d4eb2du;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 13;
    return h;
}

inline float gradientDot(std::uint32_t h, float dx, float dy) {
    const Vec2& g = kGradients[h & (kGradientCount - 1)];
    return g.x * dx + g.y * dy;
}

inline float quintic(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}
inline float lerp(float a, float b, float t) {
    return a + t * (b - a);
}

// The corners of the simplex triangle around (x, y), as offsets from the unskewed origin of its cell.
struct SimplexCell {
    std::int32_t i;
    std::int32_t j;
    float x0;
    float y0;
};

inline SimplexCell simplexCell(float x, float y) {
    const float s = (x + y) * kF2;
    const int i = fastFloor(x + s);
    const int j = fastFloor(y + s);
    const float t = static_cast<float>(i + j) * kG2;
    return {i, j, x - (static_cast<float>(i) - t), y - (static_cast<float>(j) - t)};
}

// Calls corner(lattice i, lattice j, dx, dy) for the three corners of the simplex containing (x, y).
template <typename Corner> inline void forSimplexCorners(float x, float y, Corner&& corner) {
    const SimplexCell c = simplexCell(x, y);
    const int i1 = c.x0 > c.y0 ? 1 : 0;
    const int j1 = 1 - i1;
    corner(c.i, c.j, c.x0, c.y0);
    corner(c.i + i1, c.j + j1, c.x0 - static_cast<float>(i1) + kG2, c.y0 - static_cast<float>(j1) + kG2);
    corner(c.i + 1, c.j + 1, c.x0 - 1.0f + 2.0f * kG2, c.y0 - 1.0f + 2.0f * kG2);
}

} // namespace

namespace noise {

float perlin(std::int32_t seed, float x, float y) {
    const int x0 = fastFloor(x);
    const int y0 = fastFloor(y);
    const float xd0 = x - static_cast<float>(x0);
    const float yd0 = y - static_cast<float>(y0);
    const float xd1 = xd0 - 1.0f;
    const float yd1 = yd0 - 1.0f;
    const float xs = quintic(xd0);
    const float ys = quintic(yd0);
    const float bottom =
        lerp(gradientDot(hash(seed, x0, y0), xd0, yd0), gradientDot(hash(seed, x0 + 1, y0), xd1, yd0), xs);
    const float top = lerp(gradientDot(hash(seed, x0, y0 + 1), xd0, yd1),
                           gradientDot(hash(seed, x0 + 1, y0 + 1), xd1, yd1), xs);
    return lerp(bottom, top, ys) * kPerlinScale;
}

float openSimplex2(std::int32_t seed, float x, float y) {
    float sum = 0.0f;
    forSimplexCorners(x, y, [&](int i, int j, float dx, float dy) {
        const float a = std::max(0.5f - dx * dx - dy * dy, 0.0f);
        sum += (a * a) * (a * a) * gradientDot(hash(seed, i, j), dx, dy);
    });
    return sum * kSimplexScale;
}

float openSimplex2S(std::int32_t seed, float x, float y) {
    // The wider kernel (radius^2 2/3, the lattice edge length) reaches past the triangle holding the
    // point, but only across one edge at a time: besides the three corners, the far corner of the
    // neighbouring triangle across the nearest edge is the one other lattice point that can contribute.
    // The nearest edge is the one opposite the corner with the smallest barycentric weight (barycentric
    // weights survive the skew, so they can be taken in skewed coordinates).
    const float s = (x + y) * kF2;
    const float xs = x + s;
    const float ys = y + s;
    const int i = fastFloor(xs);
    const int j = fastFloor(ys);
    const float xi = xs - static_cast<float>(i);
    const float yi = ys - static_cast<float>(j);
    const float t = (xi + yi) * kG2;
    const float x0 = xi - t;
    const float y0 = yi - t;

    float sum = 0.0f;
    const auto corner = [&](int di, int dj) {
        const float unskew = static_cast<float>(di + dj) * kG2;
        const float dx = x0 - static_cast<float>(di) + unskew;
        const float dy = y0 - static_cast<float>(dj) + unskew;
        const float a = std::max(2.0f / 3.0f - dx * dx - dy * dy, 0.0f);
        sum += (a * a) * (a * a) * gradientDot(hash(seed, i + di, j + dj), dx, dy);
    };
    // Selects instead of branches: which triangle and which edge are unpredictable per sample.
    const bool lower = xi > yi;
    // Barycentric weights of the corners (0,0), the side corner ((1,0) or (0,1)) and (1,1).
    const float wOrigin = 1.0f - (lower ? xi : yi);
    const float wSide = lower ? xi - yi : yi - xi;
    const float wFar = lower ? yi : xi;
    const bool acrossFromOrigin = wOrigin <= wSide && wOrigin <= wFar;
    const bool acrossFromSide = !acrossFromOrigin && wSide <= wFar;
    const int apexI = acrossFromOrigin ? (lower ? 2 : 1)
                      : acrossFromSide ? (lower ? 0 : 1)
                                       : (lower ? 0 : -1);
    const int apexJ = acrossFromOrigin ? (lower ? 1 : 2)
                      : acrossFromSide ? (lower ? 1 : 0)
                                       : (lower ? -1 : 0);
    corner(0, 0);
    corner(1, 1);
    corner(lower ? 1 : 0, lower ? 0 : 1);
    corner(apexI, apexJ);
    return sum * kSuperSimplexScale;
}

void openSimplex2Warp(std::int32_t seed, float x, float y, float& outX, float& outY) {
    float vx = 0.0f;
    float vy = 0.0f;
    forSimplexCorners(x, y, [&](int i, int j, float dx, float dy) {
        const float a = std::max(0.5f - dx * dx - dy * dy, 0.0f);
        const std::uint32_t h = hash(seed, i, j);
        // A gradient value scaled onto an independent random direction of the same lattice point.
        const float value = (a * a) * (a * a) * gradientDot(h, dx, dy);
        const Vec2& direction = kGradients[(h >> 16) & (kGradientCount - 1)];
        vx += value * direction.x;
        vy += value * direction.y;
    });
    outX = vx * kWarpScale;
    outY = vy * kWarpScale;
}

} // namespace noise

void Noise::setFractalOctaves(int octaves) {
    mOctaves = octaves < 1 ? 1 : octaves;
    updateFractalBounding();
}

void Noise::setFractalGain(float gain) {
    mGain = gain;
    updateFractalBounding();
}

void Noise::updateFractalBounding() {
    float amplitude = mGain;
    float total = 1.0f;
    for (int i = 1; i < mOctaves; ++i) {
        total += amplitude;
        amplitude *= mGain;
    }
    mFractalBounding = 1.0f / total;
}

float Noise::single(std::int32_t seed, float x, float y) const {
    switch (mType) {
    case Type::OpenSimplex2S:
        return noise::openSimplex2S(seed, x, y);
    case Type::Perlin:
        return noise::perlin(seed, x, y);
    case Type::OpenSimplex2:
        break;
    }
    return noise::openSimplex2(seed, x, y);
}

namespace {

// One octave loop per kernel, so the kernel inlines instead of being chosen again in every octave.
template <float (*Kernel)(std::int32_t, float, float)>
float fractalBrownian(std::int32_t seed, float x, float y, int octaves, float lacunarity, float gain,
                      float amplitude) {
    float sum = 0.0f;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += Kernel(seed++, x, y) * amplitude;
        x *= lacunarity;
        y *= lacunarity;
        amplitude *= gain;
    }
    return sum;
}

} // namespace

float Noise::getNoise(float x, float y) const {
    x *= mFrequency;
    y *= mFrequency;
    if (mFractalType == FractalType::None) {
        return single(mSeed, x, y);
    }
    switch (mType) {
    case Type::OpenSimplex2S:
        return fractalBrownian<noise::openSimplex2S>(mSeed, x, y, mOctaves, mLacunarity, mGain,
                                                     mFractalBounding);
    case Type::Perlin:
        return fractalBrownian<noise::perlin>(mSeed, x, y, mOctaves, mLacunarity, mGain, mFractalBounding);
    case Type::OpenSimplex2:
        break;
    }
    return fractalBrownian<noise::openSimplex2>(mSeed, x, y, mOctaves, mLacunarity, mGain, mFractalBounding);
}

void Noise::domainWarp(float& x, float& y) const {
    // Like FastNoiseLite, the amplitude is scaled by the fractal bounding even without a fractal, so the
    // same settings give a similar displacement as that library.
    const float amplitude = mDomainWarpAmp * mFractalBounding;
    float dx = 0.0f;
    float dy = 0.0f;
    switch (mDomainWarpType) {
    case DomainWarpType::OpenSimplex2:
        noise::openSimplex2Warp(mSeed, x * mFrequency, y * mFrequency, dx, dy);
        break;
    }
    x += dx * amplitude;
    y += dy * amplitude;
}

} // namespace vesk
