#include "LaunchOptions.hpp"

#include <charconv>
#include <format>
#include <limits>

namespace mirefell {

namespace {

// A window the swapchain can still use, and no larger than any display we expect.
constexpr std::uint64_t kMinWindowSide = 16;
constexpr std::uint64_t kMaxWindowSide = 16384;

// A whole decimal number in [low, high]; "12x", "-1", "" and values past the range are refused.
std::expected<std::uint64_t, std::string> parseNumber(std::string_view option, std::string_view text,
                                                      std::uint64_t low, std::uint64_t high) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error == std::errc::invalid_argument || stop != end) {
        return std::unexpected(std::format("{} needs a number, not '{}'", option, text));
    }
    if (error == std::errc::result_out_of_range || value < low || value > high) {
        return std::unexpected(
            std::format("{} must lie between {} and {}, not '{}'", option, low, high, text));
    }
    return value;
}

} // namespace

std::string_view launchUsage() {
    return "usage: mirefell [--seed N] [--timedemo] [--timedemo-csv PATH] [--autoplay[=idle]] [--games N] "
           "[--width N] [--height N] "
           "[--data DIR] [--version] [--help]";
}

std::expected<LaunchOptions, std::string> parseLaunchOptions(std::span<const std::string_view> args) {
    LaunchOptions options;
    bool gamesGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        // "--name=value" and "--name value" both work for options that take a value.
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        auto value = [&]() -> std::expected<std::string_view, std::string> {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= args.size()) {
                return std::unexpected(std::format("{} needs a value", name));
            }
            return args[++i];
        };

        if (name == "--seed") {
            auto text = value();
            if (!text) {
                return std::unexpected(text.error());
            }
            auto seed = parseNumber(name, *text, 0, std::numeric_limits<std::uint32_t>::max());
            if (!seed) {
                return std::unexpected(seed.error());
            }
            options.seed = static_cast<std::uint32_t>(*seed);
        } else if (name == "--games") {
            auto text = value();
            if (!text) {
                return std::unexpected(text.error());
            }
            auto games = parseNumber(name, *text, 1, std::numeric_limits<std::uint32_t>::max());
            if (!games) {
                return std::unexpected(games.error());
            }
            options.games = static_cast<std::uint32_t>(*games);
            gamesGiven = true;
        } else if (name == "--width" || name == "--height") {
            auto text = value();
            if (!text) {
                return std::unexpected(text.error());
            }
            auto size = parseNumber(name, *text, kMinWindowSide, kMaxWindowSide);
            if (!size) {
                return std::unexpected(size.error());
            }
            (name == "--width" ? options.width : options.height) = static_cast<std::uint32_t>(*size);
        } else if (name == "--autoplay") {
            if (!inlineValue) {
                options.autoplay = LaunchOptions::Autoplay::Play;
            } else if (*inlineValue == "idle") {
                options.autoplay = LaunchOptions::Autoplay::Idle;
            } else {
                return std::unexpected(
                    std::format("--autoplay takes no value but 'idle', not '{}'", *inlineValue));
            }
        } else if (name == "--data") {
            auto text = value();
            if (!text) {
                return std::unexpected(text.error());
            }
            if (text->empty()) {
                return std::unexpected(std::string("--data needs a folder"));
            }
            options.data = std::string(*text);
        } else if (name == "--timedemo-csv") {
            auto text = value();
            if (!text) {
                return std::unexpected(text.error());
            }
            if (text->empty()) {
                return std::unexpected(std::string("--timedemo-csv needs a file"));
            }
            options.timedemo = true;
            options.timedemoCsv = std::string(*text);
        } else if (arg == "--timedemo") {
            options.timedemo = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else {
            return std::unexpected(std::format("unknown argument '{}'", arg));
        }
    }
    if (gamesGiven && options.autoplay == LaunchOptions::Autoplay::Off) {
        return std::unexpected(std::string("--games needs --autoplay"));
    }
    if (options.timedemo && options.autoplay != LaunchOptions::Autoplay::Off) {
        return std::unexpected(std::string("--timedemo and --autoplay cannot run together"));
    }
    return options;
}

} // namespace mirefell
