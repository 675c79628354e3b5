#pragma once

#include <string>

namespace test {

// Removes terminal colour sequences ("\x1b[...m") from a text.
std::string stripColour(const std::string& text);

} // namespace test
