/*
 * Steps a lid through made-up positions and frame times and checks the offset and angle it
 * reports. open() starts the move and update() carries it on until the lid counts as opened; a
 * later open() does not start it again.
 */
#include "actors/ChestLid.hpp"
#include "TestNames.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

struct DistanceCase {
    float distance;
    bool canOpen;
};

class ChestDistance : public testing::TestWithParam<DistanceCase> {};

TEST_P(ChestDistance, OpensOnlyStrictlyWithinTwoUnits) {
    ChestLid lid;
    glm::vec3 chest{10.0f, 0.5f, -3.0f};
    // The direction slants upwards so that height counts: at 2.01 units the horizontal part is
    // only about 1.98, which a check without height would accept.
    glm::vec3 player = chest + glm::normalize(glm::vec3{1.0f, 0.2f, -0.5f}) * GetParam().distance;
    EXPECT_EQ(lid.canOpen(chest, player), GetParam().canOpen);
}

INSTANTIATE_TEST_SUITE_P(Table, ChestDistance,
                         testing::Values(DistanceCase{0.0f, true}, DistanceCase{1.9f, true},
                                         DistanceCase{2.01f, false}, DistanceCase{2.5f, false}),
                         [](const auto& info) { return "At" + test::nameFromNumber(info.param.distance); });

TEST(ChestLid, OpensOnceOverOneSecondAndStays) {
    ChestLid lid;
    EXPECT_TRUE(lid.canOpen({}, {}));
    lid.open();
    EXPECT_TRUE(lid.isOpening());
    EXPECT_FALSE(lid.canOpen({}, {}));
    // Eight steps of 0.125 make exactly 1, where the lid has its final pose but is still opening.
    for (int i = 0; i < 8; ++i) {
        lid.update(0.125f);
    }
    EXPECT_EQ(lid.getOffset(), glm::vec3(0.9f, 1.1f, 0.0f));
    EXPECT_EQ(lid.getAngle(), 0.5f);
    EXPECT_TRUE(lid.isOpening()); // finishing needs more than one second
    lid.update(0.125f);
    EXPECT_TRUE(lid.isOpened());
    EXPECT_FALSE(lid.isOpening());
    lid.open();
    lid.update(0.5f);
    EXPECT_FALSE(lid.isOpening());
    EXPECT_EQ(lid.getOffset(), glm::vec3(0.9f, 1.1f, 0.0f));
    EXPECT_EQ(lid.getAngle(), 0.5f);
    EXPECT_FALSE(lid.canOpen({}, {}));
}

TEST(ChestLid, UnevenFramesReachTheSameEnd) {
    ChestLid lid;
    lid.open();
    // The last step runs from 0.983 s to 1.083 s, so the pose has to stop at its end values
    // instead of overshooting.
    for (float dt : {0.1f, 0.033f, 0.1f, 0.1f, 0.05f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}) {
        lid.update(dt);
    }
    EXPECT_TRUE(lid.isOpened());
    EXPECT_EQ(lid.getOffset(), glm::vec3(0.9f, 1.1f, 0.0f));
    EXPECT_EQ(lid.getAngle(), 0.5f);
}

TEST(ChestLid, ClosedLidDoesNotMove) {
    ChestLid lid;
    lid.update(1.0f);
    EXPECT_EQ(lid.getOffset(), glm::vec3(0.0f));
    EXPECT_EQ(lid.getAngle(), 0.0f);
}

} // namespace

} // namespace mirefell
