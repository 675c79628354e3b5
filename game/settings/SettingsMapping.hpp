#pragma once

#include "GameSettings.hpp"
#include "settings/Settings.hpp"

#include "app/ApplicationSpecification.hpp"

#include <cstdint>
#include <optional>

namespace mirefell {

struct LaunchOptions;
struct SessionOptions;

// Where each of the player's settings goes. Pure, so a test can see every key reach its field: a
// setting copied into the wrong field, or scaled twice, plays on without a crash.

// The command line's choices in place of the file's: --width and --height.
Settings withLaunchOptions(Settings settings, const LaunchOptions& options);
// The window the engine opens: size, full screen and presentation. The title and the device-extension
// callback are the program's, not the player's; the caller adds them.
vesk::ApplicationSpecification windowSpecification(const Settings& settings);
// What the game side applies: the cameras, the torch, the renderer's scale and the sound's volume.
GameSettings gameSettings(const Settings& settings);
// The game as it plays without a config.txt.
GameSettings defaultGameSettings();
// How the session starts its games: the first dungeon's seed and the settings its objects use. The
// sound sink is the caller's.
SessionOptions sessionOptions(const GameSettings& settings, std::optional<std::uint32_t> seed);

} // namespace mirefell
