#pragma once

#include "autoplay/BotView.hpp"
#include "autoplay/NavGrid.hpp"
#include "dungeon/DungeonLayout.hpp"

#include <optional>

namespace mirefell {

class DungeonScene;
class GameSession;

// Reads the running game for the bot: a BotView of this frame, and the walkable grid around a cell
// rasterised from the loaded rooms' meshes, props and chest. Reads only; changes nothing.
namespace autoplay {

// The area the grid covers: the cell and its neighbours, which are the rooms that are loaded.
inline constexpr float kGridResolution = 0.25f;
// The player's capsule radius (0.3) and a margin for the frame-sized steps of a slow machine.
inline constexpr float kGridClearance = 0.45f;

// Null when the session has no player yet.
std::optional<BotView> probeWorld(const GameSession& session, float dt);

NavGrid buildNavGrid(const DungeonScene& scene, GridCell centre);

} // namespace autoplay

} // namespace mirefell
