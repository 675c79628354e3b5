/*
 * Checks which items gbufferDraws() picks for the G-buffer, in what order and with which mesh. The
 * table cases describe boxes by name and depth, the test turns them into draw items, and the
 * resulting draws are translated back into names for comparison. Items outside the view or without
 * a material must drop out, opaque ones come near to far, and cut-outs follow them. A separate
 * test covers the choice between the full and the distant mesh. Both share one fixed camera and
 * viewpoint.
 */
#include "render/GBufferDrawOrder.hpp"

#include "scene/DetailLevel.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace mirefell {

namespace {

// The camera at the origin looks down -Z with a 90-degree field of view, out to 100 units.
const vesk::FrustumPlanes kView = vesk::frustumPlanes(
    glm::perspectiveRH_ZO(glm::radians(90.0f), 1.0f, 0.1f, 100.0f) *
    glm::lookAtRH(glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, -1.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
// Uses the reference pixels per unit, so switch distances apply as they are written, without
// scaling for another resolution or field of view.
const GBufferViewpoint kViewpoint{.eye = glm::vec3(0.0f), .pixelsPerUnit = vesk::referencePixelsPerUnit()};

struct Placed {
    const char* name;
    float depth; // the centre of a unit box on -Z (negative: behind the camera)
    vesk::PipelineKind pipeline = vesk::PipelineKind::Opaque;
    bool painted = true; // has a material; without one the item only casts a shadow
};

// Names are the link between input and result, so they must differ within one case.
struct OrderCase {
    const char* name;
    std::vector<Placed> items;      // in list order
    std::vector<std::string> drawn; // names, in the order the G-buffer draws them
};

// In CutOutLastEvenWhenNear the plant at 2 is nearer than the wall at 9 and still comes after it:
// the pipeline is compared before the distance. Equal distances must keep the list order, which
// needs a stable order.
const std::vector<OrderCase> kCases{
    {"NearToFar", {{"far", 9.0f}, {"near", 2.0f}, {"middle", 5.0f}}, {"near", "middle", "far"}},
    {"CutOutLastEvenWhenNear",
     {{"plant", 2.0f, vesk::PipelineKind::Cutout},
      {"wall", 9.0f},
      {"far plant", 8.0f, vesk::PipelineKind::Cutout}},
     {"wall", "plant", "far plant"}},
    {"SameDistanceKeepsListOrder",
     {{"first", 4.0f}, {"second", 4.0f}, {"third", 4.0f}},
     {"first", "second", "third"}},
    {"BehindTheCameraIsCulled", {{"behind", -5.0f}, {"ahead", 5.0f}}, {"ahead"}},
    {"ShadowOnlyIsNotDrawn",
     {{"shadow only", 3.0f, vesk::PipelineKind::Opaque, false}, {"box", 6.0f}},
     {"box"}},
};

class GBufferDrawOrderTest : public testing::TestWithParam<OrderCase> {};

} // namespace

TEST_P(GBufferDrawOrderTest, DrawsTheVisibleItemsInOrder) {
    const OrderCase& c = GetParam();
    vesk::Geometry mesh("box");
    vesk::Material material(glm::vec3(1.0f), glm::vec4(1.0f), "", "", nullptr);
    std::vector<vesk::DrawItem> items;
    std::vector<std::string> names;
    for (const Placed& placed : c.items) {
        const glm::vec3 centre{0.0f, 0.0f, -placed.depth};
        // The items share one mesh and one material, so only the pipeline, the bounds and the
        // presence of a material can affect the result. Names are added in step with items, giving
        // both lists the same indices.
        items.push_back({.geometry = &mesh,
                         .material = placed.painted ? &material : nullptr,
                         .pipeline = placed.pipeline,
                         .bounds = {.min = centre - 0.5f, .max = centre + 0.5f}});
        names.emplace_back(placed.name);
    }
    std::vector<std::string> drawn;
    for (const GBufferDraw& draw : gbufferDraws(items, kView, kViewpoint)) {
        // A draw points into the items vector, so subtracting its start gives the index of the
        // name. The vector must stay unchanged between the call and this line, or the pointers
        // would dangle.
        drawn.push_back(names[static_cast<std::size_t>(draw.item - items.data())]);
    }
    EXPECT_EQ(drawn, c.drawn) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, GBufferDrawOrderTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<OrderCase>& info) {
                             return std::string(info.param.name);
                         });

// The distant mesh takes over at its switch distance (reference view), and only with a viewpoint.
TEST(GBufferDrawOrder, DistantMeshTakesOverPastItsSwitch) {
    vesk::Geometry full("full");
    auto coarse = std::make_shared<vesk::Geometry>("coarse");
    const vesk::DistantMeshes distant{.switchDistances = {6.0f}, .meshes = {coarse}};
    vesk::Material material(glm::vec3(1.0f), glm::vec4(1.0f), "", "", nullptr);
    // One depth on each side of the switch at 6, far enough away that measuring to the box's
    // centre or to its face gives the same mesh.
    for (const float depth : {3.0f, 10.0f}) {
        const glm::vec3 centre{0.0f, 0.0f, -depth};
        const std::vector<vesk::DrawItem> items{{.geometry = &full,
                                                 .material = &material,
                                                 .bounds = {.min = centre - 0.5f, .max = centre + 0.5f},
                                                 .distantMeshes = &distant}};
        const auto seen = gbufferDraws(items, kView, kViewpoint);
        ASSERT_EQ(seen.size(), 1u) << "depth " << depth;
        EXPECT_EQ(seen[0].mesh, depth > 6.0f ? coarse.get() : &full) << "depth " << depth;
        // The distance runs to the nearest face of the box and not to its centre: 9.5 for the box
        // at 10, 2.5 for the one at 3.
        EXPECT_FLOAT_EQ(seen[0].distance, depth - 0.5f) << "depth " << depth;
        // Without a viewpoint the item is still drawn, but with the full mesh even at depth 10,
        // well past the switch.
        const auto unseen = gbufferDraws(items, kView, std::nullopt);
        ASSERT_EQ(unseen.size(), 1u) << "depth " << depth;
        EXPECT_EQ(unseen[0].mesh, &full) << "without a viewpoint, depth " << depth;
    }
}

} // namespace mirefell
