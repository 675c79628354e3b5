#include "BuildVersion.hpp"
#include "GameLayer.hpp"
#include "LaunchOptions.hpp"
#include "RunFolderSearch.hpp"
#include "actors/PlantModel.hpp"
#include "app/Application.hpp"
#include "app/Config.hpp"
#include "app/Fatal.hpp"
#include "audio/AudioLayer.hpp"
#include "autoplay/AutoplayLayer.hpp"
#include "dungeon/DungeonScene.hpp"
#include "render/DeviceExtensions.hpp"
#include "render/UILayer.hpp"
#include "scene/Material.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <exception>
#include <memory>
#include <print>
#include <string_view>
#include <utility>
#include <vector>

int main(int argc, char** argv) {
    // The pattern comes first, so even a warning about config.txt reads like every other line.
    spdlog::set_pattern("[%^%l%$] %v");

    const std::vector<std::string_view> args(argv + std::min(argc, 1), argv + argc);
    auto options = parseLaunchOptions(args);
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

    // Before anything loads: every asset name resolves against the data folder from here on.
    auto folders = findRunFolders(options->data, buildVersion());
    if (!folders) {
        vesk::fatal("{}", folders.error());
    }
    vesk::setRunFolders(std::move(*folders));
    auto config = vesk::readConfig(findConfigFile());

    vesk::ApplicationSpecification spec{
        .width = options->width ? static_cast<std::int32_t>(*options->width) : config.width,
        .height = options->height ? static_cast<std::int32_t>(*options->height) : config.height,
        .fullscreen = config.fullscreen,
        .title = "Mirefell",
        .extensions = requestDeviceExtensions,
        .vsync = config.vsync,
    };
    const GameSettings settings{.mouseSensitivity = config.mouseSensitivity,
                                .fovDegrees = config.fov,
                                .renderScale = config.renderScale};

    try {
        // Generating the procedural textures and decoding the plant's large files needs no device: a
        // worker does it while this thread brings up the window and the device and loads the models.
        // The sword and torch are metal, so metal comes first.
        vesk::Material::prefetchTextures(
            {vesk::ProceduralTexture::Metal, vesk::ProceduralTexture::Stone, vesk::ProceduralTexture::Wood},
            {kPlantDiffusePath, kPlantNormalPath});
        auto app = std::make_unique<vesk::Application>(spec);
        app->setScene(std::make_unique<DungeonScene>(app->getContext()));
        app->pushLayer<GameLayer>(*options, settings);
        app->pushLayer<UILayer>();
        AutoplayLayer* bot = nullptr;
        if (options->autoplay != LaunchOptions::Autoplay::Off) {
            bot = app->pushLayer<AutoplayLayer>(*options);
        }
        app->pushLayer<AudioLayer>(config.volume);
        app->run();
        // A bot that had to end a game it could not finish reports it through the exit status.
        const bool gaveUp = bot != nullptr && bot->gaveUp();
        app.reset();
        if (gaveUp) {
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
