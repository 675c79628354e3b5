#pragma once

#include <cstdint>

namespace vesk {

// What an SDL event is, as far as deciding who receives it goes.
enum class InputKind {
    Keyboard,
    MouseButton,
    MouseMotion,
    MouseWheel,
    Other, // window, quit and every other event
};

// The kind of the SDL event type `eventType` (an SDL_EventType value).
InputKind inputKindOf(std::uint32_t eventType);

// Whether an event of `kind` reaches the game's layers and scene. The overlay (ImGui) always sees
// every event first. Keys always reach the game: the overlay has no text fields, and the game's keys
// (K, H, W/A/S/D...) must work while a panel is hovered. Mouse events are the overlay's alone while
// the pointer is free (`mouseCaptured` false) and over one of its panels (`overlayWantsMouse`), so a
// click on a button does not swing the sword; a captured mouse always belongs to the game.
bool reachesGame(InputKind kind, bool overlayWantsMouse, bool mouseCaptured);

} // namespace vesk
