#pragma once

#include <glm/vec3.hpp>

#include <string>
#include <string_view>

namespace test {

// Parts of parameterised test names. GoogleTest accepts only letters, digits and '_', so every
// other character becomes '_': a failure then reads "Suite/Step0_25_Speed7_17ms".

// Any text as a name part; each run of other characters becomes one '_', none at either end.
std::string nameFromText(std::string_view text);

// The shortest form of the number that reads back the same: 0.25f -> "0_25", -7.5f -> "Minus7_5".
std::string nameFromNumber(float value);

// The components joined by 'x': (1, 0.5, 0.25) -> "1x0_5x0_25".
std::string nameFromVector(const glm::vec3& value);

// A frame time in whole milliseconds: 1/60 s -> "17ms".
std::string frameTimeName(float seconds);

} // namespace test
