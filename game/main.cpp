#include "BuildVersion.hpp"
#include "GameLayer.hpp"
#include "LaunchOptions.hpp"
#include "RunFolderSearch.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/PlantModel.hpp"
#include "app/Application.hpp"
#include "audio/AudioLayer.hpp"
#include "audio/AudioStartup.hpp"
#include "autoplay/AutoplayLayer.hpp"
#include "camera/FirstPersonCamera.hpp"
#include "core/Fatal.hpp"
#include "dungeon/DungeonScene.hpp"
#include "hud/HintLayer.hpp"
#include "menu/PauseLayer.hpp"
#include "records/RecordsLayer.hpp"
#include "render/DeviceExtensions.hpp"
#include "render/UILayer.hpp"
#include "render/VignetteLayer.hpp"
#include "scene/Material.hpp"
#include "session/GameSession.hpp"
#include "settings/SettingsFile.hpp"
#include "settings/SettingsMapping.hpp"
#include "timedemo/Timedemo.hpp"
#include "timedemo/TimedemoLayer.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <print>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirefell {
namespace {

// The seed of the first game: the one asked for; the timedemo's own, so its runs can be compared;
// otherwise none, and every game draws one.
std::optional<std::uint32_t> firstSeed(const LaunchOptions& options) {
    if (options.seed) {
        return options.seed;
    }
    return options.timedemo ? std::optional(Timedemo::kSeed) : std::nullopt;
}

AutoplayBrain::Mode autoplayMode(LaunchOptions::Autoplay autoplay) {
    return autoplay == LaunchOptions::Autoplay::Idle ? AutoplayBrain::Mode::Idle : AutoplayBrain::Mode::Play;
}

// The exit status for a run that ends before the game starts: a command line that cannot be read,
// or one that only asks for the usage or the version. None when the game should start.
std::optional<int> exitBeforeStart(const std::expected<LaunchOptions, std::string>& options) {
    if (!options) {
        spdlog::error("{}. {}", options.error(), launchUsage());
        return 2;
    }
    if (options->help) {
        std::println("{}", launchUsage());
        return 0;
    }
    if (options->version) {
        std::println("mirefell {}", buildVersion());
        return 0;
    }
    return std::nullopt;
}

vesk::ApplicationSpecification applicationSpec(const Settings& settings) {
    vesk::ApplicationSpecification spec = windowSpecification(settings);
    spec.title = "Mirefell";
    spec.extensions = requestDeviceExtensions;
    return spec;
}

std::unique_ptr<GameSession> makeSession(vesk::Application& app, DungeonScene& dungeon,
                                         const LaunchOptions& options, const GameSettings& settings) {
    auto session = GameSession::create(app.getContext(), dungeon, app.getNativeWindow(),
                                       sessionOptions(settings, firstSeed(options)));
    if (!session) {
        vesk::fatal("The game cannot start: {}", vesk::errorText(session.error()));
    }
    return std::move(*session);
}

// Brings up the window, the dungeon and every layer, and plays until the game is closed. Returns
// whether the bot had to end a game it could not finish.
bool playGame(const LaunchOptions& options, const vesk::ApplicationSpecification& spec,
              const Settings& playerSettings, const std::filesystem::path& configFile) {
    const GameSettings settings = gameSettings(playerSettings);
    // Generating the procedural textures and decoding the plant's large files needs no device: a
    // worker does it while this thread brings up the window and the device and loads the models.
    // The sword and torch are metal, so metal comes first.
    vesk::Material::prefetchTextures(
        {vesk::ProceduralTexture::Metal, vesk::ProceduralTexture::Stone, vesk::ProceduralTexture::Wood},
        {kPlantDiffusePath, kPlantNormalPath});
    // The sound opens on its own worker too; the audio layer takes it just before the first frame.
    auto audio = openGameAudioAsync(settings.volume, "assets/sounds");
    auto app = std::make_unique<vesk::Application>(spec);
    const std::shared_ptr<vesk::rhi::VulkanContext>& context = app->getContext();
    auto scene = std::make_unique<DungeonScene>(context);
    DungeonScene& dungeon = *scene;
    app->setScene(std::move(scene));
    auto session = makeSession(*app, dungeon, options, settings);
    GameSession& game = *session;
    // Layers update in the order they are pushed. What plays the game (the bot, the timedemo's script)
    // acts before the game layer runs the tick; what shows the tick's outcome (the edge tint, the HUD,
    // the sound) comes after it.
    AutoplayLayer* bot = nullptr;
    if (options.autoplay != LaunchOptions::Autoplay::Off) {
        bot = app->pushLayer<AutoplayLayer>(autoplayMode(options.autoplay), options.games, game,
                                            app->getNativeWindow());
    }
    if (options.timedemo) {
        app->pushLayer<TimedemoLayer>(*app, game, options.timedemoCsv);
    }
    GameLayer* gameLayer = app->pushLayer<GameLayer>(context, std::move(session), settings);
    app->pushLayer<RecordsLayer>(game, RecordsFile::forUser());
    app->pushLayer<HintLayer>(game);
    // The edge tint goes under the HUD's sprites, so the health bar stays readable through it.
    app->pushLayer<VignetteLayer>(
        context, game.status(), &game.events(), [&game]() -> std::optional<VignetteViewer> {
            const ControllableGameObject* player = game.player();
            const FirstPersonCamera* camera = game.firstPersonCamera();
            if (player == nullptr || camera == nullptr) {
                return std::nullopt;
            }
            return VignetteViewer{.eye = player->getPosition(), .right = camera->getBasis()[1]};
        });
    app->pushLayer<UILayer>(context, game.status(), &dungeon, &game.bindings());
    AudioLayer* audioLayer = app->pushLayer<AudioLayer>(std::move(audio), context, game);
    // The pause menu is the player's: a bot or the timedemo's script plays on without one.
    if (bot == nullptr && !options.timedemo) {
        app->pushLayer<PauseLayer>(PauseLayer::Parts{.game = *gameLayer,
                                                     .audio = *audioLayer,
                                                     .window = app->getNativeWindow(),
                                                     .settings = playerSettings,
                                                     .configFile = configFile});
    }
    app->run();
    const bool gaveUp = bot != nullptr && bot->gaveUp();
    app.reset();
    return gaveUp;
}

} // namespace

// The whole run of the game, from the command line to the exit status.
int runGame(int argc, char** argv) {
    // The pattern comes first, so even a warning about config.txt reads like every other line.
    spdlog::set_pattern("[%^%l%$] %v");

    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    auto options = parseLaunchOptions(args);
    if (auto status = exitBeforeStart(options)) {
        return *status;
    }

    // Before anything loads: every asset name resolves against the data folder from here on.
    auto folders = findRunFolders(options->data, buildVersion());
    if (!folders) {
        vesk::fatal("{}", folders.error());
    }
    vesk::setRunFolders(std::move(*folders));
    const std::filesystem::path configFile = findConfigFile();
    const Settings playerSettings = withLaunchOptions(readSettings(configFile), *options);
    const vesk::ApplicationSpecification spec = applicationSpec(playerSettings);

    try {
        // A bot that had to end a game it could not finish reports it through the exit status.
        if (playGame(*options, spec, playerSettings, configFile)) {
            return 1;
        }
    } catch (const std::exception& error) {
        // Vulkan-Hpp raises typed errors named after the failed call; nothing below can recover from them.
        spdlog::critical("Unhandled error: {}", vesk::errorText(error.what()));
        spdlog::shutdown();
        return 1;
    }
    return 0;
}

} // namespace mirefell

int main(int argc, char** argv) {
    return mirefell::runGame(argc, argv);
}
