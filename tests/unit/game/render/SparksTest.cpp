/*
 * Tests the sparks of a blow from burst to disappearance. The free functions are checked first,
 * with an explicit last argument to sparkBurst that makes a burst repeatable; SparkField is then
 * checked for its cap and for how it drops sparks when bursts pile up.
 */
#include "render/Sparks.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

TEST(SparkBurst, ASmallBurstFlyingBackTowardsTheStriker) {
    const glm::vec3 contact{1.0f, 1.2f, -3.0f};
    const glm::vec3 outward{0.0f, 0.0f, 1.0f};
    const std::vector<Spark> sparks = sparkBurst(contact, outward, 5);
    EXPECT_GE(sparks.size(), 8u);
    EXPECT_LE(sparks.size(), 16u);
    glm::vec3 mean{0.0f};
    for (const Spark& spark : sparks) {
        EXPECT_EQ(spark.position, contact);
        mean += spark.velocity / static_cast<float>(sparks.size());
    }
    EXPECT_GT(glm::dot(mean, outward), 0.5f) << "the burst flies along its direction";
    // The same blow, the same sparks; another blow, others.
    const std::vector<Spark> again = sparkBurst(contact, outward, 5);
    const std::vector<Spark> other = sparkBurst(contact, outward, 6);
    EXPECT_EQ(again.front().velocity, sparks.front().velocity);
    EXPECT_NE(other.front().velocity, sparks.front().velocity);
}

TEST(SparkFlight, FadesAndIsGoneAfterItsLife) {
    std::vector<Spark> sparks = sparkBurst({0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, 1);
    // Higher than the first glow is allowed to be, so the first comparison has a bound too.
    float lastGlow = 2.0f;
    float time = 0.0f;
    while (!sparks.empty()) {
        float glow = 0.0f;
        for (const Spark& spark : sparks) {
            // The brightest spark stands for the burst; it may hold its glow but never regain any.
            glow = std::max(glow, sparkGlow(spark));
        }
        EXPECT_LE(glow, lastGlow) << "at " << time << " s";
        lastGlow = glow;
        advanceSparks(sparks, 1.0f / 60.0f);
        time += 1.0f / 60.0f;
        // Ends the loop with a failure if the sparks never run out.
        ASSERT_LT(time, 1.0f);
    }
    // Sparks are only removed on a step, so the end may come up to one frame late.
    EXPECT_LE(time, kSparkLife + 1.0f / 60.0f);
    EXPECT_GT(time, kSparkLife - 0.1f) << "a burst should be seen for most of its life";
}

TEST(SparkField, KeepsTheNewestWhenBlowsPileUp) {
    SparkField field;
    for (int blow = 0; blow < 20; ++blow) {
        field.burst({static_cast<float>(blow), 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    }
    EXPECT_EQ(field.sparks().size(), kMaxSparks);
    // The newest burst sits at the back, and its x is the number of the last blow, 19.
    EXPECT_EQ(field.sparks().back().position.x, 19.0f);
    field.advance(kSparkLife);
    EXPECT_TRUE(field.sparks().empty());
}

} // namespace

} // namespace mirefell
