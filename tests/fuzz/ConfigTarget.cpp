#include "FuzzTargets.hpp"

#include "app/Config.hpp"

#include <algorithm>
#include <sstream>
#include <string>

namespace fuzz {

namespace {

vesk::Config parse(const std::string& text) {
    std::istringstream in(text);
    return vesk::parseConfig(in);
}

} // namespace

void config(Input data) {
    const std::string text(data.begin(), data.end());
    const vesk::Config lf = parse(text);
    // Out-of-range settings are refused, so whatever the file says the game gets a usable value.
    require(lf.mouseSensitivity > 0.0f && lf.mouseSensitivity <= 10.0f, "mouse sensitivity in (0, 10]");
    require(lf.fov >= 30.0f && lf.fov <= 100.0f, "field of view in [30, 100]");
    require(lf.volume >= 0 && lf.volume <= 100, "volume in [0, 100]");
    require(lf.renderScale >= 0.25f && lf.renderScale <= 1.0f, "render scale in [0.25, 1]");
    require(lf.screenShake >= 0 && lf.screenShake <= 100, "screen shake in [0, 100]");

    // A file saved with CRLF line ends reads like the same file with LF ones.
    if (text.find('\r') == std::string::npos) {
        std::string crlf;
        for (char c : text) {
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        const vesk::Config other = parse(crlf);
        require(other.width == lf.width && other.height == lf.height && other.fullscreen == lf.fullscreen &&
                    other.mouseSensitivity == lf.mouseSensitivity && other.fov == lf.fov &&
                    other.vsync == lf.vsync && other.volume == lf.volume &&
                    other.renderScale == lf.renderScale && other.screenShake == lf.screenShake &&
                    other.headBob == lf.headBob,
                "CRLF and LF line ends read alike");
    }
}

} // namespace fuzz
