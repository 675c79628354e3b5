#pragma once

#include <cstdint>
#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace mirefell {

// How the game was asked to run. Started without arguments every field keeps its default and the
// game plays as a player expects: a dungeon seeded from the operating system, driven by the player.
struct LaunchOptions {
    enum class Autoplay { Off, Play, Idle };

    std::optional<std::uint32_t> seed;      // --seed N: the first dungeon's layout seed
    bool timedemo = false;                  // --timedemo: the fixed benchmark run, then exit
    std::optional<std::string> timedemoCsv; // --timedemo-csv PATH: the timedemo, with every frame's times
    Autoplay autoplay = Autoplay::Off;      // --autoplay[=idle]: the bot plays (or stands still)
    std::uint32_t games = 1;                // --games N: autoplay quits after N games
    std::optional<std::uint32_t> width;     // --width N: window width in place of the config's
    std::optional<std::uint32_t> height;    // --height N: window height in place of the config's
    std::optional<std::string> data;        // --data DIR: the game's data folder, in place of the search
    bool help = false;                      // --help: print the usage and exit 0
    bool version = false;                   // --version: print the version and exit 0
};

// One line that names every option, printed with every command-line error.
std::string_view launchUsage();

// Reads the arguments after the program name. An unknown option, a missing value, or a value that
// is not a number in range gives an error text and no options: the game never starts half set up.
std::expected<LaunchOptions, std::string> parseLaunchOptions(std::span<const std::string_view> args);

} // namespace mirefell
