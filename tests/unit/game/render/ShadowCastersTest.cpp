/*
 * Checks which boxes become shadow casters for a light, which of them keep full detail, and which
 * box encloses the receivers in view. One table of unit boxes drives the main test: they all go to
 * gatherShadowCasters in a single call, and each row is then matched to its result by its index in
 * the table. The expected receivers' box grows in the same loop from the rows marked as receiving.
 */
#include "render/ShadowCasters.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace mirefell {

namespace {

// The light at the origin; the camera beside it looks down -Z with a 90-degree field of view.
const glm::vec3 kLight{0.0f};
const vesk::FrustumPlanes kView = vesk::frustumPlanes(
    glm::perspectiveRH_ZO(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) *
    glm::lookAtRH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));

struct CasterCase {
    const char* name;
    glm::vec3 centre; // of a unit box
    bool casts;
    bool fullDetail;
    bool receives; // part of the receivers' box
};

const std::vector<CasterCase> kCases{
    {"NearAndInView", {0.0f, 0.0f, -2.0f}, true, true, true},
    {"JustWithinFullDetail", {0.0f, 0.0f, -4.4f}, true, true, true},
    {"JustPastFullDetail", {0.0f, 0.0f, -4.6f}, true, false, true},
    {"FarButLit", {0.0f, 0.0f, -10.0f}, true, false, true},
    {"BehindTheCamera", {0.0f, 0.0f, 10.0f}, true, false, false},
    {"NearBehindTheCamera", {0.0f, 0.0f, 2.0f}, true, true, false},
    {"JustWithinReach", {0.0f, 0.0f, -25.4f}, true, false, true},
    {"BeyondReachInView", {0.0f, 0.0f, -30.0f}, false, false, false},
    {"BeyondReachBeside", {40.0f, 0.0f, 0.0f}, false, false, false},
};

vesk::Aabb unitBox(const glm::vec3& centre) {
    return {centre - glm::vec3(0.5f), centre + glm::vec3(0.5f)};
}

TEST(ShadowCasters, SelectsByReachDetailAndView) {
    std::vector<vesk::Aabb> boxes;
    for (const CasterCase& c : kCases) {
        boxes.push_back(unitBox(c.centre));
    }
    const ShadowCasterSelection selection = gatherShadowCasters(boxes, kLight, kView);

    vesk::Aabb receivers;
    std::size_t next = 0; // casters come in the order of the boxes
    for (std::size_t i = 0; i < kCases.size(); ++i) {
        const CasterCase& c = kCases[i];
        SCOPED_TRACE(c.name);
        const auto found = std::ranges::find(selection.casters, i, &ShadowCaster::index);
        // Stops on a mismatch, because found is dereferenced below for a row that casts.
        ASSERT_EQ(found != selection.casters.end(), c.casts);
        if (c.casts) {
            EXPECT_EQ(found - selection.casters.begin(), static_cast<std::ptrdiff_t>(next++));
            EXPECT_EQ(found->fullDetail, c.fullDetail);
        }
        if (c.receives) {
            receivers = receivers.isEmpty() ? boxes[i]
                                            : vesk::Aabb{glm::min(receivers.min, boxes[i].min),
                                                         glm::max(receivers.max, boxes[i].max)};
        }
    }
    // Rules out extra casters and an index listed twice.
    EXPECT_EQ(selection.casters.size(), next);
    // For this table the box runs from (-0.5, -0.5, -25.9) to (0.5, 0.5, -1.5).
    EXPECT_EQ(selection.receivers.min, receivers.min);
    EXPECT_EQ(selection.receivers.max, receivers.max);
}

TEST(ShadowCasters, NothingInViewLeavesTheReceiversEmpty) {
    const std::vector<vesk::Aabb> behind{unitBox({0.0f, 0.0f, 3.0f}), unitBox({1.0f, 0.0f, 6.0f})};
    const ShadowCasterSelection selection = gatherShadowCasters(behind, kLight, kView);
    EXPECT_EQ(selection.casters.size(), 2u);
    EXPECT_TRUE(selection.receivers.isEmpty());
    EXPECT_TRUE(gatherShadowCasters({}, kLight, kView).casters.empty());
}

} // namespace

} // namespace mirefell
