/*
 * Checks that a cached SPIR-V module is accepted unchanged when whole and refused with a specific
 * message when damaged. One real module is compiled on first use and shared; each broken case
 * copies it, harms one property and passes the bytes to parseSpirvCache. A last test runs the same
 * kind of damage through the loader, where a refusal must lead to a new compile instead of an
 * error.
 */
#include "rhi/SpirvCache.hpp"
#include "rhi/ShaderCompiler.hpp"

#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

using Words = std::vector<std::uint32_t>;

// A real module, as the compiler writes it into the cache.
const Words& compiledModule() {
    // Compiled once, on the first call, and kept for the rest of the process. The temporary
    // directory can go when the lambda returns because the words live in memory. Callers get a
    // const reference, so a case that damages the module must copy it first.
    static const Words words = [] {
        vesk::test::TempDir dir;
        const auto path =
            dir.write("m.vert.glsl", "#version 450\nvoid main() { gl_Position = vec4(1.0); }\n");
        return vesk::rhi::compileShader({.filePath = path, .stage = vk::ShaderStageFlagBits::eVertex});
    }();
    return words;
}

// Copies the words in the machine's own byte order, the same layout a raw dump of the vector would
// have.
std::vector<std::byte> spirvBytes(const Words& words) {
    std::vector<std::byte> bytes(words.size() * sizeof(std::uint32_t));
    std::memcpy(bytes.data(), words.data(), bytes.size());
    return bytes;
}

// Words up to (not including) the instruction that starts at or after `fraction` of the module.
Words cutAtInstruction(const Words& words, double fraction) {
    // A SPIR-V header is five words long, so the first instruction starts at index 5.
    std::size_t at = 5;
    while (at < words.size() && at < words.size() * fraction) {
        // The high 16 bits of an instruction's first word hold its length in words, including that
        // word. With 100 words and a fraction of 0.5, an instruction of 4 words starting at 48
        // moves the cut to 52. The input must be a whole module: a length of zero would loop
        // forever, and one that is too large would take the cut past the end.
        at += words[at] >> 16;
    }
    return Words(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(at));
}

TEST(SpirvCache, CompiledModuleIsTakenWordForWord) {
    const auto words = vesk::rhi::parseSpirvCache(spirvBytes(compiledModule()));
    ASSERT_TRUE(words.has_value()) << words.error();
    EXPECT_EQ(*words, compiledModule());
}

// The make function receives the intact module and returns the damaged bytes; error is the full
// text expected back, not a part of it.
struct BrokenCase {
    const char* name;
    std::function<std::vector<std::byte>(const Words&)> make;
    const char* error;
};

class BrokenSpirvCache : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSpirvCache, IsRefusedWithItsReason) {
    const auto result = vesk::rhi::parseSpirvCache(GetParam().make(compiledModule()));
    ASSERT_FALSE(result.has_value());
    EXPECT_EQ(result.error(), GetParam().error);
}

// Each case should break one rule and leave the checks before it satisfied, so the message shows
// which check fired. HeaderOnly keeps exactly five words, or 20 bytes: long enough for a header,
// but with no function after it. CutBetweenInstructions has intact instructions throughout and is
// refused because the module stops before a function is complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenSpirvCache,
    testing::Values(BrokenCase{"Empty", [](const Words&) { return std::vector<std::byte>(); },
                               "shorter than a SPIR-V header"},
                    BrokenCase{"PartWord",
                               [](const Words& w) {
                                   auto b = spirvBytes(w);
                                   // One byte less leaves a length of 4n + 3, still longer than a
                                   // header.
                                   b.pop_back();
                                   return b;
                               },
                               "not a whole number of 32-bit words"},
                    BrokenCase{"HeaderOnly",
                               [](const Words& w) { return spirvBytes(Words(w.begin(), w.begin() + 5)); },
                               "the module does not end with a whole function"},
                    BrokenCase{"ByteSwappedMagic",
                               [](const Words& w) {
                                   auto c = w;
                                   // The bytes of 0x07230203 in reverse order, as a module written
                                   // with the other endianness would appear.
                                   c[0] = 0x03022307;
                                   return spirvBytes(c);
                               },
                               "no SPIR-V magic number"},
                    BrokenCase{"SchemaSet",
                               [](const Words& w) {
                                   auto c = w;
                                   // Word 4 is the schema, which is 0 in a standard module.
                                   // Version and id bound stay valid although the message names
                                   // all three.
                                   c[4] = 1;
                                   return spirvBytes(c);
                               },
                               "unknown SPIR-V version, id bound or schema"},
                    BrokenCase{"CutInsideAnInstruction",
                               [](const Words& w) {
                                   auto c = cutAtInstruction(w, 0.5);
                                   // Dropping one word from a clean cut leaves the last
                                   // instruction claiming a word that is gone. This relies on that
                                   // instruction being longer than one word; a one-word
                                   // instruction would vanish whole and leave another clean cut.
                                   c.pop_back();
                                   return spirvBytes(c);
                               },
                               "an instruction runs past the end of the file"},
                    BrokenCase{"CutBetweenInstructions",
                               [](const Words& w) { return spirvBytes(cutAtInstruction(w, 0.5)); },
                               "the module does not end with a whole function"},
                    BrokenCase{"ZeroLengthInstruction",
                               [](const Words& w) {
                                   auto c = w;
                                   // Clears the length in the high half of the first instruction's
                                   // leading word and keeps the opcode. Without a check for zero,
                                   // a walk over the instructions would never advance.
                                   c[5] &= 0xFFFF;
                                   return spirvBytes(c);
                               },
                               "an instruction runs past the end of the file"}),
    [](const auto& info) { return info.param.name; });

// A cache cut short between two instructions still has whole words and the magic number; it must be
// compiled again rather than handed to the driver.
TEST(SpirvCacheFile, TornCacheIsRecompiled) {
    vesk::test::TempDir dir;
    const auto source = dir.write("t.vert.glsl", "#version 450\nvoid main() { gl_Position = vec4(1.0); }\n");
    const vesk::rhi::ShaderInfo info{.filePath = source, .stage = vk::ShaderStageFlagBits::eVertex};
    // The first load compiles and also writes the .spv file that is replaced below.
    const auto full = vesk::rhi::loadOrCompileSpirv(info, 0).words;
    const auto torn = spirvBytes(cutAtInstruction(full, 0.5));
    // The length is passed explicitly because SPIR-V contains zero bytes, which would end a C
    // string early.
    dir.write("t.vert.glsl.spv", std::string_view(reinterpret_cast<const char*>(torn.data()), torn.size()));
    const auto now = std::filesystem::last_write_time(source);
    // With the cache dated newer than the source, only its content can cause the recompile.
    std::filesystem::last_write_time(source + ".spv", now + std::chrono::seconds(1));

    const auto code = vesk::rhi::loadOrCompileSpirv(info, 0);
    EXPECT_FALSE(code.fromCache);
    EXPECT_EQ(code.words, full);
}

} // namespace
