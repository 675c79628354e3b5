#include "GameLayer.hpp"
#include "app/Application.hpp"
#include "app/Config.hpp"
#include "dungeon/DungeonScene.hpp"
#include "render/DeviceExtensions.hpp"
#include "render/UILayer.hpp"

#include <spdlog/spdlog.h>

#include <exception>
#include <memory>

int main() {
    auto config = vesk::readConfig("config.txt");
    spdlog::set_pattern("[%^%l%$] %v");

    vesk::ApplicationSpecification spec{
        .width = config.width,
        .height = config.height,
        .fullscreen = config.fullscreen,
        .title = "Mirefell",
        .extensions = requestDeviceExtensions,
    };

    try {
        auto app = std::make_unique<vesk::Application>(spec);
        app->setScene(std::make_unique<DungeonScene>(app->getContext()));
        app->pushLayer<GameLayer>();
        app->pushLayer<UILayer>();
        app->run();
        app.reset();
    } catch (const std::exception& error) {
        // Vulkan-Hpp raises typed errors named after the failed call; nothing below can recover from them.
        spdlog::critical("Unhandled error: {}", vesk::errorText(error.what()));
        spdlog::shutdown();
        return 1;
    }
    return 0;
}
