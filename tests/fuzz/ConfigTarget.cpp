#include "FuzzTargets.hpp"

#include "settings/SettingsFile.hpp"

#include <algorithm>
#include <sstream>
#include <string>

namespace fuzz {

namespace {

mirefell::Settings parse(const std::string& text) {
    std::istringstream in(text);
    return mirefell::parseSettings(in);
}

} // namespace

void config(Input data) {
    const std::string text(data.begin(), data.end());
    const mirefell::Settings lf = parse(text);
    // Out-of-range settings are refused, so whatever the file says the game gets a usable value.
    require(lf.mouseSensitivity > 0.0f && lf.mouseSensitivity <= 10.0f, "mouse sensitivity in (0, 10]");
    require(lf.fov >= 30.0f && lf.fov <= 100.0f, "field of view in [30, 100]");
    require(lf.volume >= 0 && lf.volume <= 100, "volume in [0, 100]");
    require(lf.renderScale >= 0.25f && lf.renderScale <= 1.0f, "render scale in [0.25, 1]");
    require(lf.screenShake >= 0 && lf.screenShake <= 100, "screen shake in [0, 100]");
    require(lf.targetFps >= 10.0f && lf.targetFps <= 240.0f, "target frame rate in [10, 240]");

    // A file saved with CRLF line ends reads like the same file with LF ones.
    if (text.find('\r') == std::string::npos) {
        std::string crlf;
        for (char c : text) {
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        const mirefell::Settings other = parse(crlf);
        require(other == lf, "CRLF and LF line ends read alike");
    }
}

} // namespace fuzz
