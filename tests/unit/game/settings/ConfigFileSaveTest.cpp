// Saving the settings into the file they came from: the player's lines survive, a first save makes the
// user's folder, and a file that cannot be read is never overwritten.
#include "settings/ConfigFileSave.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;
using mirefell::ConfigChange;
using mirefell::saveConfigChanges;

std::string textOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

const std::vector<ConfigChange> kChanges{{"fov", "90"}, {"invert_y", "true"}};

TEST(ConfigFileSave, KeepsThePlayersLines) {
    vesk::test::TempDir dir;
    const auto file = dir.write("config.txt", "# my machine\r\nfov=60\r\nmusic=loud\r\n");
    ASSERT_TRUE(saveConfigChanges(file, kChanges));
    EXPECT_EQ(textOf(file), "# my machine\r\nfov=90\r\nmusic=loud\r\ninvert_y=true\r\n");
}

// The XDG file before the first save: neither it nor its folder exists.
TEST(ConfigFileSave, FirstSaveMakesTheFileAndItsFolder) {
    vesk::test::TempDir dir;
    const fs::path file = dir.path() / ".config" / "mirefell" / "config.txt";
    ASSERT_TRUE(saveConfigChanges(file, kChanges));
    EXPECT_EQ(textOf(file), "fov=90\ninvert_y=true\n");
}

TEST(ConfigFileSave, UnreadableFileIsLeftAloneAndNamed) {
    vesk::test::TempDir dir;
    dir.write("config.txt/inside", "fov=60\n");
    const fs::path file = dir.path() / "config.txt";
    const auto saved = saveConfigChanges(file, kChanges);
    ASSERT_FALSE(saved);
    EXPECT_NE(saved.error().find(file.string()), std::string::npos) << saved.error();
    EXPECT_EQ(textOf(file / "inside"), "fov=60\n");
}

} // namespace
