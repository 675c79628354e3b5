#include "render/RenderHelpers.hpp"

#include <gtest/gtest.h>

#include <array>

namespace mirefell {

namespace {

TEST(ScaledExtent, RoundsToThePixelAndNeverReachesZero) {
    struct Case {
        vk::Extent2D window;
        float scale;
        vk::Extent2D expected;
    };
    const std::array cases{
        Case{{1280, 720}, 1.0f, {1280, 720}},
        Case{{1280, 720}, 0.5f, {640, 360}},
        Case{{1280, 720}, 0.75f, {960, 540}},
        // 640.5 and 360.5 round up, 0.25 of 3 x 1 still leaves a pixel.
        Case{{1281, 721}, 0.5f, {641, 361}},
        Case{{3, 1}, 0.25f, {1, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaledExtent(c.window, c.scale), c.expected)
            << c.window.width << " x " << c.window.height << " at " << c.scale;
    }
}

// The automatic scale steps in twentieths by float arithmetic; the line shows the value a reader would
// write, and the return to the full size is a line like any other.
TEST(RenderScaleLine, ShowsTheScaleAsWritten) {
    struct Case {
        float scale;
        vk::Extent2D render;
        const char* expected;
    };
    const std::array cases{
        Case{0.5f, {640, 360}, "Render scale 0.5: the 3D passes render at 640 x 360 for a 1280 x 720 window"},
        Case{0.5f + 3.0f * 0.05f,
             {832, 468},
             "Render scale 0.65: the 3D passes render at 832 x 468 for a 1280 x 720 window"},
        Case{1.0f, {1280, 720}, "Render scale 1: the 3D passes render at 1280 x 720 for a 1280 x 720 window"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(renderScaleLine(c.scale, c.render, {1280, 720}), c.expected);
    }
}

TEST(OcclusionExtent, HalfUpTo540LinesThenAtMost270Lines) {
    struct Case {
        vk::Extent2D target;
        std::uint32_t divisor;
        vk::Extent2D expected;
    };
    const std::array cases{
        Case{{640, 360}, 2, {320, 180}},
        Case{{960, 540}, 2, {480, 270}},
        // One line past 540: a third, rounded up (a half would be 271 lines).
        Case{{960, 541}, 3, {320, 181}},
        Case{{1280, 720}, 3, {427, 240}},
        Case{{1920, 1080}, 4, {480, 270}},
        Case{{1920, 1081}, 5, {384, 217}},
        // Tiny and degenerate targets keep a texel.
        Case{{1, 1}, 2, {1, 1}},
        Case{{3, 0}, 2, {2, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(occlusionDivisor(c.target.height), c.divisor) << c.target.height << " lines";
        EXPECT_EQ(occlusionExtent(c.target), c.expected) << c.target.width << " x " << c.target.height;
    }
}

} // namespace

} // namespace mirefell
