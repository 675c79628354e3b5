/*
 * Sweeps a thin blade box through a world with two hurtboxes and checks which of them are
 * reported, in what order and at what distance. The fixture places them upright at x = 1 and x =
 * 3, with radius 0.3 and centres at y = 1. Hits are appended to the caller's list, and the return
 * value tells whether there were any.
 */
#include "PhysicsTestWorld.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

const glm::quat kIdentity(1, 0, 0, 0);
const BoxGeometry kBlade{{0.0025f, 0.5f, 0.05f}};

class SwordSweep : public testing::Test {
protected:
    SwordSweep() {
        first =
            world.keep(world.physics.createEnemyHurtbox({1, 0, 0}, kIdentity, 2.0f, 0.3f, world.material));
        second =
            world.keep(world.physics.createEnemyHurtbox({3, 0, 0}, kIdentity, 2.0f, 0.3f, world.material));
        // Each hurtbox carries its own tagged data, held by the fixture so that the pointers stay
        // valid during the test.
        first->setUserData(&firstData);
        second->setUserData(&secondData);
    }

    PhysicsTestWorld world;
    PhysicsActor* first = nullptr;
    PhysicsActor* second = nullptr;
    PhysicsUserData firstData{kEnemyHurtboxTag, &firstData};
    PhysicsUserData secondData{kEnemyHurtboxTag, &secondData};
};

TEST_F(SwordSweep, FindsEveryHurtboxCrossedInOneMoveAndNothingElse) {
    // A wall and a crate sit in the blade's path; neither is reported.
    world.addStatic(boxMesh({2, 1, 0}, {0.1f, 1, 1}));
    world.addCrate({4, 0.5f, 0});
    std::vector<SweepHit> hits;
    EXPECT_TRUE(world.physics.sweep(kBlade, {{-1, 1, 0}, kIdentity}, {{5, 1, 0}, kIdentity}, hits));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].actor, first);
    EXPECT_EQ(hits[1].actor, second);
    EXPECT_EQ(hits[0].actor->getUserData()->tag, kEnemyHurtboxTag);
    EXPECT_FALSE(hits[0].blocking);
    // From x = -1 to the centre at x = 1 is 2; less the radius and half the blade's thickness,
    // 1.6975 remains.
    EXPECT_NEAR(hits[0].distance, 2.0f - 0.3f - 0.0025f, 0.01f);
}

TEST_F(SwordSweep, AppendsToTheCallersList) {
    // The list starts with one entry, so the new hit must land at index 1.
    std::vector<SweepHit> hits(1);
    EXPECT_TRUE(world.physics.sweep(kBlade, {{0, 1, 0}, kIdentity}, {{2, 1, 0}, kIdentity}, hits));
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].actor, first);
}

struct MoveCase {
    const char* name;
    glm::vec3 from;
    glm::vec3 to;
};

// SwordSweep already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SweepWithoutHits : public SwordSweep, public testing::WithParamInterface<MoveCase> {};

TEST_P(SweepWithoutHits, ReportsNothingAndLeavesHitsAlone) {
    std::vector<SweepHit> hits(1);
    EXPECT_FALSE(world.physics.sweep(kBlade, {GetParam().from, kIdentity}, {GetParam().to, kIdentity}, hits));
    EXPECT_EQ(hits.size(), 1u);
}

// NoMove starts inside the first hurtbox and still reports nothing. OverTheHeads spans y = 2.5 to
// 3.5, above heads that end at 2.
INSTANTIATE_TEST_SUITE_P(Cases, SweepWithoutHits,
                         testing::Values(MoveCase{"NoMove", {1, 1, 0}, {1, 1, 0}},
                                         MoveCase{"TenThousandth", {0.69f, 1, 0}, {0.6901f, 1, 0}},
                                         MoveCase{"Miss", {0, 1, 2}, {5, 1, 2}},
                                         MoveCase{"OverTheHeads", {0, 3, 0}, {5, 3, 0}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(SwordSweep, SeesHurtboxesWhereTheirKinematicTargetsMovedThem) {
    second->setKinematicTarget({{3, 1, 4}, kIdentity});
    // Without this step the hurtbox would still be at z = 0, outside the blade's path.
    world.physics.advanceSimulation(1.0f / 60.0f);
    std::vector<SweepHit> hits;
    EXPECT_TRUE(world.physics.sweep(kBlade, {{2, 1, 4}, kIdentity}, {{4, 1, 4}, kIdentity}, hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].actor, second);
}

} // namespace

} // namespace mirefell
