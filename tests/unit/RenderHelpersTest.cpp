/*
 * Checks how a window size and a scale factor become a render size, with pairs that cover exact,
 * half and tiny results.
 */
#include "render/RenderHelpers.hpp"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ScaledExtent, RoundsToThePixelAndNeverReachesZero) {
    struct Case {
        vk::Extent2D window;
        float scale;
        vk::Extent2D expected;
    };
    // At 0.25 the 3 x 1 window gives 0.75 and 0.25; the first rounds to 1, the second would round
    // to 0 and is raised to 1.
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

} // namespace
