/*
 * Checks how GLSL and HLSL sources become SPIR-V words, and when the compiled result is taken from
 * a cache file beside the source. The cache tests share a fixture that writes a source into a
 * temporary directory, then steer the outcome by setting file times or overwriting the cache
 * before calling loadOrCompileSpirv again. Fatal paths run in child processes because they end
 * with exit code 1. The remaining tests compile the game's own shaders and check newline handling
 * and language detection.
 */
#include "rhi/ShaderCompiler.hpp"

#include "ShaderSources.hpp"
#include "StderrLog.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using vesk::rhi::ShaderInfo;
using vesk::rhi::ShaderLanguage;
namespace fs = std::filesystem;

using test::kMinimalVertexGlsl;

// Each test gets a new instance, so one test's source and cache are not seen by the next. SetUp
// writes the source but no cache; a test has to run the loader or write the cache itself.
class ShaderCache : public testing::Test {
protected:
    void SetUp() override { mSource = mDir.write("basic.vert.glsl", kMinimalVertexGlsl); }

    // The stage has to agree with the vertex source written in SetUp.
    ShaderInfo info() const { return {.filePath = mSource, .stage = vk::ShaderStageFlagBits::eVertex}; }
    // The suffix is appended, not swapped in: basic.vert.glsl gives basic.vert.glsl.spv.
    std::string cache() const { return mSource + ".spv"; }
    // Explicit times make the freshness check independent of how fast the test runs or how coarse
    // the file clock is. Both files must exist already, since last_write_time throws on a missing
    // path.
    void setTimes(fs::file_time_type source, fs::file_time_type cacheTime) const {
        fs::last_write_time(mSource, source);
        fs::last_write_time(cache(), cacheTime);
    }

    vesk::test::TempDir mDir;
    std::string mSource;
};

TEST_F(ShaderCache, FirstRunCompilesAndWritesCacheBesideSource) {
    auto code = vesk::rhi::loadOrCompileSpirv(info(), 0);
    EXPECT_FALSE(code.fromCache);
    ASSERT_FALSE(code.words.empty());
    // The first word of a SPIR-V module is its magic number.
    EXPECT_EQ(code.words[0], 0x07230203u);
    ASSERT_TRUE(fs::exists(mDir.path() / "basic.vert.glsl.spv"));
    // Four bytes per word: the cache holds the words and nothing else, with no header or trailer
    // of its own.
    EXPECT_EQ(fs::file_size(cache()), code.words.size() * 4);
}

TEST_F(ShaderCache, StrictlyNewerCacheIsReusedWithoutCompiling) {
    const auto compiled = vesk::rhi::loadOrCompileSpirv(info(), 0);
    const auto now = fs::last_write_time(mSource);
    setTimes(now, now + std::chrono::seconds(1));
    // A source that no longer compiles proves the compiler was not run.
    mDir.write("basic.vert.glsl", "this is not glsl");
    // Writing the source again moved its time forward, so the times must be set once more;
    // otherwise the cache would no longer be the newer file and the loader would try to compile
    // the bad text.
    setTimes(now, now + std::chrono::seconds(1));

    auto code = vesk::rhi::loadOrCompileSpirv(info(), 0);
    EXPECT_TRUE(code.fromCache);
    EXPECT_EQ(code.words, compiled.words);
}

TEST_F(ShaderCache, OutOfDateCacheIsRecompiledAndRewritten) {
    struct Case {
        const char* name;
        // Added to the source's time to give the cache's time: -5 s makes the cache older, zero
        // makes both equal. Equal counts as out of date, because an edit within the same clock
        // tick could not be told apart.
        std::chrono::seconds cacheOffset;
    };
    for (auto [name, offset] : {Case{"touched source", std::chrono::seconds(-5)}, Case{"equal times", {}}}) {
        SCOPED_TRACE(name);
        vesk::rhi::loadOrCompileSpirv(info(), 0);
        // Twelve bytes: the magic number in little-endian order and eight letters. A real module
        // is longer than its five-word header alone, so the size check below fails if this file is
        // left in place.
        mDir.write("basic.vert.glsl.spv", "\x03\x02\x23\x07garbage!");
        const auto now = fs::last_write_time(mSource);
        setTimes(now, now + offset);

        auto code = vesk::rhi::loadOrCompileSpirv(info(), 0);
        EXPECT_FALSE(code.fromCache);
        EXPECT_EQ(fs::file_size(cache()), code.words.size() * 4);
        // In the equal-times case this means the rewritten cache is strictly newer than the
        // source, so a later run can reuse it.
        EXPECT_GT(fs::last_write_time(cache()), now + offset);
    }
}

TEST_F(ShaderCache, CacheThatIsNotWholeWordsIsRecompiled) {
    // One word plus a stray byte, then an empty file. The first view needs no terminator because
    // its length of 5 is given.
    for (std::string_view bad : {std::string_view("\x03\x02\x23\x07\x01", 5), std::string_view()}) {
        mDir.write("basic.vert.glsl.spv", bad);
        const auto now = fs::last_write_time(mSource);
        // The cache is dated newer than the source, so its time gives no reason to recompile and
        // the content has to.
        setTimes(now, now + std::chrono::seconds(1));

        auto code = vesk::rhi::loadOrCompileSpirv(info(), 0);
        EXPECT_FALSE(code.fromCache);
        EXPECT_EQ(fs::file_size(cache()) % 4, 0u);
        EXPECT_EQ(code.words[0], 0x07230203u);
    }
}

TEST_F(ShaderCache, HlslSourceCompiles) {
    const auto path =
        mDir.write("flat.frag.hlsl", "float4 main() : SV_Target0 { return float4(1, 0, 0, 1); }");
    // This path bypasses the fixture's source; no cache exists for it yet, so the compiler must
    // run.
    auto code =
        vesk::rhi::loadOrCompileSpirv({.filePath = path, .stage = vk::ShaderStageFlagBits::eFragment}, 0);
    EXPECT_FALSE(code.fromCache);
    EXPECT_EQ(code.words[0], 0x07230203u);
}

using ShaderCacheDeath = ShaderCache;

// EXPECT_EXIT runs its statement in a child process and matches the pattern against what the child
// wrote to stderr, so the exits below do not end the test itself.
TEST_F(ShaderCacheDeath, FailuresAreFatalWithTheirMessage) {
    const auto fatalRun = [](ShaderInfo shader, std::size_t index) {
        // Called inside the child, so the log text reaches the stderr that EXPECT_EXIT reads.
        vesk::test::logToStderr();
        vesk::rhi::loadOrCompileSpirv(shader, index);
    };
    EXPECT_EXIT(fatalRun({.filePath = ""}, 3), testing::ExitedWithCode(1),
                "ShaderInfo with index 3 didn't specify filePath\\.");
    const std::string missing = (mDir.path() / "missing.vert.glsl").string();
    // A cache without its source must not be enough: the loader still has to report the missing
    // source.
    mDir.write("missing.vert.glsl.spv", "\x03\x02\x23\x07");
    EXPECT_EXIT(fatalRun({.filePath = missing}, 0), testing::ExitedWithCode(1),
                "The specified shader file \\(.*missing\\.vert\\.glsl\\) does not exist\\.");
    // 0x3 joins two stage bits, 0x1 and 0x2, so it names no single stage. The source itself is
    // valid, which leaves the stage as the cause of the exit.
    EXPECT_EXIT(fatalRun({.filePath = mSource, .stage = vk::ShaderStageFlagBits(0x3)}, 0),
                testing::ExitedWithCode(1), "Unknown shader kind for stage: invalid \\( 3 \\)");
    const auto broken = mDir.write("broken.frag.glsl", "#version 450\nvoid main() { undefinedCall(); }\n");
    // The second "broken" in the pattern requires the compiler's own text to name the file, after
    // the path in the message's prefix.
    EXPECT_EXIT(fatalRun({.filePath = broken, .stage = vk::ShaderStageFlagBits::eFragment}, 0),
                testing::ExitedWithCode(1),
                "Failed to compile shader \\(.*broken\\.frag\\.glsl\\): .*broken");
    // x.glsl is not written to the directory; the include has to end in a compile failure rather
    // than be skipped.
    const auto include =
        mDir.write("include.frag.glsl", "#version 450\n#include \"x.glsl\"\nvoid main() {}\n");
    EXPECT_EXIT(fatalRun({.filePath = include, .stage = vk::ShaderStageFlagBits::eFragment}, 0),
                testing::ExitedWithCode(1), "Failed to compile shader");
}

TEST(ShippedShaders, EveryGameShaderCompiles) {
    int count = 0;
    // The path is relative, so the test must run from a directory that holds assets/shaders;
    // directory_iterator throws if it is not found.
    for (const auto& entry : fs::directory_iterator("assets/shaders")) {
        const std::string path = entry.path().generic_string();
        if (!path.ends_with(".glsl")) {
            continue;
        }
        SCOPED_TRACE(path);
        // A .glsl file without the .vert part is compiled as a fragment shader. A shader for
        // another stage would need its own branch here.
        const auto stage = path.ends_with(".vert.glsl") ? vk::ShaderStageFlagBits::eVertex
                                                        : vk::ShaderStageFlagBits::eFragment;
        // compileShader writes no cache, so the source tree stays untouched.
        EXPECT_EQ(vesk::rhi::compileShader({.filePath = path, .stage = stage}).at(0), 0x07230203u);
        ++count;
    }
    // The exact count catches an empty or partly copied directory, where the loop would pass
    // without compiling much. It has to change whenever a .glsl file is added or removed.
    EXPECT_EQ(count, 21);
}

TEST(ShaderSource, LineEndingsBecomeNewlinesAndALastLineGainsOne) {
    vesk::test::TempDir dir;
    struct Case {
        std::string_view raw;
        std::string_view expected;
    };
    for (auto [raw, expected] :
         {Case{"a\r\nb\r\n", "a\nb\n"}, Case{"a\r\nb", "a\nb\n"}, Case{"a\n\nb", "a\n\nb\n"}, Case{"", ""}}) {
        // The same file is overwritten for each case. An empty source stays empty, whereas
        // "a\r\nb" gains the newline its last line lacks.
        const auto path = dir.write("s.glsl", raw);
        EXPECT_EQ(vesk::rhi::readShaderSource({.filePath = path}), expected) << raw;
    }
}

struct LanguageCase {
    const char* name;
    const char* path;
    const char* source;
    ShaderLanguage expected;
};

class SourceLanguage : public testing::TestWithParam<LanguageCase> {};

// The source text is passed in directly, so the paths need not exist on disk.
TEST_P(SourceLanguage, FollowsExtensionThenContent) {
    EXPECT_EQ(vesk::rhi::detectSourceLanguage({.filePath = GetParam().path}, GetParam().source),
              GetParam().expected);
}

// A lower-case .glsl or .hlsl extension decides even against the content. Otherwise a #version
// line with three digits means GLSL, then a semantic such as ": SV_" or ": POSITION" means HLSL,
// and GLSL is the fallback. "#version 45" has two digits, so its SV_ marker decides; "a.GLSL" is
// not a known extension, so ": NORMAL" does.
INSTANTIATE_TEST_SUITE_P(
    Cases, SourceLanguage,
    testing::Values(
        LanguageCase{"GlslExtensionWins", "a.frag.glsl", "float4 main() : SV_Target0", ShaderLanguage::Glsl},
        LanguageCase{"HlslExtensionWins", "a.frag.hlsl", "#version 450\n", ShaderLanguage::Hlsl},
        LanguageCase{"VersionLine", "a.vert", "#version 450\nvoid main() {}", ShaderLanguage::Glsl},
        LanguageCase{"VersionBeatsMarkers", "a.vert", "#version  460 : SV_Position", ShaderLanguage::Glsl},
        LanguageCase{"VersionNeedsThreeDigits", "a.vert", "#version 45 : SV_", ShaderLanguage::Hlsl},
        LanguageCase{"SemanticMarker", "a.frag", "float4 main() : SV_Target0 {}", ShaderLanguage::Hlsl},
        LanguageCase{"InputMarker", "a.vert", "float3 p : POSITION;", ShaderLanguage::Hlsl},
        LanguageCase{"MarkerWithoutBlank", "a.vert", "x :SV_Depth", ShaderLanguage::Hlsl},
        LanguageCase{"NothingKnown", "a.vert", "void main() {}", ShaderLanguage::Glsl},
        LanguageCase{"UpperCaseExtension", "a.GLSL", ": NORMAL", ShaderLanguage::Hlsl}),
    [](const auto& info) { return info.param.name; });

} // namespace
