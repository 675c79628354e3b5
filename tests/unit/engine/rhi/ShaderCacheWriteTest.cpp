// How the shader cache reaches the disk: whole files renamed into place, so that processes starting at
// once never read a torn cache, and an unwritable folder that only costs a warning.
#include "LogCapture.hpp"
#include "ShaderSources.hpp"
#include "TempDir.hpp"
#include "rhi/ShaderCompiler.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using vesk::rhi::ShaderInfo;
namespace fs = std::filesystem;

using test::kMinimalVertexGlsl;
constexpr std::uint32_t kSpirvMagic = 0x07230203;

std::vector<char> bytesOf(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::vector<char> bytesOf(const std::vector<std::uint32_t>& words) {
    const auto* first = reinterpret_cast<const char*>(words.data());
    return {first, first + words.size() * sizeof(std::uint32_t)};
}

std::size_t occurrences(const std::string& text, std::string_view what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

class ShaderCacheWrite : public testing::Test {
protected:
    void SetUp() override { mSource = mDir.write("basic.vert.glsl", kMinimalVertexGlsl); }

    ShaderInfo info() const { return {.filePath = mSource, .stage = vk::ShaderStageFlagBits::eVertex}; }
    fs::path cache() const { return mSource + ".spv"; }
    // The source one second newer than its cache, so the next load compiles again.
    void makeCacheStale() const {
        const auto cacheTime = fs::last_write_time(cache());
        fs::last_write_time(mSource, cacheTime + std::chrono::seconds(1));
    }
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(mDir.path())) {
            entries.push_back(entry.path().filename().string());
        }
        std::ranges::sort(entries);
        return entries;
    }

    vesk::test::TempDir mDir;
    std::string mSource;
};

// A reader that opened the old cache keeps reading the old file: the new one replaces it by name and
// is never written through it. A second link to the old file plays that reader.
TEST_F(ShaderCacheWrite, NewCacheReplacesTheOldFileInsteadOfWritingIntoIt) {
    const auto compiled = vesk::rhi::loadOrCompileSpirv(info(), 0);
    const std::vector<std::uint32_t> oldWords = {kSpirvMagic, 1, 2, 3};
    {
        std::ofstream file(cache(), std::ios::binary | std::ios::trunc);
        const auto bytes = bytesOf(oldWords);
        file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const fs::path reader = mDir.path() / "reader.spv";
    fs::create_hard_link(cache(), reader);
    makeCacheStale();

    const auto code = vesk::rhi::loadOrCompileSpirv(info(), 0);
    EXPECT_FALSE(code.fromCache);
    EXPECT_EQ(code.words, compiled.words);
    EXPECT_EQ(bytesOf(cache()), bytesOf(compiled.words));
    EXPECT_EQ(bytesOf(reader), bytesOf(oldWords)) << "the old cache file was written in place";
}

TEST_F(ShaderCacheWrite, LeavesOnlySourceAndCacheInTheFolder) {
    vesk::rhi::loadOrCompileSpirv(info(), 0);
    makeCacheStale();
    vesk::rhi::loadOrCompileSpirv(info(), 0);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"basic.vert.glsl", "basic.vert.glsl.spv"}));
}

// Several processes compile the same stale shader at once while another keeps reading the cache: every
// writer gets the full code, and every read sees either no cache or a complete one.
TEST_F(ShaderCacheWrite, ConcurrentWritersNeverExposeAPartialCache) {
    const auto expected = bytesOf(vesk::rhi::loadOrCompileSpirv(info(), 0).words);
    fs::remove(cache());

    constexpr int kWriters = 4;
    constexpr int kRounds = 5;
    std::vector<pid_t> children;
    for (int writer = 0; writer < kWriters; ++writer) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            bool complete = true;
            for (int round = 0; round < kRounds; ++round) {
                // Equal times count as stale, so every round compiles and writes again.
                if (fs::exists(cache())) {
                    fs::last_write_time(cache(), fs::last_write_time(mSource));
                }
                complete = complete && bytesOf(vesk::rhi::loadOrCompileSpirv(info(), 0).words) == expected;
            }
            std::_Exit(complete ? 0 : 3);
        }
        children.push_back(child);
    }
    const pid_t reader = fork();
    ASSERT_GE(reader, 0);
    if (reader == 0) {
        for (int read = 0; read < 2000; ++read) {
            const auto bytes = bytesOf(cache());
            if (!bytes.empty() && bytes != expected) {
                std::_Exit(4);
            }
        }
        std::_Exit(0);
    }
    children.push_back(reader);

    for (const pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0)
            << (child == reader ? "the reader saw a partial cache" : "a writer got incomplete code");
    }
    EXPECT_EQ(bytesOf(cache()), expected);
    EXPECT_EQ(folderEntries(), (std::vector<std::string>{"basic.vert.glsl", "basic.vert.glsl.spv"}));
}

// The folder is read-only for the process (root is made an ordinary user first, since root writes
// anywhere). Two shaders there compile, no cache appears, and one warning names the folder.
TEST_F(ShaderCacheWrite, UnwritableFolderCompilesInMemoryWithOneWarning) {
    const auto second = mDir.write("second.vert.glsl", kMinimalVertexGlsl);
    ASSERT_EQ(::chmod(mDir.path().c_str(), 0555), 0);
    const auto run = [&] {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            std::_Exit(5);
        }
        LogCapture log;
        const auto first = vesk::rhi::loadOrCompileSpirv(info(), 0);
        const auto other =
            vesk::rhi::loadOrCompileSpirv({.filePath = second, .stage = vk::ShaderStageFlagBits::eVertex}, 1);
        const bool compiled = !first.fromCache && !other.fromCache && !first.words.empty() &&
                              first.words[0] == kSpirvMagic && other.words == first.words;
        const bool noCache = !fs::exists(cache()) && !fs::exists(second + ".spv");
        const std::size_t warnings = occurrences(log.text(), "Cannot write shader caches");
        std::fprintf(stderr, "%s", log.text().c_str());
        std::_Exit(compiled && noCache && warnings == 1 ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0),
                "warning: Cannot write shader caches in .*mirefell-.* compiling shaders in memory");
    fs::permissions(mDir.path(), fs::perms::owner_all);
}

} // namespace
