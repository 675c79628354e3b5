// Files replaced whole: a reader or a failure sees the old file or the new one, never a mix, and a write
// that cannot happen leaves the old file as it was.
#include "core/AtomicFile.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vesk::FileSync;
using vesk::writeFileAtomically;

std::vector<std::string> entriesOf(const fs::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries.push_back(entry.path().filename().string());
    }
    std::ranges::sort(entries);
    return entries;
}

class AtomicFileSync : public testing::TestWithParam<FileSync> {};

TEST_P(AtomicFileSync, ReplacesTheFileAndLeavesNoTemporaryFile) {
    vesk::test::TempDir dir;
    const auto file = dir.write("config.txt", "old contents that are longer than the new ones\n");
    // A second link to the old file plays a reader that opened it: the new file replaces the old one by
    // name and is never written through it.
    const fs::path reader = dir.path() / "reader.txt";
    fs::create_hard_link(file, reader);
    ASSERT_TRUE(writeFileAtomically(file, "new\n", GetParam()));
    EXPECT_EQ(vesk::test::readBytes(file), "new\n");
    EXPECT_EQ(vesk::test::readBytes(reader), "old contents that are longer than the new ones\n")
        << "written in place";
    EXPECT_EQ(entriesOf(dir.path()), (std::vector<std::string>{"config.txt", "reader.txt"}));
}

INSTANTIATE_TEST_SUITE_P(Modes, AtomicFileSync, testing::Values(FileSync::Written, FileSync::OnDisk),
                         [](const auto& info) {
                             return info.param == FileSync::Written ? "Written" : "OnDisk";
                         });

TEST(AtomicFile, CreatesTheMissingFolders) {
    vesk::test::TempDir dir;
    const fs::path file = dir.path() / "config" / "mirefell" / "config.txt";
    ASSERT_TRUE(writeFileAtomically(file, "fov=90\n"));
    EXPECT_EQ(vesk::test::readBytes(file), "fov=90\n");
}

TEST(AtomicFile, NewFileKeepsTheOldOnesPermissions) {
    vesk::test::TempDir dir;
    const auto file = dir.write("records.txt", "old\n");
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomically(file, "new\n"));
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

// Dotfiles kept in one folder and linked into place: the link stays, the file it names changes.
TEST(AtomicFile, ALinkKeepsPointingAtTheFileItNames) {
    vesk::test::TempDir dir;
    const auto real = dir.write("dotfiles/config.txt", "old\n");
    const fs::path link = dir.path() / "config.txt";
    fs::create_symlink(real, link);
    ASSERT_TRUE(writeFileAtomically(link, "new\n"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(vesk::test::readBytes(real), "new\n");
}

// Each case makes a path that cannot be written; whatever was at the path stays as it was, and no
// temporary file is left behind.
struct FailureCase {
    const char* name;
    std::function<fs::path(const vesk::test::TempDir&)> make;
};

class AtomicFileFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(AtomicFileFailure, ReportsTheErrorAndKeepsWhatWasThere) {
    vesk::test::TempDir dir;
    const fs::path target = GetParam().make(dir);
    const auto before = entriesOf(dir.path());
    const auto written = writeFileAtomically(target, "new\n");
    ASSERT_FALSE(written) << "wrote " << target;
    EXPECT_FALSE(written.error().empty());
    EXPECT_EQ(entriesOf(dir.path()), before) << written.error();
    EXPECT_EQ(vesk::test::readBytes(dir.path() / "keep.txt"), "old\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AtomicFileFailure,
    testing::Values(
        // A folder where the file should be: the rename cannot replace it.
        FailureCase{"PathIsAFolder",
                    [](const vesk::test::TempDir& dir) {
                        dir.write("keep.txt", "old\n");
                        dir.write("records.txt/inside", "");
                        return dir.path() / "records.txt";
                    }},
        // A file where the folder should be: neither the folder nor the file can be made.
        FailureCase{"FolderIsAFile",
                    [](const vesk::test::TempDir& dir) {
                        dir.write("keep.txt", "old\n");
                        return dir.path() / "keep.txt" / "config.txt";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder is read-only for the process (root is made an ordinary user first, since root writes
// anywhere) while the file itself could be written: no temporary file can be made, so nothing is written,
// the old file survives whole and the error says why (writing it in place could leave half a file).
TEST(AtomicFile, UnwritableFolderKeepsTheOldFile) {
    vesk::test::TempDir dir;
    const auto file = dir.write("shared/config.txt", "old\n");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    ASSERT_EQ(::chmod((dir.path() / "shared").c_str(), 0555), 0);
    const auto run = [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            std::_Exit(5);
        }
        const auto written = writeFileAtomically(file, "new\n");
        const bool kept =
            vesk::test::readBytes(file) == "old\n" && entriesOf(dir.path() / "shared").size() == 1;
        std::_Exit(!written && kept && written.error() == "Permission denied" ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
    fs::permissions(dir.path() / "shared", fs::perms::owner_all);
}

TEST(AtomicFile, ReadsAMissingFileAsEmptyAndAFolderAsAnError) {
    vesk::test::TempDir dir;
    const auto file = dir.write("config.txt", "a=b\r\nc");
    EXPECT_EQ(vesk::readFileIfPresent(file), "a=b\r\nc");
    EXPECT_EQ(vesk::readFileIfPresent(dir.path() / "missing.txt"), "");
    EXPECT_FALSE(vesk::readFileIfPresent(dir.path()));
}

} // namespace
