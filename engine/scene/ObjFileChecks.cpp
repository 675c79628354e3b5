/*
 * Validates OBJ and MTL text line by line and stops at the first line that does not fit. Each
 * format is a table that pairs a keyword with a predicate over the words after it; checkLines cuts
 * the text into lines and words, looks up the first word and runs its predicate. Both tables are
 * built on first use and shared by later calls. Words travel between the helpers as views into the
 * caller's text, so that text has to outlive the check; library names and error messages are
 * copied out as strings.
 */
#include "scene/ObjFileChecks.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <functional>
#include <span>

namespace vesk {

namespace {

// How much of an offending line the error shows; a line of binary data can be very long.
constexpr std::size_t kShownLineLength = 60;

// The words are views into `line`, not copies. A run of blanks counts as one separator, so "f  1
// 2" gives "f", "1", "2".
std::vector<std::string_view> splitWords(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        const auto start = line.find_first_not_of(" \t", at);
        if (start == std::string_view::npos) {
            // Only blanks are left; without this stop, trailing white space would yield a bogus
            // last word.
            break;
        }
        // find_first_of gives npos for the last word; the minimum turns that into the end of the
        // line.
        const auto end = std::min(line.find_first_of(" \t", start), line.size());
        words.push_back(line.substr(start, end - start));
        at = end;
    }
    return words;
}

// Tabs are white space; any other control byte (NUL, escape, a stray carriage return) marks binary data.
bool isText(std::string_view line) {
    return std::ranges::none_of(line, [](char c) {
        // Where char is signed, bytes from 0x80 up would be negative and count as control bytes.
        // The cast lets UTF-8 names and comments pass.
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && c != '\t') || byte == 0x7F;
    });
}

// The whole word has to be consumed, so "1.5x" fails. from_chars takes no leading plus sign, hence
// the strip; it does parse "inf" and "nan", which the finite test refuses.
bool isNumber(std::string_view word) {
    if (!word.empty() && word.front() == '+') {
        word.remove_prefix(1);
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && error == std::errc() && end == word.data() + word.size() && std::isfinite(value);
}

// Zero is refused because OBJ counts from 1, with negative values counting back from the latest
// element. A value too large for int fails as well.
bool isIndex(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return !word.empty() && error == std::errc() && end == word.data() + word.size() && value != 0;
}

// "v", "v/t", "v//n" or "v/t/n".
bool isVertexReference(std::string_view word) {
    const auto first = word.find('/');
    if (first == std::string_view::npos) {
        return isIndex(word);
    }
    const auto second = word.find('/', first + 1);
    if (second == std::string_view::npos) {
        return isIndex(word.substr(0, first)) && isIndex(word.substr(first + 1));
    }
    // Only this middle part may be empty. "1/2/3/4" fails too: its last part is "3/4", and isIndex
    // refuses a word it cannot consume to the end.
    const auto texture = word.substr(first + 1, second - first - 1);
    return isIndex(word.substr(0, first)) && (texture.empty() || isIndex(texture)) &&
           isIndex(word.substr(second + 1));
}

using Arguments = std::span<const std::string_view>;
using Rule = std::function<bool(Arguments)>;

// Both bounds are inclusive. They are captured by value because the rule lives on in a static
// table after this call returns.
Rule numbers(std::size_t least, std::size_t most) {
    return [=](Arguments words) {
        return words.size() >= least && words.size() <= most && std::ranges::all_of(words, isNumber);
    };
}

Rule references(std::size_t least) {
    return [=](Arguments words) {
        return words.size() >= least && std::ranges::all_of(words, isVertexReference);
    };
}

Rule anyText() {
    return [](Arguments) { return true; };
}

Rule someText() {
    return [](Arguments words) { return !words.empty(); };
}

// "Kd 1 0.5 0", "Kd 0.5", "Kd spectral file.rfl 1", "Kd xyz 0.3 0.3 0.3".
Rule colour() {
    return [](Arguments words) {
        // After "spectral" comes a file name, so one further word is enough and none is checked as
        // a number.
        if (!words.empty() && words.front() == "spectral") {
            return words.size() >= 2;
        }
        // The three-number limit applies after "xyz" is dropped; "Kd xyz" alone leaves nothing and
        // fails.
        if (!words.empty() && words.front() == "xyz") {
            words = words.subspan(1);
        }
        return !words.empty() && words.size() <= 3 && std::ranges::all_of(words, isNumber);
    };
}

// "d 0.5" or "d -halo 0.5".
Rule dissolve() {
    return [](Arguments words) {
        if (!words.empty() && words.front() == "-halo") {
            words = words.subspan(1);
        }
        return words.size() == 1 && isNumber(words.front());
    };
}

// The keyword is a view, so table entries must be made from string literals or other text that
// lives as long as the table.
struct Statement {
    std::string_view keyword;
    Rule accepts;
};

const std::vector<Statement>& objStatements() {
    // Initialised once, even when several threads make the first call together.
    static const std::vector<Statement> statements = [] {
        std::vector<Statement> list = {
            {"v", numbers(3, 7)}, // position, optionally w or a vertex colour
            {"vt", numbers(1, 3)}, {"vn", numbers(3, 3)},  {"vp", numbers(1, 3)}, {"f", references(3)},
            {"l", references(2)},  {"p", references(1)},   {"o", anyText()},      {"g", anyText()},
            {"s", anyText()},      {"mtllib", someText()}, {"usemtl", anyText()},
        };
        // Free-form geometry and display attributes: kept by the format, ignored by the reader.
        for (std::string_view keyword :
             {"cstype",     "deg",       "bmat",     "step",     "curv", "curv2",  "surf",
              "parm",       "trim",      "hole",     "scrv",     "sp",   "end",    "con",
              "mg",         "bevel",     "c_interp", "d_interp", "lod",  "maplib", "usemap",
              "shadow_obj", "trace_obj", "ctech",    "stech",    "call", "csh",    "t"}) {
            list.push_back({keyword, anyText()});
        }
        return list;
    }();
    return statements;
}

const std::vector<Statement>& mtlStatements() {
    static const std::vector<Statement> statements = [] {
        std::vector<Statement> list = {{"newmtl", someText()}, {"d", dissolve()}};
        for (std::string_view keyword : {"Ka", "Kd", "Ks", "Ke", "Kt", "Tf"}) {
            list.push_back({keyword, colour()});
        }
        for (std::string_view keyword :
             {"Ns", "Ni", "Tr", "illum", "sharpness", "Pr", "Pm", "Ps", "Pc", "Pcr", "aniso", "anisor"}) {
            list.push_back({keyword, numbers(1, 1)});
        }
        // Texture statements: options, then a file name.
        for (std::string_view keyword :
             {"map_Ka",   "map_Kd", "map_Ks",  "map_Ke",    "map_Ns",     "map_d",    "map_Tr",  "map_bump",
              "map_Bump", "bump",   "disp",    "decal",     "refl",       "norm",     "map_Pr",  "map_Pm",
              "map_Ps",   "map_Pc", "map_Pcr", "map_aniso", "map_anisor", "map_disp", "map_norm"}) {
            list.push_back({keyword, someText()});
        }
        return list;
    }();
    return statements;
}

// The cut comes before the escaping, so 60 raw bytes can grow to 240 characters, as each byte
// outside printable ASCII becomes four, such as \x89.
std::string shownLine(std::string_view line) {
    std::string shown;
    for (const char c : line.substr(0, kShownLineLength)) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte >= 0x20 && byte < 0x7F ? std::string(1, c) : fmt::format("\\x{:02x}", byte);
    }
    if (line.size() > kShownLineLength) {
        shown += "...";
    }
    return shown;
}

// Runs every line through the statement table; `onStatement` sees each accepted statement.
std::expected<void, std::string>
checkLines(std::string_view text, const std::vector<Statement>& statements, std::string_view format,
           const std::function<void(std::string_view, Arguments)>& onStatement) {
    std::size_t number = 0;
    while (!text.empty()) {
        ++number;
        const auto end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // A last line without a newline has `end` equal to the size, and end + 1 would then reach
        // past the text.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Accepts CRLF files. Just one carriage return is removed; a second one is caught by
        // isText.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        const auto failure = [&] {
            return std::unexpected(fmt::format("line {} is not {}: \"{}\"", number, format, shownLine(line)));
        };
        // Runs before comments are skipped, so control bytes fail a comment line too.
        if (!isText(line)) {
            return failure();
        }
        const auto words = splitWords(line);
        if (words.empty() || words.front().starts_with('#')) {
            continue;
        }
        // The match is exact and case-sensitive. `words` is not empty here, which makes subspan(1)
        // valid; a bare keyword gets an empty argument list.
        const auto statement = std::ranges::find(statements, words.front(), &Statement::keyword);
        const Arguments arguments = Arguments(words).subspan(1);
        if (statement == statements.end() || !statement->accepts(arguments)) {
            return failure();
        }
        // An empty std::function tests false, which is how checkMtlText passes nullptr.
        if (onStatement) {
            onStatement(statement->keyword, arguments);
        }
    }
    return {};
}

} // namespace

std::expected<std::vector<std::string>, std::string> checkObjText(std::string_view text) {
    std::vector<std::string> libraries;
    auto checked = checkLines(text, objStatements(), "OBJ", [&](std::string_view keyword, Arguments words) {
        if (keyword == "mtllib") {
            // One mtllib line can name several libraries. Repeated names are kept, and the views
            // become owned strings here.
            libraries.insert(libraries.end(), words.begin(), words.end());
        }
    });
    if (!checked) {
        return std::unexpected(checked.error());
    }
    return libraries;
}

std::expected<void, std::string> checkMtlText(std::string_view text) {
    return checkLines(text, mtlStatements(), "MTL", nullptr);
}

} // namespace vesk
