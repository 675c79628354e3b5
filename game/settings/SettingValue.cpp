/*
 * Converts one setting between its text in config.txt and a typed SettingValue. For reading, the
 * row's type picks the parser, and for numbers the row also gives the bounds and the optional
 * word; an empty result means the text is refused. Writing needs only the value, since its kind in
 * the variant decides the text. Nothing here touches a Settings object: the caller passes the
 * value on to the row's setter.
 */
#include "settings/SettingValue.hpp"

#include "settings/SettingsTable.hpp"

#include "controls/Bindings.hpp"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <format>
#include <type_traits>

namespace mirefell {

namespace {

// Reads a number the way strtol does (leading blanks, optional sign, digits, rest ignored). Values
// that have no digits or do not fit in 32 bits are refused.
std::optional<std::int32_t> parseLenientInt(std::string_view text) {
    // strtoll needs a terminated string, which a string_view does not promise. "1280px" gives 1280
    // and "-5" gives -5; "3000000000" fits a long long but not 32 bits, so it is refused.
    const std::string value(text);
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(value.c_str(), &end, 10);
    if (end == value.c_str() || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(parsed);
}

// The whole text as one number: "60deg" or " 60" is a typo the player should hear about, not a number
// to guess from.
template <typename T> std::optional<T> parseWhole(std::string_view text) {
    T parsed{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, parsed);
    // from_chars skips no blanks, and `stop` must reach the end: as a whole number, "60.5" stops
    // at the dot and is refused.
    if (text.empty() || error != std::errc{} || stop != end) {
        return std::nullopt;
    }
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars reads "inf" and "nan" as floats without an error.
        if (!std::isfinite(parsed)) {
            return std::nullopt;
        }
    }
    return parsed;
}

template <typename T> bool inRange(const SettingRow& row, T number) {
    // aboveMin shuts out the lower bound itself: mouse_sensitivity refuses 0, volume takes it. The
    // bounds are floats cast to T, so a Whole row needs bounds without a fraction.
    const bool aboveLow = row.aboveMin ? number > static_cast<T>(row.min) : number >= static_cast<T>(row.min);
    return aboveLow && number <= static_cast<T>(row.max);
}

template <typename T> std::optional<SettingValue> parseInRange(const SettingRow& row, std::string_view text) {
    const auto number = parseWhole<T>(text);
    if (!number || !inRange(row, *number)) {
        return std::nullopt;
    }
    return SettingValue{*number};
}

} // namespace

std::optional<SettingValue> parseSettingValue(const SettingRow& row, std::string_view text) {
    switch (row.type) {
    case SettingType::WindowSide:
        if (auto number = parseLenientInt(text)) {
            return SettingValue{*number};
        }
        return std::nullopt;
    case SettingType::OnlyTrue:
        // No text is refused here: "yes" or "1" gives false, and as a later line it undoes an
        // earlier "true".
        return SettingValue{text == "true"};
    case SettingType::Switch:
        if (text == "true" || text == "false") {
            return SettingValue{text == "true"};
        }
        return std::nullopt;
    case SettingType::Whole:
        return parseInRange<std::int32_t>(row, text);
    case SettingType::Decimal:
        // Without the empty check, a row that has no word would take empty text as Automatic, a
        // kind its setter cannot read.
        if (!row.word.empty() && text == row.word) {
            return SettingValue{Automatic{}};
        }
        return parseInRange<float>(row, text);
    case SettingType::Key:
        if (auto key = keyFromConfigName(text)) {
            return SettingValue{BoundKey{*key}};
        }
        return std::nullopt;
    case SettingType::Button:
        if (auto button = buttonFromConfigName(text)) {
            return SettingValue{BoundButton{*button}};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

std::string formatSettingValue(const SettingValue& value) {
    // visit needs an overload that fits each kind in SettingValue, so a new struct added there
    // must get one here.
    struct Formatter {
        std::string operator()(Unset) const { return {}; }
        // The row is not known here, so a row's word must be "auto" to read back.
        std::string operator()(Automatic) const { return "auto"; }
        std::string operator()(bool on) const { return on ? "true" : "false"; }
        std::string operator()(std::int32_t number) const { return std::to_string(number); }
        // The shortest text that reads back as the same float: 0.1f is "0.1", 45.0f is "45".
        std::string operator()(float number) const { return std::format("{}", number); }
        std::string operator()(BoundKey bound) const { return keyConfigName(bound.key); }
        std::string operator()(BoundButton bound) const { return buttonConfigName(bound.button); }
    };
    return std::visit(Formatter{}, value);
}

} // namespace mirefell
