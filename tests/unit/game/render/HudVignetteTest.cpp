/*
 * Checks the tint at the screen's edge that follows from the player's health. HudVignette is fed
 * one health value per update and judges it against the one before: a drop reddens the edge, a
 * rise gives the healing glow, and the first value is only a starting point. The order of updates
 * therefore decides what tint() returns. The pulse at low health and the side of a blow are also
 * tested directly through vignetteTint() and blowSide(), which need no history.
 */
#include "render/HudVignette.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace mirefell {

namespace {

// A few updates of health, then how the edge looks.
struct VignetteCase {
    const char* name;
    // Needs at least one value if thenWait is above zero, since the wait repeats the last one.
    std::vector<float> healths; // one update of 1/60 s each
    float thenWait;             // seconds of updates at the last health
    bool tinted;
    bool red; // else the healing colour (when tinted)
};

class Vignette : public testing::TestWithParam<VignetteCase> {};

TEST_P(Vignette, ShowsWhatTheBodyFeels) {
    const VignetteCase& c = GetParam();
    HudVignette vignette;
    for (const float health : c.healths) {
        vignette.update(health, false, 1.0f / 60.0f);
    }
    // Repeats the last health, so only time passes: no new hit or healing starts while the old one
    // fades. A wait of zero runs no update at all.
    for (float waited = 0.0f; waited < c.thenWait; waited += 1.0f / 60.0f) {
        vignette.update(c.healths.back(), false, 1.0f / 60.0f);
    }
    const VignetteTint tint = vignette.tint();
    EXPECT_EQ(tint.strength > 0.0f, c.tinted) << "strength " << tint.strength;
    // The colour is compared only when something shows; a clear edge has no meaningful hue.
    if (c.tinted) {
        EXPECT_EQ(tint.color.r > tint.color.g, c.red)
            << "colour " << tint.color.r << ", " << tint.color.g << ", " << tint.color.b;
    }
}

// Every health here stays above kLowHealth, so the low-health pulse cannot mix into the result.
INSTANTIATE_TEST_SUITE_P(
    Cases, Vignette,
    testing::Values(VignetteCase{"FullHealthClear", {1.0f, 1.0f}, 0.0f, false, false},
                    VignetteCase{"RedRightAfterAHit", {1.0f, 0.8f}, 0.0f, true, true},
                    VignetteCase{"StillRedAfterAQuarterSecond", {1.0f, 0.8f}, 0.25f, true, true},
                    VignetteCase{"GoneAfterFadeTime", {1.0f, 0.8f}, kDamageFade, false, false},
                    VignetteCase{"GlowWhileHealing", {0.5f, 0.52f, 0.54f}, 0.0f, true, false},
                    VignetteCase{"GlowGoneAfterHealing", {0.5f, 0.54f}, 1.0f, false, false},
                    VignetteCase{"FirstUpdateIsNoHit", {0.6f}, 0.0f, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VignettePulse, BeatsSlowlyBelowAQuarterOfHealth) {
    // The two values lie on either side of kLowHealth: the first must pulse, the second must stay
    // clear throughout.
    for (const float health : {0.2f, 0.3f}) {
        float weakest = 1.0f;
        float strongest = 0.0f;
        // Two seconds after the last hit has faded.
        for (float time = 1.0f; time < 3.0f; time += 0.01f) {
            // The -1 for both the hit and the healing means that neither is active, which leaves
            // the pulse alone. Steps of 0.01 s over two seconds are fine enough to meet both its
            // low and its high point.
            const float strength = vignetteTint(-1.0f, -1.0f, health, time).strength;
            weakest = std::min(weakest, strength);
            strongest = std::max(strongest, strength);
        }
        if (health < kLowHealth) {
            EXPECT_LT(weakest, 0.05f) << "a pulse, not a steady tint";
            EXPECT_GT(strongest, 0.2f);
        } else {
            EXPECT_EQ(strongest, 0.0f) << "health " << health;
        }
    }
}

TEST(VignetteEnd, TheEndScreenShowsNoTintAndANewGameIsNoHealing) {
    HudVignette vignette;
    vignette.update(0.3f, false, 0.016f);
    // A fall from 0.3 to 0 would count as a hit, but the flag for the ended game suppresses it.
    vignette.update(0.0f, true, 0.016f);
    EXPECT_EQ(vignette.tint().strength, 0.0f);
    // The jump from 0 to 1 looks like a large healing, so the health from before the end must not
    // serve as the value to compare with.
    vignette.update(1.0f, false, 0.016f); // the next game
    EXPECT_EQ(vignette.tint().strength, 0.0f);
}

// Where a blow lies for a viewer at the origin whose right is +X (looking down -Z).
struct SideCase {
    const char* name;
    glm::vec3 from;
    float side;
};

class BlowSide : public testing::TestWithParam<SideCase> {};

TEST_P(BlowSide, FollowsTheViewersRight) {
    const SideCase& c = GetParam();
    EXPECT_NEAR(blowSide(c.from, glm::vec3(0.0f), glm::vec3(1.0f, 0.0f, 0.0f)), c.side, 1e-5f)
        << "from " << c.from.x << ", " << c.from.y << ", " << c.from.z;
}

// Only the horizontal direction counts: Right is 1.5 up and still gives a full 1. AheadRight is
// (1, 0, -1) divided by the root of 2, whose part along +X is 0.7071. Overhead has no horizontal
// direction, so it must give 0 and not a division by zero.
INSTANTIATE_TEST_SUITE_P(Cases, BlowSide,
                         testing::Values(SideCase{"Left", {-2.0f, 0.0f, 0.0f}, -1.0f},
                                         SideCase{"Right", {3.0f, 1.5f, 0.0f}, 1.0f},
                                         SideCase{"Ahead", {0.0f, 0.0f, -2.0f}, 0.0f},
                                         SideCase{"Behind", {0.0f, 0.0f, 2.0f}, 0.0f},
                                         SideCase{"AheadRight", {1.0f, 0.0f, -1.0f}, 0.70710678f},
                                         SideCase{"Overhead", {0.0f, 2.0f, 0.0f}, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The red of a hit leans to the blow's side and fades with it; the healing glow leans nowhere.
TEST(VignetteSide, TheHitLeansToItsSideAndHealingDoesNot) {
    for (const float side : {-1.0f, 1.0f}) {
        HudVignette vignette;
        // Sets the health to compare with; without it the 0.8 would be a first update and no hit.
        vignette.update(1.0f, false, 0.016f);
        vignette.update(0.8f, false, 0.016f, side);
        EXPECT_NEAR(vignette.tint().side, side * kBlowLean, 1e-5f) << "blow side " << side;
        // The glow shares the edge with the red, so the lean gets weaker but keeps its sign.
        // Multiplying by side below lets one check cover left and right.
        vignette.update(0.85f, false, 0.016f); // healing, with the hit's red still there
        EXPECT_LT(std::abs(vignette.tint().side), kBlowLean) << "blow side " << side;
        EXPECT_GT(vignette.tint().side * side, 0.0f) << "blow side " << side;
    }
    // A side of 1 is passed in, but without a hit it must have no effect.
    EXPECT_EQ(vignetteTint(-1.0f, 0.0f, 0.9f, 0.0f, 1.0f).side, 0.0f) << "healing alone";
}

} // namespace

} // namespace mirefell
