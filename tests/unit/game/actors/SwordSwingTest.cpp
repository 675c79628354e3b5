#include "actors/SwordSwing.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

const std::array<glm::vec3, 3> kLevelView{glm::vec3{0, 0, -1}, glm::vec3{1, 0, 0}, glm::vec3{0, 1, 0}};
const glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

TEST(SwordSwing, RestRotationIsTwentyDegreesAboutTheTiltedAxis) {
    glm::quat q = swordRestRotation();
    EXPECT_NEAR(q.x, -0.14224f, 1e-5f);
    EXPECT_NEAR(q.y, 0.0f, 1e-7f);
    EXPECT_NEAR(q.z, -0.09960f, 1e-5f);
    EXPECT_NEAR(q.w, 0.98481f, 1e-5f);
}

TEST(SwordSwing, AngleRisesToThePeakAtMidSwingAndFallsBack) {
    const std::pair<float, float> table[] = {
        {0.0f, 0.0f}, {0.25f, 45.0f}, {0.5f, 90.0f}, {0.75f, 45.0f}, {1.0f, 0.0f}};
    for (auto [t, angle] : table) {
        EXPECT_FLOAT_EQ(swingAngleDegrees(t), angle) << t;
    }
}

TEST(SwordSwing, AtRestFollowsTheAnchor) {
    SwordSwing swing(swordRestRotation());
    int sweeps = 0;
    swing.update(0.1f, {1, 2, 3}, kIdentity, kLevelView, [&](auto&, auto&) {
        ++sweeps;
        return std::vector<void*>{};
    });
    EXPECT_EQ(swing.getPosition(), glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::dot(swing.getRotation(), swordRestRotation()), 1.0f, 1e-6f);
    EXPECT_EQ(sweeps, 0);
}

TEST(SwordSwing, OneSwingLastsHalfASecondAndSweepsFromTheSecondFrame) {
    SwordSwing swing(kIdentity);
    EXPECT_TRUE(swing.begin());
    EXPECT_FALSE(swing.begin()); // a click during a swing does not restart it
    std::vector<std::pair<BladePose, BladePose>> sweeps;
    auto record = [&](const BladePose& from, const BladePose& to) {
        sweeps.emplace_back(from, to);
        return std::vector<void*>{};
    };
    int frames = 0;
    while (swing.isSwinging()) {
        swing.update(0.125f, {0, 0, 0}, kIdentity, kLevelView, record);
        ++frames;
        ASSERT_LT(frames, 100);
    }
    EXPECT_EQ(frames, 4);
    ASSERT_EQ(sweeps.size(), 3u);
    for (std::size_t i = 1; i < sweeps.size(); ++i) {
        EXPECT_EQ(sweeps[i].first.center, sweeps[i - 1].second.center); // consecutive poses chain up
    }
    // The blade centre sits 0.7 along the sword's turned local +Y; mid-swing it is turned by 90 degrees.
    glm::vec3 mid = sweeps[0].second.center;
    EXPECT_NEAR(glm::length(mid), 0.7f, 1e-5f);
    EXPECT_LT(mid.y, 0.7f * 0.5f);
    EXPECT_EQ(swing.getSwingTime(), 0.0f);
}

TEST(SwordSwing, EachOwnerIsHitOncePerSwing) {
    int a = 0, b = 0;
    SwordSwing swing(kIdentity);
    int frame = 0;
    auto sweep = [&](auto&, auto&) {
        ++frame;
        // Enemy a is crossed on every frame, enemy b only on the third.
        return frame == 3 ? std::vector<void*>{&a, &b} : std::vector<void*>{&a};
    };
    std::vector<void*> hits;
    swing.begin();
    while (swing.isSwinging()) {
        for (void* owner : swing.update(0.0625f, {0, 0, 0}, kIdentity, kLevelView, sweep)) {
            hits.push_back(owner);
        }
    }
    EXPECT_EQ(hits, (std::vector<void*>{&a, &b}));
    // The next swing may hit them again.
    hits.clear();
    frame = 0;
    swing.begin();
    while (swing.isSwinging()) {
        for (void* owner : swing.update(0.0625f, {0, 0, 0}, kIdentity, kLevelView, sweep)) {
            hits.push_back(owner);
        }
    }
    EXPECT_EQ(hits, (std::vector<void*>{&a, &b}));
}

// A blow that connects holds the blade for the hit-stop: the swing's time stands still for 60 ms (the
// blade sweeps nothing new), and the swing ends that much later; a swing that meets nobody is not held.
TEST(SwordSwing, AConnectingBlowHoldsTheBladeForTheHitStop) {
    constexpr float kDt = 1.0f / 256.0f; // a binary fraction: the times add up exactly
    for (const bool connects : {false, true}) {
        int enemy = 0;
        int frame = 0;
        SwordSwing swing(kIdentity);
        auto sweep = [&](auto&, auto&) {
            ++frame;
            return connects && frame == 20 ? std::vector<void*>{&enemy} : std::vector<void*>{};
        };
        swing.begin();
        float elapsed = 0.0f;
        float heldFrom = -1.0f;
        float heldSwingTime = 0.0f;
        while (swing.isSwinging()) {
            const bool hit = !swing.update(kDt, {0, 0, 0}, kIdentity, kLevelView, sweep).empty();
            elapsed += kDt;
            if (hit) {
                heldFrom = elapsed;
                heldSwingTime = swing.getSwingTime();
            }
            if (heldFrom >= 0.0f && elapsed <= heldFrom + kHitStopTime - kDt / 2) {
                EXPECT_TRUE(swing.isHitStopped()) << "at " << elapsed << " s";
                EXPECT_EQ(swing.getSwingTime(), heldSwingTime) << "the blade moves during the hit-stop";
            }
            ASSERT_LT(elapsed, 1.0f);
        }
        const float expected = SwordSwing::kDuration + (connects ? kHitStopTime : 0.0f);
        EXPECT_NEAR(elapsed, expected, 1.5f * kDt) << (connects ? "connecting" : "missing") << " swing";
    }
}

} // namespace

} // namespace mirefell
