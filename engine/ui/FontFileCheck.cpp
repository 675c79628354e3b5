/*
 * Checks the structure of a font file held in memory, without reading any glyph data.
 * checkTrueTypeFont finds where the font starts, verifies its signature, walks the table directory
 * and then looks for the required tables. Multi-byte reads go through readU32 and readU16, which
 * return nullopt instead of running past the end. The first problem found ends the check with its
 * message.
 */
#include "ui/FontFileCheck.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace vesk::ui {

namespace {

constexpr std::size_t kOffsetTableSize = 12;
// Each record holds four 32-bit values: tag, checksum, offset and length.
constexpr std::size_t kTableRecordSize = 16;

// Big-endian, as every number in a TrueType file; nullopt past the end.
std::optional<std::uint32_t> readU32(std::span<const std::byte> bytes, std::size_t at) {
    if (at + 4 > bytes.size()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Earlier bytes move up as each new one arrives: 00 01 00 00 becomes 0x00010000.
        value = (value << 8) | std::to_integer<std::uint32_t>(bytes[at + i]);
    }
    return value;
}

std::optional<std::uint16_t> readU16(std::span<const std::byte> bytes, std::size_t at) {
    if (at + 2 > bytes.size()) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>((std::to_integer<std::uint16_t>(bytes[at]) << 8) |
                                      std::to_integer<std::uint16_t>(bytes[at + 1]));
}

// Packs four characters in file order, so the result compares directly with readU32: "head"
// becomes 0x68656164. The text must have at least four characters.
constexpr std::uint32_t tag(std::string_view text) {
    return (std::uint32_t(std::uint8_t(text[0])) << 24) | (std::uint32_t(std::uint8_t(text[1])) << 16) |
           (std::uint32_t(std::uint8_t(text[2])) << 8) | std::uint32_t(std::uint8_t(text[3]));
}

// The signatures stb_truetype (inside ImGui) takes for a single font.
bool isFontSignature(std::uint32_t signature) {
    return signature == 0x00010000 || signature == tag("true") || signature == tag("OTTO") ||
           signature == tag("typ1") || signature == 0x31000000; // "1" and three zero bytes
}

std::string tagText(std::uint32_t value) {
    std::string text;
    for (int shift = 24; shift >= 0; shift -= 8) {
        const auto c = static_cast<char>((value >> shift) & 0xff);
        // Bytes outside printable ASCII become '?', so a damaged tag cannot put control characters
        // into the error message.
        text.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    }
    return text;
}

} // namespace

std::expected<void, std::string> checkTrueTypeFont(std::span<const std::byte> bytes) {
    const auto first = readU32(bytes, 0);
    if (!first) {
        return std::unexpected(fmt::format("it is {} bytes long, too short for a font", bytes.size()));
    }
    std::size_t fontStart = 0;
    if (*first == tag("ttcf")) {
        const auto version = readU32(bytes, 4);
        const auto fontCount = readU32(bytes, 8);
        const auto firstFont = readU32(bytes, 12);
        // value_or(0) treats a missing font count like a count of zero.
        if (!version || (*version != 0x00010000 && *version != 0x00020000) || fontCount.value_or(0) == 0 ||
            !firstFont) {
            return std::unexpected("its font collection header is broken");
        }
        fontStart = *firstFont;
    }
    const auto signature = readU32(bytes, fontStart);
    if (!signature || !isFontSignature(*signature)) {
        return std::unexpected("it does not start with a TrueType or OpenType signature");
    }
    const auto tableCount = readU16(bytes, fontStart + 4);
    // A font at byte 0 with 10 tables needs 12 + 16 * 10 = 172 bytes. Once this check passes, the
    // loop may dereference its reads, because every record lies inside the file.
    const std::size_t directoryEnd = fontStart + kOffsetTableSize + kTableRecordSize * tableCount.value_or(0);
    if (!tableCount || directoryEnd > bytes.size()) {
        return std::unexpected(
            fmt::format("its table directory runs past the end of the file ({} bytes)", bytes.size()));
    }

    std::vector<std::uint32_t> present;
    for (std::size_t i = 0; i < *tableCount; ++i) {
        const std::size_t record = fontStart + kOffsetTableSize + kTableRecordSize * i;
        const std::uint32_t name = *readU32(bytes, record);
        // Held in 64 bits so that the sum of two large 32-bit values cannot wrap around and appear
        // to fit.
        const std::uint64_t offset = *readU32(bytes, record + 8);
        const std::uint64_t length = *readU32(bytes, record + 12);
        // Table offsets count from the start of the file, even inside a collection, so fontStart
        // is not added.
        if (offset + length > bytes.size()) {
            return std::unexpected(
                fmt::format("its table \"{}\" ends at byte {}, past the end of the file ({} bytes)",
                            tagText(name), offset + length, bytes.size()));
        }
        present.push_back(name);
    }
    const auto has = [&present](std::string_view name) { return std::ranges::contains(present, tag(name)); };
    for (std::string_view needed : {"cmap", "head", "hhea", "hmtx"}) {
        if (!has(needed)) {
            return std::unexpected(fmt::format("it has no \"{}\" table", needed));
        }
    }
    // Outlines in "glyf" count only together with "loca"; "CFF " is enough alone, and its trailing
    // space is part of the tag.
    if (!(has("glyf") && has("loca")) && !has("CFF ")) {
        return std::unexpected("it has no glyph outlines (neither \"glyf\" with \"loca\" nor \"CFF \")");
    }
    return {};
}

} // namespace vesk::ui
