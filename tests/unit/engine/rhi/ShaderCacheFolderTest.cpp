// An installed game's data folder is read-only: its shader caches go to the user's cache folder instead,
// written the same way, and a cache folder that refuses writes too only costs one warning.
#include "LogCapture.hpp"
#include "TempDir.hpp"
#include "core/AssetPath.hpp"
#include "rhi/ShaderCompiler.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kVertexGlsl = "#version 450\n"
                                         "layout(location = 0) in vec3 inPosition;\n"
                                         "void main() { gl_Position = vec4(inPosition, 1.0); }\n";

constexpr vesk::rhi::ShaderInfo kShader{.filePath = "assets/shaders/basic.vert.glsl",
                                        .stage = vk::ShaderStageFlagBits::eVertex};

std::size_t occurrences(const std::string& text, std::string_view what) {
    std::size_t count = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++count;
    }
    return count;
}

// Runs in a child (a death test): the process-wide folders and the dropped privileges end with it.
// Root writes anywhere, so it becomes an ordinary user first.
void becomeOrdinaryUser() {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        std::_Exit(5);
    }
}

class ShaderCacheFolder : public testing::Test {
protected:
    void SetUp() override {
        mDir.write("data/shaders/basic.vert.glsl", kVertexGlsl);
        ASSERT_EQ(::chmod((mDir.path() / "data/shaders").c_str(), 0555), 0);
        // The user's cache folder does not exist yet; its parent belongs to the user.
        ASSERT_EQ(::chmod(mDir.path().c_str(), 0777), 0);
    }
    void TearDown() override { fs::permissions(mDir.path() / "data/shaders", fs::perms::owner_all); }

    fs::path data() const { return mDir.path() / "data"; }
    fs::path cacheFolder() const { return mDir.path() / "cache/mirefell/shaders/KEY"; }

    vesk::test::TempDir mDir;
};

TEST_F(ShaderCacheFolder, ReadOnlyDataFolderCachesInTheUsersCacheFolder) {
    const auto run = [&] {
        becomeOrdinaryUser();
        vesk::setRunFolders({.data = data(), .shaderCache = cacheFolder()});
        LogCapture log;
        const auto first = vesk::rhi::loadOrCompileSpirv(kShader, 0);
        const auto second = vesk::rhi::loadOrCompileSpirv(kShader, 0);
        const bool cached = fs::exists(cacheFolder() / "basic.vert.glsl.spv") &&
                            !fs::exists(data() / "shaders/basic.vert.glsl.spv");
        const bool reused = !first.fromCache && second.fromCache && second.words == first.words;
        const bool quiet = log.text().find("Cannot write") == std::string::npos;
        std::fprintf(stderr, "cached %d reused %d quiet %d\n%s", cached, reused, quiet, log.text().c_str());
        std::_Exit(cached && reused && quiet ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "cached 1 reused 1 quiet 1");
}

TEST_F(ShaderCacheFolder, UnwritableCacheFolderCompilesInMemoryWithOneWarning) {
    const auto run = [&] {
        becomeOrdinaryUser();
        const fs::path locked = mDir.path() / "locked";
        fs::create_directories(locked);
        ::chmod(locked.c_str(), 0555);
        vesk::setRunFolders({.data = data(), .shaderCache = locked / "mirefell/shaders/KEY"});
        LogCapture log;
        const auto first = vesk::rhi::loadOrCompileSpirv(kShader, 0);
        const auto second = vesk::rhi::loadOrCompileSpirv(kShader, 0);
        const bool compiled = !first.fromCache && !second.fromCache && first.words == second.words;
        const std::size_t warnings = occurrences(log.text(), "Cannot write shader caches");
        std::fprintf(stderr, "%s", log.text().c_str());
        std::_Exit(compiled && warnings == 1 ? 0 : 1);
    };
    EXPECT_EXIT(
        run(), testing::ExitedWithCode(0),
        "warning: Cannot write shader caches in .*locked/mirefell/shaders/KEY .*compiling shaders in memory");
}

} // namespace
