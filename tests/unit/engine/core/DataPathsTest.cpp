// Where a run finds its data and settings and keeps its shader caches: the rules as tables over the
// environment's values, and the one function that turns the code's asset names into paths.
#include "core/DataPaths.hpp"
#include "core/AssetPath.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using vesk::chooseConfigFile;
using vesk::chooseDataFolder;
using vesk::chooseShaderCacheFile;
using vesk::chooseShaderCacheFolder;

constexpr const char* kInstalled = "/usr/share/games/mirefell";

struct DataCase {
    const char* name;
    std::optional<fs::path> given;   // --data
    std::vector<std::string> exists; // the folders that are there
    std::optional<fs::path> chosen;  // none: an error
    std::vector<std::string> named;  // what the error must name
};

class DataFolderChoice : public testing::TestWithParam<DataCase> {};

TEST_P(DataFolderChoice, FollowsTheSearchOrder) {
    const DataCase& c = GetParam();
    const std::set<std::string> present(c.exists.begin(), c.exists.end());
    const auto isFolder = [&](const fs::path& path) { return present.contains(path.string()); };
    const auto chosen = chooseDataFolder(c.given, kInstalled, isFolder);
    if (c.chosen) {
        ASSERT_TRUE(chosen) << chosen.error();
        EXPECT_EQ(*chosen, *c.chosen);
        return;
    }
    ASSERT_FALSE(chosen) << "chose " << *chosen;
    for (const std::string& folder : c.named) {
        EXPECT_NE(chosen.error().find(folder), std::string::npos) << chosen.error() << " lacks " << folder;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataFolderChoice,
    testing::Values(
        DataCase{"RepositoryAssetsFirst", std::nullopt, {"assets", kInstalled}, fs::path("assets"), {}},
        DataCase{"InstalledWithoutAssets", std::nullopt, {kInstalled}, fs::path(kInstalled), {}},
        DataCase{"GivenBeatsBoth",
                 fs::path("/opt/data"),
                 {"/opt/data", "assets", kInstalled},
                 fs::path("/opt/data"),
                 {}},
        DataCase{"GivenRelative", fs::path("../assets"), {"../assets"}, fs::path("../assets"), {}},
        DataCase{"NoneNamesBoth", std::nullopt, {}, std::nullopt, {"assets", kInstalled}},
        // A folder asked for by name that is missing is an error, even with data elsewhere.
        DataCase{"GivenMissing", fs::path("/opt/typo"), {"assets", kInstalled}, std::nullopt, {"/opt/typo"}}),
    [](const testing::TestParamInfo<DataCase>& info) { return std::string(info.param.name); });

TEST(DataFolderChoice, InstalledFolderLiesBesideTheProgramsFolder) {
    EXPECT_EQ(vesk::installedDataFolder("/usr/games/mirefell", "mirefell"),
              fs::path("/usr/share/games/mirefell"));
    EXPECT_EQ(vesk::installedDataFolder("/opt/mire/games/mirefell", "mirefell"),
              fs::path("/opt/mire/share/games/mirefell"));
    EXPECT_EQ(vesk::installedDataFolder("/usr/games/fen", "fen"), fs::path("/usr/share/games/fen"));
}

// Environment values: nullptr is an unset variable.
struct XdgCase {
    const char* name;
    bool localConfig; // config.txt in the working folder
    const char* variable;
    const char* home;
    std::optional<fs::path> config; // the settings file (none: the working folder's name is kept)
    std::optional<fs::path> cache;  // the shader cache folder, before its key
};

class XdgFolders : public testing::TestWithParam<XdgCase> {};

TEST_P(XdgFolders, ConfigAndCacheFolders) {
    const XdgCase& c = GetParam();
    const fs::path config = chooseConfigFile(c.localConfig, c.variable, c.home, "mirefell");
    EXPECT_EQ(config, c.config.value_or("config.txt"));
    const auto cache = chooseShaderCacheFolder(c.variable, c.home, "mirefell", "KEY");
    EXPECT_EQ(cache, c.cache ? std::optional(*c.cache / "KEY") : std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, XdgFolders,
    testing::Values(
        XdgCase{"Unset", false, nullptr, "/home/ann", "/home/ann/.config/mirefell/config.txt",
                "/home/ann/.cache/mirefell/shaders"},
        XdgCase{"Set", false, "/xdg", "/home/ann", "/xdg/mirefell/config.txt", "/xdg/mirefell/shaders"},
        XdgCase{"Empty", false, "", "/home/ann", "/home/ann/.config/mirefell/config.txt",
                "/home/ann/.cache/mirefell/shaders"},
        // The XDG rules say a relative value is invalid and must be ignored.
        XdgCase{"Relative", false, "xdg/here", "/home/ann", "/home/ann/.config/mirefell/config.txt",
                "/home/ann/.cache/mirefell/shaders"},
        XdgCase{"DotRelative", false, "./xdg", "/home/ann", "/home/ann/.config/mirefell/config.txt",
                "/home/ann/.cache/mirefell/shaders"},
        XdgCase{"SetWithoutHome", false, "/xdg", nullptr, "/xdg/mirefell/config.txt",
                "/xdg/mirefell/shaders"},
        XdgCase{"NoHomeNoVariable", false, nullptr, nullptr, std::nullopt, std::nullopt},
        XdgCase{"EmptyHome", false, "", "", std::nullopt, std::nullopt},
        XdgCase{"RelativeHome", false, nullptr, "ann", std::nullopt, std::nullopt},
        // The repository's config.txt wins over the user's; the cache folder does not depend on it.
        XdgCase{"LocalConfigFirst", true, "/xdg", "/home/ann", "config.txt", "/xdg/mirefell/shaders"}),
    [](const testing::TestParamInfo<XdgCase>& info) { return std::string(info.param.name); });

struct CacheFileCase {
    const char* name;
    const char* source;
    bool writable;
    std::optional<fs::path> fallback;
    fs::path expected;
};

class ShaderCacheFileChoice : public testing::TestWithParam<CacheFileCase> {};

TEST_P(ShaderCacheFileChoice, BesideTheSourceOrInTheCacheFolder) {
    const CacheFileCase& c = GetParam();
    EXPECT_EQ(chooseShaderCacheFile(c.source, c.writable, c.fallback), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShaderCacheFileChoice,
    testing::Values(
        CacheFileCase{"WritableSourceFolder", "assets/shaders/ui.vert.glsl", true, fs::path("/c/shaders/k"),
                      "assets/shaders/ui.vert.glsl.spv"},
        CacheFileCase{"ReadOnlySourceFolder", "/usr/share/games/mirefell/shaders/ui.vert.glsl", false,
                      fs::path("/c/shaders/k"), "/c/shaders/k/ui.vert.glsl.spv"},
        // Nowhere else to go: beside the source, where the write fails and the shader stays in memory.
        CacheFileCase{"ReadOnlyWithoutCacheFolder", "/usr/share/games/mirefell/shaders/ui.vert.glsl", false,
                      std::nullopt, "/usr/share/games/mirefell/shaders/ui.vert.glsl.spv"}),
    [](const testing::TestParamInfo<CacheFileCase>& info) { return std::string(info.param.name); });

TEST(ShaderCacheKey, OneFolderPerVersionAndDataFolder) {
    const std::string key = vesk::shaderCacheKey("0.1.0 (commit 1a2b3c)", "/usr/share/games/mirefell");
    EXPECT_EQ(key, vesk::shaderCacheKey("0.1.0 (commit 1a2b3c)", "/usr/share/games/mirefell"));
    EXPECT_NE(key, vesk::shaderCacheKey("0.1.0 (commit 4d5e6f)", "/usr/share/games/mirefell"));
    EXPECT_NE(key, vesk::shaderCacheKey("0.1.0 (commit 1a2b3c)", "/home/ann/mirefell/assets"));
    EXPECT_TRUE(std::ranges::all_of(key, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_' || c == '+';
    })) << key;
}

struct AssetNameCase {
    const char* name;
    const char* asset;
    const char* dataFolder;
    const char* expected;
};

class AssetNames : public testing::TestWithParam<AssetNameCase> {};

TEST_P(AssetNames, MoveIntoTheDataFolder) {
    const AssetNameCase& c = GetParam();
    EXPECT_EQ(vesk::resolveAssetPath(c.asset, c.dataFolder), fs::path(c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AssetNames,
    testing::Values(
        // The repository's layout: every name stays exactly as the code spells it.
        AssetNameCase{"Repository", "assets/models/sword.obj", "assets", "assets/models/sword.obj"},
        AssetNameCase{"Installed", "assets/shaders/ui.vert.glsl", "/usr/share/games/mirefell",
                      "/usr/share/games/mirefell/shaders/ui.vert.glsl"},
        AssetNameCase{"Given", "assets/models/rooms", "../data", "../data/models/rooms"},
        // Texture names built from a model's folder may climb out of it and back.
        AssetNameCase{"Climbing", "assets/models/rooms/../textures/a.png", "/d",
                      "/d/models/rooms/../textures/a.png"},
        // Anything that is not an asset name passes unchanged, so resolving twice changes nothing.
        AssetNameCase{"Absolute", "/usr/share/games/mirefell/fonts/f.ttf", "/elsewhere",
                      "/usr/share/games/mirefell/fonts/f.ttf"},
        AssetNameCase{"OtherFolder", "tests/data/x.obj", "/d", "tests/data/x.obj"},
        AssetNameCase{"PrefixOnly", "assetsbis/x.obj", "/d", "assetsbis/x.obj"}),
    [](const testing::TestParamInfo<AssetNameCase>& info) { return std::string(info.param.name); });

} // namespace
