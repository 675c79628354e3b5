// The font file check that runs before ImGui reads the font: each broken file is one error text that
// says what is wrong, and every font ImGui can read passes.
#include "ui/FontFileCheck.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::byte>;

// Appends the highest byte first, since font files are big-endian: 0x00010000 becomes 00 01 00 00.
void putU32(Bytes& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::byte>((value >> shift) & 0xff));
    }
}

void putTag(Bytes& out, const std::string& tag) {
    for (char c : tag) {
        out.push_back(static_cast<std::byte>(c));
    }
}

// Describes a font to build. The defaults give one that passes, so a case overrides just the field
// it wants to break.
struct FontLayout {
    std::uint32_t signature = 0x00010000;
    std::vector<std::string> tables{"cmap", "glyf", "head", "hhea", "hmtx", "loca", "maxp"};
    std::uint32_t lastTableLength = 4; // what the directory claims for the last table
    std::uint32_t start = 0;           // where the font begins in its file (after a collection header)
};

// The offset table, the directory and 4 zero bytes for each table, with offsets from the file's start.
Bytes makeFont(const FontLayout& layout) {
    Bytes out;
    putU32(out, layout.signature);
    const auto count = static_cast<std::uint16_t>(layout.tables.size());
    out.push_back(static_cast<std::byte>(count >> 8));
    out.push_back(static_cast<std::byte>(count & 0xff));
    out.resize(12, std::byte{0}); // search range, entry selector, range shift: never read
    // Table data begins after the 12-byte offset table and 16 bytes per directory entry. With the
    // seven default tables and start 0 that is 12 + 16 * 7 = 124, and the whole font is 124 + 4 *
    // 7 = 152 bytes.
    const std::uint32_t dataStart = layout.start + 12 + 16 * count;
    for (std::size_t i = 0; i < layout.tables.size(); ++i) {
        putTag(out, layout.tables[i]);
        putU32(out, 0); // checksum: never read
        putU32(out, dataStart + 4 * static_cast<std::uint32_t>(i));
        // Only the directory's claim changes; the data stays 4 bytes. By default maxp lies at 148
        // and ends exactly at 152, the file's end, while a claimed length of 4000 puts its end at
        // 4148.
        putU32(out, i + 1 == layout.tables.size() ? layout.lastTableLength : 4);
    }
    out.resize(out.size() + 4 * layout.tables.size(), std::byte{0});
    return out;
}

// Builds a 16-byte collection header and one valid font after it. The font is present whatever
// fontCount says, so a count of 0 tests the header alone.
Bytes collection(std::uint32_t version, std::uint32_t fontCount) {
    Bytes out;
    putTag(out, "ttcf");
    putU32(out, version);
    putU32(out, fontCount);
    putU32(out, 16); // the first font follows this header
    // Offsets in the directory count from the start of the file, not of the font, so makeFont must
    // know about the 16 bytes before it.
    const Bytes font = makeFont({.start = 16});
    out.insert(out.end(), font.begin(), font.end());
    return out;
}

// The path is relative, so the tests must run from the source root. If the file cannot be opened
// the result is empty, and the ShippedFont case fails.
Bytes shippedFont() {
    std::ifstream file("assets/fonts/GeistMono-Regular.ttf", std::ios::binary);
    const std::vector<char> chars{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Bytes out(chars.size());
    std::transform(chars.begin(), chars.end(), out.begin(), [](char c) { return static_cast<std::byte>(c); });
    return out;
}

// The fixed seed gives the same bytes on every run, and mt19937's sequence is set by the C++
// standard, so the outcome does not depend on the library.
Bytes randomBytes(std::size_t count) {
    std::mt19937 random(7);
    Bytes out(count);
    for (auto& b : out) {
        b = static_cast<std::byte>(random() & 0xff);
    }
    return out;
}

struct FontCase {
    const char* name;
    // A function rather than finished bytes, so the shipped font is read when its test runs, not
    // while the cases are being registered.
    std::function<Bytes()> bytes;
    const char* error; // nullptr: the font passes; else a part of the error text
};

class FontFileCheck : public testing::TestWithParam<FontCase> {};

TEST_P(FontFileCheck, JudgesTheFile) {
    const Bytes bytes = GetParam().bytes();
    const auto checked = vesk::ui::checkTrueTypeFont(bytes);
    if (GetParam().error == nullptr) {
        // The streamed text is evaluated only when the expectation fails, which is exactly when
        // there is an error to read.
        EXPECT_TRUE(checked.has_value()) << checked.error();
    } else {
        ASSERT_FALSE(checked.has_value()) << "a broken font passed";
        EXPECT_NE(checked.error().find(GetParam().error), std::string::npos) << checked.error();
    }
}

// Outlines may come in two forms: glyf together with loca, or a CFF table. That is why the CFF
// case passes without either of the first two, while glyf without loca is refused. The names
// become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, FontFileCheck,
    testing::Values(
        FontCase{"ShippedFont", shippedFont, nullptr},
        FontCase{"SmallestTrueType", [] { return makeFont({}); }, nullptr},
        FontCase{"OpenTypeWithCff",
                 [] {
                     // The trailing space in "CFF " matters: a tag is four bytes, and a shorter
                     // one would shift the rest of the directory.
                     return makeFont(
                         {.signature = 0x4f54544f, .tables = {"CFF ", "cmap", "head", "hhea", "hmtx"}});
                 },
                 nullptr},
        FontCase{"CollectionsFirstFont", [] { return collection(0x00010000, 1); }, nullptr},
        FontCase{"Empty", [] { return Bytes{}; }, "0 bytes long"},
        FontCase{"RandomBytes", [] { return randomBytes(3000); }, "signature"},
        FontCase{"ShippedFontCutShort",
                 [] {
                     Bytes font = shippedFont();
                     font.resize(font.size() / 2);
                     return font;
                 },
                 "past the end of the file"},
        FontCase{"DirectoryCutShort",
                 [] {
                     Bytes font = makeFont({});
                     // Leaves the 12-byte offset table and 28 bytes of directory, which is one
                     // full entry and part of the second, though the count still says seven.
                     font.resize(40);
                     return font;
                 },
                 "table directory"},
        FontCase{"TableLongerThanTheFile", [] { return makeFont({.lastTableLength = 4000}); },
                 "table \"maxp\" ends at byte"},
        FontCase{"NoCharacterMap",
                 [] { return makeFont({.tables = {"glyf", "head", "hhea", "hmtx", "loca"}}); },
                 "no \"cmap\" table"},
        FontCase{"GlyphsWithoutLocations",
                 [] { return makeFont({.tables = {"cmap", "glyf", "head", "hhea", "hmtx"}}); },
                 "no glyph outlines"},
        FontCase{"CollectionOfUnknownVersion", [] { return collection(0x00030000, 1); }, "collection header"},
        FontCase{"CollectionWithoutFonts", [] { return collection(0x00010000, 0); }, "collection header"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
