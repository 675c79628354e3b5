// The game reads its folders from the environment: the settings from XDG_CONFIG_HOME and the shader
// caches from XDG_CACHE_HOME, each from its own variable. app/DataPaths' rules are tested as tables over
// one value; here the two variables hold different values, so that reading one for the other shows.
#include "RunFolderSearch.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace mirefell {

namespace {

namespace fs = std::filesystem;

// Sets an environment variable (nullptr: unsets it) for the test's length.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : mName(name) {
        if (const char* old = std::getenv(name)) {
            mOld = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedVariable() { mOld ? ::setenv(mName, mOld->c_str(), 1) : ::unsetenv(mName); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    const char* mName;
    std::optional<std::string> mOld;
};

// The test runs in an empty working folder (without config.txt) and comes back after it.
class RunFolderSearch : public testing::Test {
protected:
    void SetUp() override {
        mWorking = fs::current_path();
        fs::create_directories(mDir.path() / "data");
        fs::current_path(mDir.path());
    }
    void TearDown() override { fs::current_path(mWorking); }

    vesk::test::TempDir mDir;
    fs::path mWorking;
    ScopedVariable mHome{"HOME", "/home/ann"};
    ScopedVariable mConfig{"XDG_CONFIG_HOME", "/xdg-config"};
    ScopedVariable mCache{"XDG_CACHE_HOME", "/xdg-cache"};
};

TEST_F(RunFolderSearch, SettingsComeFromTheConfigFolder) {
    EXPECT_EQ(findConfigFile(), fs::path("/xdg-config/mirefell/config.txt"));
}

TEST_F(RunFolderSearch, ShaderCachesGoToTheCacheFolder) {
    const auto folders = findRunFolders(std::string("data"), "1.2.3");
    ASSERT_TRUE(folders) << folders.error();
    EXPECT_EQ(folders->data, fs::path("data"));
    ASSERT_TRUE(folders->shaderCache);
    EXPECT_EQ(folders->shaderCache->parent_path(), fs::path("/xdg-cache/mirefell/shaders"));
}

TEST_F(RunFolderSearch, WithoutTheVariablesBothLieUnderTheHome) {
    const ScopedVariable config("XDG_CONFIG_HOME", nullptr);
    const ScopedVariable cache("XDG_CACHE_HOME", nullptr);
    EXPECT_EQ(findConfigFile(), fs::path("/home/ann/.config/mirefell/config.txt"));
    const auto folders = findRunFolders(std::string("data"), "1.2.3");
    ASSERT_TRUE(folders) << folders.error();
    ASSERT_TRUE(folders->shaderCache);
    EXPECT_EQ(folders->shaderCache->parent_path(), fs::path("/home/ann/.cache/mirefell/shaders"));
}

// A config.txt in the working folder is the one read.
TEST_F(RunFolderSearch, TheWorkingFoldersConfigComesFirst) {
    mDir.write("config.txt", "width=640\n");
    EXPECT_EQ(findConfigFile(), fs::path("config.txt"));
}

} // namespace

} // namespace mirefell
