#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>

namespace vesk {

// Settings read from config.txt. Every default is the game as it plays without the key; 0 x 0 means
// "no size given".
struct Config {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool fullscreen = false;
    float mouseSensitivity = 0.1f; // degrees of turn per pixel of mouse motion, (0, 10]
    float fov = 45.0f;             // vertical field of view in degrees, [30, 100]
    // Unset: mailbox presentation when the surface has it, else its first mode (see choosePresentMode).
    std::optional<bool> vsync;
    std::int32_t volume = 100; // master volume in percent, [0, 100]
    // The 3D passes render at this fraction of the window's size in each direction and are scaled up
    // to it; the HUD stays sharp. [0.25, 1]: 1 renders every pixel.
    float renderScale = 1.0f;
    // How far the view shakes and dips in a fight, in percent, [0, 100]: 0 never shakes it.
    std::int32_t screenShake = 100;
    // The view bobs gently with the footsteps.
    bool headBob = true;
    // The torch's flame and light waver; off, they hold still (for players bothered by flicker).
    bool torchFlicker = true;
    // render_scale=auto: the scale follows the frame times, between 0.5 and 1, to hold target_fps
    // (renderScale is then only where it starts).
    bool renderScaleAuto = false;
    float targetFps = 30.0f; // [10, 240]
};

// Applies the config.txt rules to a stream of lines.
Config parseConfig(std::istream& in);
// Reads config.txt; a file that cannot be opened yields the defaults, silently.
Config readConfig(const std::filesystem::path& path);

} // namespace vesk
