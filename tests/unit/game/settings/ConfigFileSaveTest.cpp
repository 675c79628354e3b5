// Saving the settings into the file they came from: the player's lines survive, a first save makes the
// user's folder, and a file that cannot be read is never overwritten.
#include "settings/ConfigFileSave.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using mirefell::ConfigChange;
using mirefell::saveConfigChanges;

const std::vector<ConfigChange> kChanges{{"fov", "90"}, {"invert_y", "true"}};

TEST(ConfigFileSave, KeepsThePlayersLines) {
    vesk::test::TempDir dir;
    const auto file = dir.write("config.txt", "# my machine\r\nfov=60\r\nmusic=loud\r\n");
    ASSERT_TRUE(saveConfigChanges(file, kChanges));
    EXPECT_EQ(vesk::test::readBytes(file), "# my machine\r\nfov=90\r\nmusic=loud\r\ninvert_y=true\r\n");
}

// The XDG file before the first save: neither it nor its folder exists.
TEST(ConfigFileSave, FirstSaveMakesTheFileAndItsFolder) {
    vesk::test::TempDir dir;
    const fs::path file = dir.path() / ".config" / "mirefell" / "config.txt";
    ASSERT_TRUE(saveConfigChanges(file, kChanges));
    EXPECT_EQ(vesk::test::readBytes(file), "fov=90\ninvert_y=true\n");
}

// A file the game cannot read (as an ordinary user: root reads anywhere) in a folder it could write: saving
// would replace what the player wrote with the changes alone, so nothing is saved and the error names it.
TEST(ConfigFileSave, UnreadableFileIsLeftAloneAndNamed) {
    vesk::test::TempDir dir;
    const auto file = dir.write("shared/config.txt", "# mine\nfov=60\n");
    ASSERT_EQ(::chmod((dir.path() / "shared").c_str(), 0777), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0200), 0);
    const auto run = [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            std::_Exit(5);
        }
        const auto saved = saveConfigChanges(file, kChanges);
        std::fprintf(stderr, "%s\n", saved ? "saved" : saved.error().c_str());
        std::_Exit(!saved && saved.error().find(file) != std::string::npos ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "Cannot read .*config.txt");
    EXPECT_EQ(vesk::test::readBytes(file), "# mine\nfov=60\n");
}

} // namespace
