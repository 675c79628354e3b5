/*
 * Checks the position, size, texture cell and winding of the two triangles that makeSpriteQuad
 * builds for a sprite on screen. Most tests reduce the six vertices to their bounds and compare
 * edges, so they do not depend on the order of the vertices; only the winding test looks at that
 * order.
 */
#include "render/SpriteQuad.hpp"
#include "TestNames.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace mirefell {

namespace {

struct Bounds {
    float xMin, xMax, yMin, yMax, uMin, uMax, vMin, vMax;
};

Bounds boundsOf(const std::array<UiVertex, 6>& quad) {
    // Starts inside out, with minima huge and maxima tiny, so the first vertex replaces all eight
    // values.
    Bounds b{1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f, 1e9f, -1e9f};
    for (const auto& v : quad) {
        b.xMin = std::min(b.xMin, v.position.x);
        b.xMax = std::max(b.xMax, v.position.x);
        b.yMin = std::min(b.yMin, v.position.y);
        b.yMax = std::max(b.yMax, v.position.y);
        b.uMin = std::min(b.uMin, v.uv.x);
        b.uMax = std::max(b.uMax, v.uv.x);
        b.vMin = std::min(b.vMin, v.uv.y);
        b.vMax = std::max(b.vMax, v.uv.y);
    }
    return b;
}

SpriteQuadInfo healthBar(float aspect, int row, float fill) {
    // Anchored at the bottom left, as y grows downwards, with a margin of 0.05 and a height of
    // 0.25. The sheet has five rows and one column, so row 1 covers v from 0.2 to 0.4.
    return {{-1.0f, 1.0f}, {0.05f, 0.05f}, 0.25f, aspect, 0, row, 5, 1, fill};
}

// The aspect of 16:9 divides the horizontal measures: the margin 0.05 becomes 0.028125, so the
// left edge is -0.971875, and the width 1.25 becomes 0.703125.
TEST(SpriteQuad, BarOnAWideScreenSitsBottomLeft) {
    const Bounds b = boundsOf(makeSpriteQuad(healthBar(1920.0f / 1080.0f, 0, 1.0f)));
    EXPECT_NEAR(b.xMin, -0.971875f, 1e-6f);
    EXPECT_NEAR(b.xMax, -0.26875f, 1e-6f);
    EXPECT_NEAR(b.yMin, 0.70f, 1e-6f);
    EXPECT_NEAR(b.yMax, 0.95f, 1e-6f);
    EXPECT_FLOAT_EQ(b.uMin, 0.0f);
    EXPECT_FLOAT_EQ(b.uMax, 1.0f);
    EXPECT_FLOAT_EQ(b.vMin, 0.0f);
    EXPECT_FLOAT_EQ(b.vMax, 0.2f);
}

// Below an aspect of 1 the vertical measures shrink instead. At 0.5 the height is 0.125 and the
// bottom edge is 1 - 0.025 = 0.975.
TEST(SpriteQuad, TallScreenKeepsWidthAndShrinksHeight) {
    const float aspect = 0.5f;
    const Bounds b = boundsOf(makeSpriteQuad(healthBar(aspect, 0, 1.0f)));
    EXPECT_NEAR(b.xMin, -0.95f, 1e-6f);
    EXPECT_NEAR(b.xMax - b.xMin, 1.25f, 1e-6f);
    EXPECT_NEAR(b.yMax, 1.0f - 0.05f * aspect, 1e-6f);
    EXPECT_NEAR(b.yMax - b.yMin, 0.25f * aspect, 1e-6f);
}

struct FillCase {
    float fill;
    float expectedLength;
    float expectedU;
};
class SpriteQuadFill : public testing::TestWithParam<FillCase> {};

// Length and u must shrink together, or the picture would be squeezed instead of cut. The left
// edge stays on the frame's, and a fill of 0 leaves a quad without width.
TEST_P(SpriteQuadFill, CropsFromTheRight) {
    const float aspect = 16.0f / 9.0f;
    const Bounds frame = boundsOf(makeSpriteQuad(healthBar(aspect, 0, 1.0f)));
    const Bounds fill = boundsOf(makeSpriteQuad(healthBar(aspect, 1, GetParam().fill)));
    EXPECT_NEAR(fill.xMin, frame.xMin, 1e-6f);
    EXPECT_NEAR((fill.xMax - fill.xMin) / (frame.xMax - frame.xMin), GetParam().expectedLength, 1e-5f);
    EXPECT_FLOAT_EQ(fill.uMin, 0.0f);
    EXPECT_NEAR(fill.uMax, GetParam().expectedU, 1e-6f);
    EXPECT_FLOAT_EQ(fill.vMin, 0.2f);
    EXPECT_FLOAT_EQ(fill.vMax, 0.4f);
}
INSTANTIATE_TEST_SUITE_P(Cases, SpriteQuadFill,
                         testing::Values(FillCase{1.0f, 1.0f, 1.0f}, FillCase{0.75f, 0.75f, 0.75f},
                                         FillCase{0.5f, 0.5f, 0.5f}, FillCase{0.0f, 0.0f, 0.0f}),
                         [](const auto& info) { return "Fill" + test::nameFromNumber(info.param.fill); });

TEST(SpriteQuad, CentredSubtitleSitsBelowTheMiddle) {
    for (float aspect : {16.0f / 9.0f, 1.0f, 0.5f}) {
        const Bounds b = boundsOf(makeSpriteQuad({{0, 0}, {0, 0.35f}, 0.2f, aspect, 0, 4, 5, 1, 1.0f}));
        // The offset from the middle follows the same rule: at an aspect of 0.5 it is 0.175.
        const float expectedCentre = aspect > 1.0f ? 0.35f : 0.35f * aspect;
        EXPECT_NEAR((b.yMin + b.yMax) / 2.0f, expectedCentre, 1e-6f) << aspect;
        EXPECT_NEAR(b.xMin, -b.xMax, 1e-6f) << aspect;
        EXPECT_FLOAT_EQ(b.vMin, 0.8f);
        EXPECT_FLOAT_EQ(b.vMax, 1.0f);
    }
}

TEST(SpriteQuad, TrianglesAreCounterClockwiseOnScreen) {
    // Y grows downwards on screen, so a visually counter-clockwise triangle has a negative
    // signed area in these coordinates; Vulkan's rasteriser sees it as counter-clockwise.
    for (const auto& info :
         {healthBar(1.5f, 0, 1.0f), SpriteQuadInfo{{1, -1}, {0.1f, 0.1f}, 0.2f, 0.8f, 1, 1, 2, 2, 1.0f}}) {
        const auto quad = makeSpriteQuad(info);
        for (int t = 0; t < 2; ++t) {
            const glm::vec2 a = quad[t * 3].position;
            const glm::vec2 b = quad[t * 3 + 1].position;
            const glm::vec2 c = quad[t * 3 + 2].position;
            // Twice the signed area. The corners (0, 0), (0, 1), (1, 1) run down and then right on
            // screen and give 0 * 1 - 1 * 1 = -1.
            const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
            EXPECT_LT(area, 0.0f);
        }
    }
}

} // namespace

} // namespace mirefell
