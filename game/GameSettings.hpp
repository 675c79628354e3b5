#pragma once

#include "controls/Bindings.hpp"

#include "camera/CameraMath.hpp"

#include <cstdint>

namespace mirefell {

// The player's settings as the game side applies them, made from config.txt's by gameSettings()
// (settings/SettingsMapping.hpp). No member has a default of its own: the settings table holds them,
// and defaultGameSettings() hands out the game as it plays without a config.txt.
struct GameSettings {
    float fovDegrees;     // vertical field of view of both cameras
    float renderScale;    // fraction of the window's size the 3D passes render at, (0, 1]
    float screenShake;    // share of every camera shake and punch, [0, 1]
    bool headBob;         // the view bobs with the footsteps
    bool torchFlicker;    // the torch's flame and light waver
    bool renderScaleAuto; // the scale follows the frame times (starting at renderScale)
    float targetFps;      // what the automatic scale holds
    std::int32_t volume;  // master volume in percent, [0, 100]
    LookSettings look;    // how the mouse and the right stick turn the view
    Bindings bindings;    // the key and gamepad button of every action

    bool operator==(const GameSettings&) const = default;
};

} // namespace mirefell
