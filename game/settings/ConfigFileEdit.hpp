#pragma once

#include <expected>
#include <span>
#include <string>
#include <string_view>

namespace mirefell {

// One setting to write into config.txt: the line key=value.
struct ConfigChange {
    std::string key;
    std::string value;
};

// The text of config.txt with the changes made, and nothing else changed: config.txt is the player's file,
// so their comments, blank lines, keys this version does not know and the order of the lines survive.
//
// The lines are matched the way the game reads them: split at the first '=', the key compared exactly,
// and when a key occurs more than once the last line counts, so that is the line that changes (the
// earlier ones stay as the player left them). A changed line keeps its own line ending; a key that is not
// there yet is appended at the end with the file's line ending (the first line's, "\r\n" or "\n"), after
// a line ending added to a last line that had none. Changes apply in order, so a key given twice ends with
// the later value.
//
// A key that is empty or holds '=', or a key or value with a line break, could not be read back as the
// same setting: the text is refused whole with an error naming it.
std::expected<std::string, std::string> editConfigText(std::string_view text,
                                                       std::span<const ConfigChange> changes);

} // namespace mirefell
