#include "LaunchOptions.hpp"

#include <charconv>
#include <format>
#include <limits>
#include <utility>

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

// The option being read: its name, its value when written as "--name=value", and where the reader
// stands in the arguments, from which "--name value" takes the next one.
struct OptionReader {
    std::span<const std::string_view> args;
    std::size_t& index;
    std::string_view name;
    std::optional<std::string_view> inlineValue;

    // "--name=value" and "--name value" both work for options that take a value.
    std::expected<std::string_view, std::string> value() {
        if (inlineValue) {
            return *inlineValue;
        }
        if (index + 1 >= args.size()) {
            return std::unexpected(std::format("{} needs a value", name));
        }
        return args[++index];
    }
};

OptionReader readOption(std::span<const std::string_view> args, std::size_t& index) {
    std::string_view arg = args[index];
    OptionReader reader{args, index, arg, std::nullopt};
    if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
        reader.name = arg.substr(0, eq);
        reader.inlineValue = arg.substr(eq + 1);
    }
    return reader;
}

std::expected<std::uint32_t, std::string> numberValue(OptionReader& reader, std::uint64_t low,
                                                      std::uint64_t high) {
    auto text = reader.value();
    if (!text) {
        return std::unexpected(text.error());
    }
    auto number = parseNumber(reader.name, *text, low, high);
    if (!number) {
        return std::unexpected(number.error());
    }
    return static_cast<std::uint32_t>(*number);
}

// A folder or file name; an empty one is refused with `missing`.
std::expected<std::string, std::string> pathValue(OptionReader& reader, std::string_view missing) {
    auto text = reader.value();
    if (!text) {
        return std::unexpected(text.error());
    }
    if (text->empty()) {
        return std::unexpected(std::string(missing));
    }
    return std::string(*text);
}

// "--autoplay" plays; "--autoplay=idle" stands still.
std::expected<LaunchOptions::Autoplay, std::string>
autoplayMode(std::optional<std::string_view> inlineValue) {
    if (!inlineValue) {
        return LaunchOptions::Autoplay::Play;
    }
    if (*inlineValue == "idle") {
        return LaunchOptions::Autoplay::Idle;
    }
    return std::unexpected(std::format("--autoplay takes no value but 'idle', not '{}'", *inlineValue));
}

// Stores `from` in `field`, or passes its error on.
template <typename Field, typename Value>
std::expected<void, std::string> assign(Field& field, std::expected<Value, std::string> from) {
    if (!from) {
        return std::unexpected(from.error());
    }
    field = std::move(*from);
    return {};
}

// Options that take a value; `gamesGiven` records "--games" for the check after the loop.
std::optional<std::expected<void, std::string>> applyValueOption(LaunchOptions& options, bool& gamesGiven,
                                                                 OptionReader& reader) {
    constexpr std::uint64_t kMaxCount = std::numeric_limits<std::uint32_t>::max();
    std::string_view name = reader.name;
    if (name == "--seed") {
        return assign(options.seed, numberValue(reader, 0, kMaxCount));
    }
    if (name == "--games") {
        gamesGiven = true;
        return assign(options.games, numberValue(reader, 1, kMaxCount));
    }
    if (name == "--width" || name == "--height") {
        auto& side = name == "--width" ? options.width : options.height;
        return assign(side, numberValue(reader, kMinWindowSide, kMaxWindowSide));
    }
    if (name == "--autoplay") {
        return assign(options.autoplay, autoplayMode(reader.inlineValue));
    }
    if (name == "--data") {
        return assign(options.data, pathValue(reader, "--data needs a folder"));
    }
    if (name == "--timedemo-csv") {
        options.timedemo = true;
        return assign(options.timedemoCsv, pathValue(reader, "--timedemo-csv needs a file"));
    }
    return std::nullopt;
}

// Flags match the whole argument, so "--timedemo=1" is an unknown argument rather than a flag.
std::expected<void, std::string> applyOption(LaunchOptions& options, bool& gamesGiven, OptionReader& reader) {
    std::string_view arg = reader.args[reader.index];
    if (auto applied = applyValueOption(options, gamesGiven, reader)) {
        return *applied;
    }
    if (arg == "--timedemo") {
        options.timedemo = true;
    } else if (arg == "--help" || arg == "-h") {
        options.help = true;
    } else if (arg == "--version") {
        options.version = true;
    } else {
        return std::unexpected(std::format("unknown argument '{}'", arg));
    }
    return {};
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
        OptionReader reader = readOption(args, i);
        if (auto applied = applyOption(options, gamesGiven, reader); !applied) {
            return std::unexpected(applied.error());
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
