/*
 * Strips terminal colour codes through one regex that is compiled once.
 */
#include "StripColour.hpp"

#include <regex>

namespace test {

std::string stripColour(const std::string& text) {
    static const std::regex escape("\x1b\\[[0-9;]*m");
    return std::regex_replace(text, escape, "");
}

} // namespace test
