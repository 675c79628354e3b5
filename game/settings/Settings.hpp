#pragma once

#include "controls/Bindings.hpp"

#include <cstdint>
#include <optional>

namespace mirefell {

// The value of every key of config.txt, as the player's file left it. The members have no defaults of
// their own: defaultSettings() (SettingsTable.hpp) fills them from the settings table, the one place a
// default is written.
struct Settings {
    std::int32_t width;  // 0 or less: no size given
    std::int32_t height; // 0 or less: no size given
    bool fullscreen;
    // Unset: mailbox presentation when the surface has it, else its first mode (see choosePresentMode).
    std::optional<bool> vsync;
    float mouseSensitivity;   // degrees of turn per pixel of mouse motion
    float fov;                // vertical field of view in degrees
    std::int32_t volume;      // master volume in percent
    float renderScale;        // share of the window's size the 3D passes render at
    bool renderScaleAuto;     // the scale follows the frame times, starting at renderScale
    float targetFps;          // what the automatic scale holds
    std::int32_t screenShake; // percent of every camera shake and punch
    bool headBob;
    bool torchFlicker;
    bool invertMouseY;
    bool invertStickY;
    // Degrees a second at the right stick's full deflection; unset: in step with mouse_sensitivity.
    std::optional<float> stickSensitivity;
    Bindings bindings; // bind_* and pad_bind_*

    bool operator==(const Settings&) const = default;
};

} // namespace mirefell
