// Settings written into the player's config.txt: the changed lines change, the new keys come at the end,
// and everything else in the file (comments, blank lines, unknown keys, order, line endings) stays.
#include "settings/ConfigFileEdit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using mirefell::ConfigChange;
using mirefell::editConfigText;

struct EditCase {
    const char* name;
    std::string text;
    std::vector<ConfigChange> changes;
    std::string expected;
};

class ConfigFileEdit : public testing::TestWithParam<EditCase> {};

TEST_P(ConfigFileEdit, ChangesOnlyTheSettingsLines) {
    const EditCase& c = GetParam();
    const auto edited = editConfigText(c.text, c.changes);
    ASSERT_TRUE(edited) << edited.error();
    EXPECT_EQ(*edited, c.expected) << "from: " << testing::PrintToString(c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigFileEdit,
    testing::Values(
        EditCase{
            "ReplacesInPlace", "width=800\nheight=600\n", {{"width", "1024"}}, "width=1024\nheight=600\n"},
        EditCase{"AppendsANewKey", "width=800\n", {{"fov", "90"}}, "width=800\nfov=90\n"},
        EditCase{"StartsAnEmptyFile", "", {{"fov", "90"}, {"volume", "50"}}, "fov=90\nvolume=50\n"},
        EditCase{"KeepsCommentsBlanksUnknownKeysAndOrder",
                 "# mine\n\nmusic=loud\nfov=60\n#fov=30\nwidth=800\n",
                 {{"fov", "90"}, {"volume", "50"}},
                 "# mine\n\nmusic=loud\nfov=90\n#fov=30\nwidth=800\nvolume=50\n"},
        // The reader keeps the blanks: "fov = 60" is the key "fov " and not the field of view.
        EditCase{"KeyWithBlanksIsAnotherKey", "fov = 60\n", {{"fov", "90"}}, "fov = 60\nfov=90\n"},
        EditCase{"LongerKeyIsAnotherKey", "fov_x=1\n", {{"fov", "90"}}, "fov_x=1\nfov=90\n"},
        // Split at the first '=': the old value's own '=' goes with it.
        EditCase{"ValueWithEquals", "bind_use=a=b\n", {{"bind_use", "E"}}, "bind_use=E\n"},
        EditCase{"CrlfStaysCrlf",
                 "width=800\r\nheight=600\r\n",
                 {{"height", "720"}, {"fov", "90"}},
                 "width=800\r\nheight=720\r\nfov=90\r\n"},
        EditCase{"NoFinalNewlineReplaced", "width=800\nfov=60", {{"fov", "90"}}, "width=800\nfov=90"},
        EditCase{"NoFinalNewlineAppended", "width=800", {{"fov", "90"}}, "width=800\nfov=90\n"},
        EditCase{"CrlfWithoutFinalNewline",
                 "width=800\r\nheight=600",
                 {{"fov", "90"}},
                 "width=800\r\nheight=600\r\nfov=90\r\n"},
        // The last line of a key is the one the game reads; the earlier one stays as the player left it.
        EditCase{"DuplicateKeyChangesTheLastLine",
                 "fov=60\nwidth=800\nfov=70\n",
                 {{"fov", "90"}},
                 "fov=60\nwidth=800\nfov=90\n"},
        EditCase{"LaterChangeOfAKeyWins", "", {{"fov", "80"}, {"fov", "90"}}, "fov=90\n"},
        EditCase{"EmptyValue", "fov=60\n", {{"fov", ""}}, "fov=\n"},
        EditCase{"NoChanges", "# only a comment", {}, "# only a comment"}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedCase {
    const char* name;
    ConfigChange change;
};

class ConfigFileEditRefused : public testing::TestWithParam<RefusedCase> {};

// A change that the reader would not read back as the same setting would break the player's file.
TEST_P(ConfigFileEditRefused, RefusesWhatCannotBeReadBack) {
    const ConfigChange& change = GetParam().change;
    const std::vector<ConfigChange> changes{{"fov", "90"}, change};
    const auto edited = editConfigText("width=800\n", changes);
    ASSERT_FALSE(edited) << "wrote " << testing::PrintToString(*edited);
    EXPECT_NE(edited.error().find("cannot write the setting"), std::string::npos) << edited.error();
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigFileEditRefused,
                         testing::Values(RefusedCase{"EmptyKey", {"", "1"}},
                                         RefusedCase{"KeyWithEquals", {"a=b", "1"}},
                                         RefusedCase{"KeyWithNewline", {"a\nwidth", "1"}},
                                         RefusedCase{"ValueWithNewline", {"fov", "90\nwidth=1"}},
                                         RefusedCase{"ValueWithCarriageReturn", {"fov", "90\r"}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
