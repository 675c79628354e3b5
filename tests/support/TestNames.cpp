/*
 * Turns text, numbers and vectors into parts of test names, character by character; frame times
 * are rounded instead.
 */
#include "TestNames.hpp"

#include <cctype>
#include <cmath>
#include <format>

namespace test {

std::string nameFromText(std::string_view text) {
    std::string name;
    bool gap = false;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            // The gap is written only once another kept character follows, so "--a  b!" gives
            // "a_b".
            if (gap && !name.empty()) {
                name += '_';
            }
            name += c;
            gap = false;
        } else {
            gap = true;
        }
    }
    return name;
}

std::string nameFromNumber(float value) {
    std::string name;
    for (const char c : std::format("{}", value)) {
        if (c == '-') {
            name += "Minus";
        } else if (c == '.') {
            name += '_';
        } else if (c != '+') {
            // Digits and exponent letters stay: 1e+20 gives "1e20" and 1e-05 gives "1eMinus05".
            name += c;
        }
    }
    return name;
}

std::string nameFromVector(const glm::vec3& value) {
    return nameFromNumber(value.x) + "x" + nameFromNumber(value.y) + "x" + nameFromNumber(value.z);
}

std::string frameTimeName(float seconds) {
    return std::to_string(std::lround(seconds * 1000.0f)) + "ms";
}

} // namespace test
