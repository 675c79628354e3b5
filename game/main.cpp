#include "app/Config.hpp"

#include <spdlog/spdlog.h>

int main() {
    auto config = vesk::readConfig("config.txt");
    spdlog::set_pattern("[%^%l%$] %v");
    spdlog::info("Mirefell {}x{}", config.width, config.height);
    return 0;
}
