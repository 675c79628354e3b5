// The room catalogue: which files of the room folders the generator may use.
#include "dungeon/RoomCatalogue.hpp"

#include <gtest/gtest.h>
#include <spdlog/spdlog.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mirefell {

namespace {

// Builds a throwaway catalogue on disk in which each expected folder holds one room file, so a
// listing succeeds until a test disturbs a folder.
class RoomCatalogueListing : public testing::Test {
protected:
    void SetUp() override {
        mRoot = std::filesystem::temp_directory_path() /
                fmt::format("mirefell-catalogue-{}", testing::UnitTest::GetInstance()->random_seed());
        // The directory name can repeat between runs, so leftovers of an interrupted one are
        // removed before the folders are filled.
        std::filesystem::remove_all(mRoot);
        for (auto folder : dungeon::kCatalogueFolders) {
            std::filesystem::create_directories(mRoot / folder);
            touch(mRoot / folder / "b_room.obj");
        }
    }
    void TearDown() override { std::filesystem::remove_all(mRoot); }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before a listing starts.
    static void touch(const std::filesystem::path& path) { std::ofstream(path) << "o Floor\n"; }

    std::filesystem::path mRoot;
};

TEST_F(RoomCatalogueListing, KeepsOnlyRegularObjFilesKeyedByFullPath) {
    const auto folder = mRoot / "I_rooms";
    touch(folder / "a_room.obj");
    touch(folder / "rooms.mtl");
    touch(folder / "stone.png");
    // A directory with the right extension shows that the name alone does not qualify an entry.
    std::filesystem::create_directories(folder / "nested.obj");
    auto catalogue = dungeon::listRoomCatalogue(mRoot.string());
    ASSERT_TRUE(catalogue.has_value()) << catalogue.error();
    // Index 0 has to be the I_rooms folder. a_room.obj was written after b_room.obj yet is
    // expected first, so the order follows the path, not creation.
    const std::vector<std::string> paths(catalogue->folders[0].begin(), catalogue->folders[0].end());
    EXPECT_EQ(paths,
              (std::vector<std::string>{(folder / "a_room.obj").string(), (folder / "b_room.obj").string()}));
}

TEST_F(RoomCatalogueListing, FailsOnAMissingOrEmptyFolder) {
    std::filesystem::remove(mRoot / "T_rooms" / "b_room.obj");
    auto empty = dungeon::listRoomCatalogue(mRoot.string());
    ASSERT_FALSE(empty.has_value());
    EXPECT_NE(empty.error().find("T_rooms"), std::string::npos);

    // Refilling T_rooms leaves dead_ends as the one possible cause of the second failure.
    touch(mRoot / "T_rooms" / "b_room.obj");
    std::filesystem::remove_all(mRoot / "dead_ends");
    auto missing = dungeon::listRoomCatalogue(mRoot.string());
    ASSERT_FALSE(missing.has_value());
    EXPECT_NE(missing.error().find("dead_ends"), std::string::npos);
}

} // namespace

} // namespace mirefell
