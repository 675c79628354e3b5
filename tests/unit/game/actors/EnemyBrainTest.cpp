/*
 * Feeds an enemy's brain time steps and the vector from the enemy to the player, then checks the
 * returned intent and the brain's state. No test applies the displacement, so the distance stays
 * what the test passes in. The brain must be alerted by one update before it acts, and a hit
 * staggers it, which makes it ignore further hits until the stagger runs out. The stats come from
 * the game's own kinds, so changing those can break the expected numbers.
 */
#include "actors/EnemyBrain.hpp"
#include "TestNames.hpp"
#include "actors/EnemyKinds.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

const glm::vec3 kFar{0.0f, 0.0f, -5.0f};   // inside aggro range, outside both attack ranges' reach of a step
const glm::vec3 kClose{0.0f, 0.0f, -1.0f}; // inside both stop distances

// Alerts the enemy so that its next update acts.
EnemyBrain alerted(const EnemyKind& kind) {
    EnemyBrain brain(kind);
    // A step of zero seconds alerts the enemy without using up any timer, so the tests start from
    // a full wind-up.
    brain.update(0.0f, kFar);
    // EXPECT, because ASSERT returns without a value and would not compile in a function that
    // returns a brain.
    EXPECT_TRUE(brain.isChasing());
    return brain;
}

struct AttackCase {
    const EnemyKind* kind;
    float dt; // binary fractions, so the timers count down exactly
    float inRangeDistance;
};

class EnemyAttack : public testing::TestWithParam<AttackCase> {};

// The hit times are compared as sums of steps. With a cooldown of 3 s the hits fall at 2, 5 and 8
// s, so nine seconds are enough for the two hits that one gap needs.
TEST_P(EnemyAttack, FirstHitTwoSecondsAfterEnteringRangeThenEveryCooldown) {
    const auto& c = GetParam();
    EnemyBrain brain = alerted(*c.kind);
    glm::vec3 toPlayer{0.0f, 0.0f, -c.inRangeDistance};
    std::vector<float> hitTimes;
    float time = 0.0f;
    while (time < 9.0f) {
        time += c.dt;
        if (brain.update(c.dt, toPlayer).hitsPlayer) {
            hitTimes.push_back(time);
        }
    }
    float cooldown = brain.getStats().attackCooldown;
    ASSERT_GE(hitTimes.size(), 2u);
    EXPECT_FLOAT_EQ(hitTimes[0], 2.0f);
    for (std::size_t i = 1; i < hitTimes.size(); ++i) {
        EXPECT_FLOAT_EQ(hitTimes[i] - hitTimes[i - 1], cooldown);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyAttack,
                         testing::Values(AttackCase{&ghoulKind(), 0.25f, 2.5f},
                                         AttackCase{&ghoulKind(), 0.0625f, 1.0f},
                                         AttackCase{&bossKind(), 0.125f, 4.5f},
                                         AttackCase{&bossKind(), 0.5f, 2.0f}),
                         [](const auto& info) {
                             return std::string(info.param.kind->name) + "_" +
                                    test::frameTimeName(info.param.dt) + "_At" +
                                    test::nameFromNumber(info.param.inRangeDistance);
                         });

// Range counts again when the wind-up ends: one second at 2 units and one at 4 use up the two
// seconds without a hit, and the timer is back at its full value.
TEST(EnemyBrain, LeavingRangeDuringTheWindUpWastesTheAttack) {
    EnemyBrain brain = alerted(ghoulKind());
    for (int i = 0; i < 4; ++i) { // one second inside range
        EXPECT_FALSE(brain.update(0.25f, {0.0f, 0.0f, -2.0f}).hitsPlayer);
    }
    EXPECT_TRUE(brain.isAttacking());
    for (int i = 0; i < 4; ++i) { // the wind-up runs out while the player is at 4 units
        EXPECT_FALSE(brain.update(0.25f, {0.0f, 0.0f, -4.0f}).hitsPlayer);
    }
    EXPECT_FALSE(brain.isAttacking());
    EXPECT_FLOAT_EQ(brain.getAttackTimer(), 2.0f);
}

struct KillCase {
    const EnemyKind* kind;
    float damage;
    int hits;
};

class EnemyKill : public testing::TestWithParam<KillCase> {};

TEST_P(EnemyKill, NeedsTheDocumentedNumberOfHits) {
    const auto& c = GetParam();
    EnemyBrain brain = alerted(*c.kind);
    int hits = 0;
    // The limit of 100 ends the loop if the damage never kills.
    while (!brain.isDead() && hits < 100) {
        ASSERT_NE(brain.takeDamage(c.damage), DamageResult::Ignored);
        ++hits;
        // Backing off lets the stagger run out (0.25 s > 0.2 s) so the next hit counts.
        brain.update(0.25f, {0.0f, 0.0f, -6.0f});
        // The killing hit staggers as well, so a dead enemy is exempt from this check.
        EXPECT_TRUE(brain.isDead() || !brain.isStaggered());
    }
    EXPECT_EQ(hits, c.hits);
}

INSTANTIATE_TEST_SUITE_P(Table, EnemyKill,
                         testing::Values(KillCase{&ghoulKind(), 0.25f, 4}, KillCase{&ghoulKind(), 0.5f, 2},
                                         KillCase{&bossKind(), 0.25f, 16}, KillCase{&bossKind(), 0.5f, 8}),
                         [](const auto& info) {
                             return std::string(info.param.kind->name) + "_Damage" +
                                    test::nameFromNumber(info.param.damage);
                         });

// The boss has 4 health (16 hits of 0.25): 3.75 leaves 0.25, and the second hit takes exactly the
// rest. The player then stands 2 units away, where a living boss would at least wind up an attack.
TEST(EnemyBrain, KillingHitReportsDeathAndDeadEnemiesDoNothing) {
    EnemyBrain brain = alerted(bossKind());
    brain.takeDamage(3.75f);
    brain.update(0.25f, {0.0f, 0.0f, -6.0f});
    EXPECT_EQ(brain.takeDamage(0.25f), DamageResult::Killed);
    EXPECT_TRUE(brain.isDead());
    EXPECT_TRUE(brain.isStaggered());
    EnemyIntent intent = brain.update(0.25f, {0.0f, 0.0f, -2.0f});
    EXPECT_FALSE(intent.faces || intent.moves || intent.hitsPlayer);
}

// The stagger does not run down while the player is this close: 20 updates of 0.25 s are 5 s, far
// beyond its 0.2 s, and still no hit counts.
TEST(EnemyBrain, StaysImmuneWhileWithinStopDistance) {
    EnemyBrain brain = alerted(ghoulKind());
    EXPECT_EQ(brain.takeDamage(0.25f), DamageResult::Hurt);
    for (int i = 0; i < 20; ++i) {
        EXPECT_FALSE(brain.update(0.25f, kClose).moves);
        EXPECT_EQ(brain.takeDamage(0.25f), DamageResult::Ignored);
    }
    EXPECT_FLOAT_EQ(brain.getHealth(), 0.75f);
    brain.update(0.25f, kFar); // the player backs off: the stagger runs out
    EXPECT_EQ(brain.takeDamage(0.25f), DamageResult::Hurt);
    EXPECT_FLOAT_EQ(brain.getHealth(), 0.5f);
}

TEST(EnemyBrain, StaggerKnocksBackWithAHop) {
    EnemyBrain brain = alerted(ghoulKind());
    brain.takeDamage(0.25f);
    EnemyIntent first = brain.update(0.05f, kFar); // T = 0.2: pushed back 6 steps' worth, hopping
    EXPECT_TRUE(first.moves);
    // The push uses the stagger time left before this update: 0.05 * 3 * 0.2 * 30 = 0.9 units. It
    // shrinks as that time runs down.
    EXPECT_NEAR(first.displacement.z, 0.05f * 3.0f * 0.2f * 30.0f, 1e-5f); // away from the player at -Z
    EXPECT_NEAR(first.displacement.y, 0.2f * 0.05f, 1e-6f);
    int updates = 1;
    EnemyIntent last = first;
    while (brain.isStaggered() && updates < 10) {
        last = brain.update(0.05f, kFar);
        ++updates;
    }
    // 0.2 s of knock-back at 0.05 s per update; rounding may leave a sliver for a fifth update.
    EXPECT_GE(updates, 4);
    EXPECT_LE(updates, 5);
    EXPECT_FLOAT_EQ(last.displacement.y, -0.01f); // under 0.1 s left: no hop
    EXPECT_FALSE(brain.isStaggered());
    // The timer is set back to its full length, ready for the next hit.
    EXPECT_FLOAT_EQ(brain.getStaggerTimer(), 0.2f);
}

// The limit is strict: 7.5 units does not alert, 7.4 does. Returning to 7.5 ends the chase at
// once.
TEST(EnemyBrain, ChasesOnlyBelowAggroRangeAndStartsMovingAnUpdateLater) {
    EnemyBrain brain(ghoulKind());
    EXPECT_FALSE(brain.update(0.1f, {7.5f, 0.0f, 0.0f}).faces);
    EXPECT_FALSE(brain.isChasing());
    EnemyIntent alert = brain.update(0.1f, {7.4f, 0.0f, 0.0f});
    EXPECT_TRUE(brain.isChasing());
    EXPECT_FALSE(alert.moves);
    EnemyIntent chase = brain.update(0.1f, {7.4f, 0.0f, 0.0f});
    ASSERT_TRUE(chase.moves);
    EXPECT_NEAR(chase.displacement.x, 0.3f, 1e-5f); // speed 3 towards the player at +X
    EXPECT_NEAR(chase.displacement.z, 0.0f, 1e-5f);
    EXPECT_FLOAT_EQ(chase.displacement.y, -0.01f);
    // The model's forward (-Z) is turned towards the player.
    glm::vec3 forward = chase.rotation * glm::vec3{0.0f, 0.0f, -1.0f};
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    brain.update(0.1f, {7.5f, 0.0f, 0.0f});
    EXPECT_FALSE(brain.isChasing());
}

TEST(EnemyBrain, BossIsSlowerAndStopsFarther) {
    EnemyBrain boss = alerted(bossKind());
    EnemyIntent step = boss.update(0.5f, {0.0f, 0.0f, -4.0f});
    ASSERT_TRUE(step.moves);
    // Speed 1 for 0.5 s gives 0.5 units. The vertical part of the displacement is left out, as it
    // is not part of the walk.
    EXPECT_NEAR(glm::length(glm::vec2{step.displacement.x, step.displacement.z}), 0.5f, 1e-5f);
    EXPECT_FALSE(boss.update(0.5f, {0.0f, 0.0f, -3.0f}).moves);
}

// With no horizontal offset there is no direction to turn to, and normalising a zero vector would
// give NaN. The first update faces a slanted direction, so that a reset to the default rotation
// would show.
TEST(EnemyBrain, PlayerStraightAboveKeepsTheLastFacing) {
    EnemyBrain brain = alerted(ghoulKind());
    glm::quat before = brain.update(0.1f, {1.0f, 0.0f, -2.0f}).rotation;
    EnemyIntent above = brain.update(0.1f, {0.0f, 2.0f, 0.0f});
    EXPECT_FALSE(glm::any(glm::isnan(above.rotation)));
    EXPECT_EQ(above.rotation, before);
    EnemyIntent same = brain.update(0.1f, {0.0f, 0.0f, 0.0f});
    EXPECT_FALSE(glm::any(glm::isnan(same.displacement)));
}

} // namespace

} // namespace mirefell
