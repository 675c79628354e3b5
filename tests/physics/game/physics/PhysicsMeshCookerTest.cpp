// The worker that cooks a layout's collision meshes while the game loads: every mesh comes back under
// its key as if cooked on the spot, whatever the worker had reached when it was asked for.
#include "physics/PhysicsMeshCooker.hpp"
#include "physics/PhysicsTriangleMesh.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirefell {

namespace {

// A flat square of `n` x `n` quads, two triangles each: large enough to keep the worker busy for a while.
struct Grid {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;
};

Grid grid(std::uint32_t n) {
    Grid g;
    for (std::uint32_t z = 0; z <= n; ++z) {
        for (std::uint32_t x = 0; x <= n; ++x) {
            g.positions.emplace_back(static_cast<float>(x), 0.0f, static_cast<float>(z));
        }
    }
    for (std::uint32_t z = 0; z < n; ++z) {
        for (std::uint32_t x = 0; x < n; ++x) {
            const std::uint32_t a = z * (n + 1) + x;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + n + 1;
            const std::uint32_t d = c + 1;
            g.indices.insert(g.indices.end(), {a, c, b, b, c, d});
        }
    }
    return g;
}

struct CookCase {
    std::string name;
    std::vector<std::uint32_t> sizes; // grid sizes queued in this order, under keys "0", "1", ...
    bool started;                     // start() before asking, or leave it to get()
};

class PhysicsMeshCookerCooks : public testing::TestWithParam<CookCase> {};

TEST_P(PhysicsMeshCookerCooks, EveryQueuedMeshUnderItsKey) {
    const CookCase& c = GetParam();
    PhysicsMeshCooker cooker;
    for (std::size_t i = 0; i < c.sizes.size(); ++i) {
        Grid g = grid(c.sizes[i]);
        cooker.add(std::to_string(i), std::move(g.positions), std::move(g.indices));
    }
    if (c.started) {
        cooker.start();
    }
    // Asked for last to first, so the first answers usually come before the worker reaches them.
    for (std::size_t i = c.sizes.size(); i-- > 0;) {
        ASSERT_TRUE(cooker.contains(std::to_string(i)));
        const auto mesh = cooker.get(std::to_string(i));
        ASSERT_NE(mesh, nullptr) << "mesh " << i;
        EXPECT_EQ(mesh->getTriangleCount(), 2u * c.sizes[i] * c.sizes[i]) << "mesh " << i;
        EXPECT_EQ(mesh, cooker.get(std::to_string(i))) << "mesh " << i << " cooked twice";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsMeshCookerCooks,
                         testing::Values(CookCase{"OneMeshStarted", {4}, true},
                                         CookCase{"OneMeshNeverStarted", {4}, false},
                                         CookCase{"ManyMeshesStarted", {60, 1, 30, 2, 45}, true},
                                         CookCase{"ManyMeshesNeverStarted", {60, 1, 30}, false}),
                         [](const testing::TestParamInfo<CookCase>& info) { return info.param.name; });

TEST(PhysicsMeshCooker, WaitingLeavesEveryStartedMeshReady) {
    PhysicsMeshCooker cooker;
    Grid g = grid(30);
    cooker.add("floor", g.positions, g.indices);
    cooker.add("wall", g.positions, g.indices);
    cooker.start();
    cooker.wait();
    cooker.wait(); // nothing left to wait for
    EXPECT_EQ(cooker.get("floor")->getTriangleCount(), 1800u);
    EXPECT_EQ(cooker.get("wall")->getTriangleCount(), 1800u);
}

TEST(PhysicsMeshCooker, AKnownKeyKeepsItsFirstMesh) {
    PhysicsMeshCooker cooker;
    Grid small = grid(1);
    Grid large = grid(3);
    cooker.add("floor", small.positions, small.indices);
    cooker.start();
    cooker.add("floor", large.positions, large.indices);
    EXPECT_EQ(cooker.get("floor")->getTriangleCount(), 2u);
}

TEST(PhysicsMeshCooker, AMeshThatCannotBeCookedComesBackNull) {
    PhysicsMeshCooker cooker;
    cooker.add("broken", {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 7});
    cooker.start();
    EXPECT_TRUE(cooker.contains("broken"));
    EXPECT_EQ(cooker.get("broken"), nullptr);
}

TEST(PhysicsMeshCooker, UnknownKeysAndClearedMeshesAreNull) {
    PhysicsMeshCooker cooker;
    EXPECT_EQ(cooker.get("nothing"), nullptr);
    Grid g = grid(40);
    cooker.add("floor", g.positions, g.indices);
    cooker.add("queued", g.positions, g.indices);
    cooker.start();
    cooker.add("never started", g.positions, g.indices);
    // Clearing waits for the worker, wherever it is, and forgets started and queued meshes alike.
    cooker.clear();
    for (const char* key : {"floor", "queued", "never started"}) {
        EXPECT_FALSE(cooker.contains(key)) << key;
        EXPECT_EQ(cooker.get(key), nullptr) << key;
    }
}

TEST(PhysicsMeshCooker, AMeshOutlivesTheCookerThatMadeIt) {
    std::shared_ptr<PhysicsTriangleMesh> mesh;
    {
        PhysicsMeshCooker cooker;
        Grid g = grid(2);
        cooker.add("floor", g.positions, g.indices);
        cooker.start();
        mesh = cooker.get("floor");
    }
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->getTriangleCount(), 8u);
}

} // namespace

} // namespace mirefell
