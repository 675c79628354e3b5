// Replays every stored fuzz input through its target's entry function: the hand-made seeds, so the
// entry functions and their checks stay true to the code, and the regressions, inputs that once made
// a target crash or break a promise.

#include "FuzzTargets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Tests run from the source root.
const fs::path kFuzzRoot = "tests/fuzz";

std::vector<fs::path> storedInputs(std::string_view target) {
    std::vector<fs::path> files;
    for (const char* kind : {"seeds", "regressions"}) {
        const fs::path folder = kFuzzRoot / kind / target;
        if (fs::is_directory(folder)) {
            for (const auto& entry : fs::directory_iterator(folder)) {
                files.push_back(entry.path());
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

class FuzzReplay : public testing::TestWithParam<fuzz::Target> {};

TEST_P(FuzzReplay, StoredInputsRunWithoutBreakingAPromise) {
    const auto files = storedInputs(GetParam().name);
    ASSERT_FALSE(files.empty()) << "no seed for the target " << GetParam().name;
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.string());
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in.is_open());
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        EXPECT_NO_THROW(GetParam().run(bytes));
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzReplay, testing::ValuesIn(fuzz::kTargets),
                         [](const testing::TestParamInfo<fuzz::Target>& info) {
                             // shader_cache reads ShaderCache.
                             std::string name;
                             bool upper = true;
                             for (const char c : info.param.name) {
                                 if (c == '_') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? static_cast<char>(std::toupper(c)) : c;
                                 upper = false;
                             }
                             return name;
                         });

// A folder whose name matches no target would never be replayed.
TEST(FuzzInputFolders, EachNamesATarget) {
    for (const char* kind : {"seeds", "regressions"}) {
        if (!fs::is_directory(kFuzzRoot / kind)) {
            continue;
        }
        for (const auto& entry : fs::directory_iterator(kFuzzRoot / kind)) {
            const auto name = entry.path().filename().string();
            EXPECT_TRUE(std::any_of(fuzz::kTargets.begin(), fuzz::kTargets.end(),
                                    [&](const fuzz::Target& target) { return target.name == name; }))
                << entry.path();
        }
    }
}

} // namespace
