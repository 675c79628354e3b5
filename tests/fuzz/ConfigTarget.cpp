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

    // A file saved with CRLF line ends reads like the same file with LF ones.
    if (text.find('\r') == std::string::npos) {
        std::string crlf;
        for (char c : text) {
            crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        }
        const vesk::Config other = parse(crlf);
        require(other.width == lf.width && other.height == lf.height && other.fullscreen == lf.fullscreen,
                "CRLF and LF line ends read alike");
    }
}

} // namespace fuzz
