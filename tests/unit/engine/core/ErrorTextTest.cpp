/*
 * Checks that errorText puts a colour escape before the message and a reset after it.
 */
#include "core/Fatal.hpp"

#include <gtest/gtest.h>

namespace {

TEST(ErrorText, KeepsItsTextAfterTheArgumentIsGone) {
    const std::string formatted = fmt::format("{}", vesk::errorText(std::string("device lost")));
    EXPECT_EQ(formatted, "\x1b[38;2;219;112;147mdevice lost\x1b[0m");
}

} // namespace
