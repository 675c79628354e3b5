#pragma once

namespace mirefell {

// The player's config.txt settings that the game side applies. The defaults are the game as it plays
// without them.
struct GameSettings {
    float mouseSensitivity = 0.1f; // degrees of turn per pixel of mouse motion
    float fovDegrees = 45.0f;      // vertical field of view of both cameras
    float renderScale = 1.0f;      // fraction of the window's size the 3D passes render at, (0, 1]
    float screenShake = 1.0f;      // share of every camera shake and punch, [0, 1]
    bool headBob = true;           // the view bobs with the footsteps
    bool torchFlicker = true;      // the torch's flame and light waver
    bool renderScaleAuto = false;  // the scale follows the frame times (starting at renderScale)
    float targetFps = 30.0f;       // what the automatic scale holds
};

} // namespace mirefell
