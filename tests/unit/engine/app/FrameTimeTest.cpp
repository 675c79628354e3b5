/*
 * Checks that a frame time in nanoseconds becomes seconds held between 0.001 and 0.1, so a zero,
 * negative or very long frame still gives a usable step.
 */
#include "app/Application.hpp"

#include <gtest/gtest.h>

namespace {

TEST(FrameTime, ClampedToTheLoopsRange) {
    struct Case {
        std::int64_t nanoseconds;
        float seconds;
    };
    for (auto [ns, expected] :
         {Case{0, 0.001f}, Case{100'000, 0.001f}, Case{1'000'000, 0.001f}, Case{16'666'667, 0.016666667f},
          Case{100'000'000, 0.1f}, Case{2'000'000'000, 0.1f}, Case{-5, 0.001f}}) {
        EXPECT_FLOAT_EQ(vesk::Application::clampFrameTime(ns), expected) << ns;
    }
}

} // namespace
