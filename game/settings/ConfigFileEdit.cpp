#include "settings/ConfigFileEdit.hpp"

#include <fmt/format.h>

#include <vector>

namespace mirefell {

namespace {

// One line of the file as the reader splits it: the text up to '\n', and its ending ("\r\n", "\n" or
// nothing for a last line without one). The reader drops one '\r' before the '\n', so it is part of
// the ending, not of the value.
struct Line {
    std::string content;
    std::string ending;
};

std::vector<Line> splitLines(std::string_view text) {
    std::vector<Line> lines;
    while (!text.empty()) {
        const auto newline = text.find('\n');
        std::string_view content = text.substr(0, newline);
        std::string ending = newline == std::string_view::npos ? "" : "\n";
        if (!ending.empty() && content.ends_with('\r')) {
            content.remove_suffix(1);
            ending = "\r\n";
        }
        lines.push_back({std::string(content), ending});
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
    }
    return lines;
}

std::string_view keyOf(std::string_view content) {
    const auto eq = content.find('=');
    return eq == std::string_view::npos ? std::string_view{} : content.substr(0, eq);
}

bool hasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

} // namespace

std::expected<std::string, std::string> editConfigText(std::string_view text,
                                                       std::span<const ConfigChange> changes) {
    for (const ConfigChange& change : changes) {
        if (change.key.empty() || change.key.find('=') != std::string::npos || hasLineBreak(change.key) ||
            hasLineBreak(change.value)) {
            return std::unexpected(
                fmt::format("cannot write the setting {:?}={:?}", change.key, change.value));
        }
    }
    std::vector<Line> lines = splitLines(text);
    const std::string newline = !lines.empty() && lines.front().ending == "\r\n" ? "\r\n" : "\n";
    for (const ConfigChange& change : changes) {
        auto line = lines.rbegin();
        while (line != lines.rend() && keyOf(line->content) != change.key) {
            ++line;
        }
        if (line != lines.rend()) {
            line->content = change.key + "=" + change.value;
            continue;
        }
        if (!lines.empty() && lines.back().ending.empty()) {
            lines.back().ending = newline;
        }
        lines.push_back({change.key + "=" + change.value, newline});
    }
    std::string edited;
    for (const Line& line : lines) {
        edited += line.content;
        edited += line.ending;
    }
    return edited;
}

} // namespace mirefell
