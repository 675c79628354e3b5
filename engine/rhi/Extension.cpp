/*
 * Holds one requested device extension and renders its state as a coloured terminal row. Support
 * starts out false and comes in through setSupported; the active state is worked out from it and
 * the request on each call, so a row means something once support has been recorded.
 */
#include "rhi/Extension.hpp"

#include <fmt/color.h>
#include <fmt/format.h>

#include <utility>

namespace vesk::rhi {

namespace {

fmt::text_style colour(std::uint32_t rgb) {
    return fmt::fg(fmt::rgb(rgb));
}

constexpr std::uint32_t kLawnGreen = 0x7CFC00;
constexpr std::uint32_t kPaleVioletRed = 0xDB7093;

fmt::text_style requestColour(FeatureRequest request) {
    switch (request) {
    case FeatureRequest::Disabled:
        return colour(0x808080);
    case FeatureRequest::Optional:
        return colour(0xD3D3D3);
    case FeatureRequest::Required:
        return colour(0x5F9EA0);
    }
    // Reached when a cast produced a value outside the enumerators; without it control would run
    // off the end.
    return colour(0xFFFFFF);
}

} // namespace

std::string_view featureRequestName(FeatureRequest request) {
    switch (request) {
    case FeatureRequest::Disabled:
        return "Disabled";
    case FeatureRequest::Optional:
        return "Optional";
    case FeatureRequest::Required:
        return "Required";
    }
    return "unknown";
}

// The name is stored as a bare pointer, so the caller's string must outlive this object.
Extension::Extension(const char* name, FeatureRequest request, void* featureRecord,
                     std::function<void()> onEnable)
    : mFeatureRecord(featureRecord), mRequest(request), mName(name), mOnEnable(std::move(onEnable)) {}

void Extension::enable() {
    if (mOnEnable) {
        mOnEnable();
    }
}

std::string Extension::statusRow(std::size_t width) const {
    std::string_view supported = mSupported ? "Yes" : "No";
    std::string_view active = isActive() ? "Active" : "Inactive";
    // Padding applies to the visible text, not the colour codes: "No" fills 3 columns, "Active"
    // gets two leading spaces.
    return fmt::format("{:<{}} [Supported={:<3} | {} | {:>8}]", mName, width,
                       fmt::styled(supported, colour(mSupported ? kLawnGreen : kPaleVioletRed)),
                       fmt::styled(featureRequestName(mRequest), requestColour(mRequest)),
                       fmt::styled(active, colour(isActive() ? kLawnGreen : kPaleVioletRed)));
}

} // namespace vesk::rhi
