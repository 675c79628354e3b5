/*
 * Copies the player's Settings, field by field, into the structures that the window, the game and
 * a session take. The command line's size goes in first, then windowSpecification and gameSettings
 * each read the result; sessionOptions works from GameSettings, not from Settings. Units change in
 * one place only, gameSettings.
 */
#include "settings/SettingsMapping.hpp"

#include "LaunchOptions.hpp"
#include "session/GameSession.hpp"
#include "settings/SettingsTable.hpp"

namespace mirefell {

Settings withLaunchOptions(Settings settings, const LaunchOptions& options) {
    // An option that was not given keeps the file's value. `settings` is a copy, so the caller's
    // own Settings do not take on the command line's size.
    if (options.width) {
        settings.width = static_cast<std::int32_t>(*options.width);
    }
    if (options.height) {
        settings.height = static_cast<std::int32_t>(*options.height);
    }
    return settings;
}

vesk::ApplicationSpecification windowSpecification(const Settings& settings) {
    return vesk::ApplicationSpecification{
        .width = settings.width,
        .height = settings.height,
        .fullscreen = settings.fullscreen,
        .title = {},
        .extensions = {},
        .vsync = settings.vsync,
    };
}

GameSettings gameSettings(const Settings& settings) {
    // Percent becomes a share for screenShake alone: 45 turns into 0.45. The volume stays in
    // percent.
    return GameSettings{
        .fovDegrees = settings.fov,
        .renderScale = settings.renderScale,
        .screenShake = static_cast<float>(settings.screenShake) / 100.0f,
        .headBob = settings.headBob,
        .torchFlicker = settings.torchFlicker,
        .renderScaleAuto = settings.renderScaleAuto,
        .targetFps = settings.targetFps,
        .volume = settings.volume,
        .look = LookSettings{.mouseSensitivity = settings.mouseSensitivity,
                             .invertMouseY = settings.invertMouseY,
                             .invertStickY = settings.invertStickY,
                             .stickDegreesPerSecond = settings.stickSensitivity},
        .bindings = settings.bindings,
    };
}

GameSettings defaultGameSettings() {
    return gameSettings(defaultSettings());
}

SessionOptions sessionOptions(const GameSettings& settings, std::optional<std::uint32_t> seed) {
    // screenShake is already a share here and must not be divided again. Volume, render scale and
    // target rate are not passed on.
    return SessionOptions{
        .seed = seed,
        .fovDegrees = settings.fovDegrees,
        .screenShake = settings.screenShake,
        .headBob = settings.headBob,
        .torchFlicker = settings.torchFlicker,
        .look = settings.look,
        .bindings = settings.bindings,
    };
}

} // namespace mirefell
