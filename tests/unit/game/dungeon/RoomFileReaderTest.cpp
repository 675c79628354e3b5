/*
 * Queues small OBJ files from a temporary directory and collects their parses by path. start hands
 * over the list, take gives out a result once, and clear drops what is still queued. The value
 * from take has two layers: the outer one is empty for a path that is not queued, the inner one
 * holds either the parse or the read error.
 */
#include "dungeon/RoomFileReader.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

namespace mirefell {

namespace {

constexpr std::string_view kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
constexpr std::string_view kQuad = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nf 1 2 3 4\n";

TEST(RoomFileReader, HandsEachQueuedFileOnceInTheWorkersParse) {
    vesk::test::TempDir dir;
    const std::string triangle = dir.write("triangle.obj", kTriangle);
    const std::string quad = dir.write("quad.obj", kQuad);
    const std::string missing = (dir.path() / "missing.obj").string();
    RoomFileReader reader;
    // The triangle is listed twice but may be handed out once only, and the takes below run in a
    // different order from this list.
    reader.start({triangle, quad, missing, triangle});

    struct Case {
        const std::string& path;
        std::size_t indices; // 0: the read fails
    };
    // The quad's four corners are split into two triangles, which gives 6 indices; the triangle
    // keeps its 3.
    for (const Case& c : {Case{quad, 6}, Case{triangle, 3}, Case{missing, 0}}) {
        auto parsed = reader.take(c.path);
        ASSERT_TRUE(parsed) << c.path << " was queued";
        if (c.indices == 0) {
            EXPECT_FALSE(*parsed) << c.path << " does not exist";
            continue;
        }
        ASSERT_TRUE(*parsed) << (*parsed).error();
        ASSERT_EQ((*parsed)->shapes.size(), 1u) << c.path;
        EXPECT_EQ((*parsed)->shapes[0].mesh.indices.size(), c.indices) << c.path;
        EXPECT_FALSE(reader.take(c.path)) << c.path << " was handed out already";
    }
    EXPECT_FALSE(reader.take((dir.path() / "never-queued.obj").string()));
}

TEST(RoomFileReader, ClearForgetsWhatIsStillQueued) {
    vesk::test::TempDir dir;
    const std::string triangle = dir.write("triangle.obj", kTriangle);
    RoomFileReader reader;
    reader.start({triangle});
    reader.clear();
    EXPECT_FALSE(reader.isReady(triangle));
    EXPECT_FALSE(reader.take(triangle));
    // Queued again after a clear, it is read again.
    reader.start({triangle});
    // No isReady poll comes between start and take, so take must deliver even when the read has
    // not finished yet.
    auto parsed = reader.take(triangle);
    ASSERT_TRUE(parsed && *parsed);
}

} // namespace

} // namespace mirefell
