/*
 * Turns a name into a seed and draws numbers, yes-or-no answers and list elements from one engine,
 * so adding or reordering draws changes the later results.
 */
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Small deterministic generator: the same rooms on every machine and every run.
class Dice {
public:
    explicit Dice(const std::string& name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        }
        mEngine.seed(hash);
    }
    float uniform(float low, float high) {
        // The top 24 bits fit a float exactly, so the factor stays in [0, 1).
        return low + (high - low) * static_cast<float>(mEngine() >> 8) * (1.0f / 16777216.0f);
    }
    // Needs n above 0, so pick() needs a list that is not empty.
    int below(int n) { return static_cast<int>(mEngine() % static_cast<uint32_t>(n)); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    template <typename T> const T& pick(const std::vector<T>& values) {
        return values[static_cast<size_t>(below(static_cast<int>(values.size())))];
    }

private:
    std::mt19937 mEngine;
};
