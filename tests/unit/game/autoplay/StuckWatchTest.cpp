#include "autoplay/StuckWatch.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace mirefell {

namespace {

constexpr float kFrame = 0.1f;

TEST(StuckWatch, SixtySecondsWithoutGettingNearerIsStuck) {
    StuckWatch watch;
    StuckWatch::Verdict verdict = StuckWatch::Verdict::Moving;
    int frames = 0;
    // Walking in circles: moving all the time, never nearer the goal.
    while (verdict != StuckWatch::Verdict::Stuck && frames < 10000) {
        const float angle = static_cast<float>(frames) * 0.3f;
        verdict = watch.walk(kFrame, {std::cos(angle) * 3.0f, std::sin(angle) * 3.0f}, 50.0f);
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, StuckWatch::kStuckSeconds, 0.25f);
}

TEST(StuckWatch, ProgressRestartsTheClock) {
    StuckWatch watch;
    float remaining = 100.0f;
    for (int frame = 0; frame < 2000; ++frame) {
        remaining -= 0.05f; // half a unit per second
        const auto verdict = watch.walk(kFrame, {remaining, 0.0f}, remaining);
        ASSERT_NE(verdict, StuckWatch::Verdict::Stuck) << "frame " << frame;
    }
}

TEST(StuckWatch, StandingAgainstAWallIsBlockedWithinSeconds) {
    StuckWatch watch;
    int frames = 0;
    while (watch.walk(kFrame, {1.0f, 1.0f}, 20.0f) != StuckWatch::Verdict::Blocked && frames < 1000) {
        ++frames;
    }
    EXPECT_NEAR(static_cast<float>(frames) * kFrame, StuckWatch::kBlockedSeconds, 0.25f);
}

TEST(StuckWatch, PausedTimeDoesNotCount) {
    // A frame short of the blocked limit on the spot (the first walk only starts the watch)...
    StuckWatch watch;
    const int framesToLimit = static_cast<int>(std::lround(StuckWatch::kBlockedSeconds / kFrame));
    for (int frame = 0; frame < framesToLimit; ++frame) {
        ASSERT_EQ(watch.walk(kFrame, {0.0f, 0.0f}, 30.0f), StuckWatch::Verdict::Moving) << "frame " << frame;
    }
    // ...then a fight on the spot: the walk that follows starts its blocked clock afresh, so nearly the
    // whole limit passes again before the walker counts as blocked.
    const float withoutProgress = watch.secondsWithoutProgress();
    watch.pause({0.0f, 0.0f});
    EXPECT_EQ(watch.secondsWithoutProgress(), withoutProgress) << "a pause counted as walking time";
    for (int frame = 0; frame + 2 < framesToLimit; ++frame) {
        EXPECT_EQ(watch.walk(kFrame, {0.0f, 0.0f}, 30.0f), StuckWatch::Verdict::Moving) << "frame " << frame;
    }
}

} // namespace

} // namespace mirefell
