#pragma once

#include <cstddef>
#include <expected>
#include <span>
#include <string>

namespace vesk::ui {

// Whether the bytes of a font file hold what ImGui's TrueType reader goes on to read without checking:
// a font signature, a table directory inside the file, each table inside the file, and the tables it
// needs for glyphs and metrics (cmap, head, hhea, hmtx, and glyf with loca or CFF). A collection is
// judged by its first font, the one ImGui loads. The error text says what is wrong, for the fatal line.
// ImGui itself asserts on a file without a font signature and reads past the end of a cut-short one.
std::expected<void, std::string> checkTrueTypeFont(std::span<const std::byte> bytes);

} // namespace vesk::ui
