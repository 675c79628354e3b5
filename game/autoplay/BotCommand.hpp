#pragma once

#include <optional>

namespace mirefell {

// What the bot wants pressed this frame. Held keys stay down until a later command lets them go.
struct BotCommand {
    std::optional<float> faceYaw; // turn the view to this yaw (degrees) with the mouse
    bool forward = false;         // W
    bool back = false;            // S
    bool left = false;            // A
    bool right = false;           // D
    bool swing = false;           // a mouse click
    bool use = false;             // E
    bool confirm = false;         // Enter
    bool quit = false;            // leave the game

    bool moves() const { return forward || back || left || right; }
};

} // namespace mirefell
