#include "rhi/FrameTimings.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vesk::rhi {

double ticksToMilliseconds(std::uint64_t begin, std::uint64_t end, float periodNanoseconds,
                           std::uint32_t validBits) {
    const std::uint64_t mask = validBits >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << validBits) - 1;
    const std::uint64_t ticks = (end - begin) & mask;
    return static_cast<double>(ticks) * static_cast<double>(periodNanoseconds) / 1.0e6;
}

std::optional<double> percentile(std::span<const double> samples, double fraction) {
    if (samples.empty()) {
        return std::nullopt;
    }
    std::vector<double> sorted(samples.begin(), samples.end());
    std::ranges::sort(sorted);
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    const auto rank = static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(sorted.size())));
    return sorted[rank == 0 ? 0 : rank - 1];
}

std::optional<double> median(std::span<const double> samples) {
    return percentile(samples, 0.5);
}

} // namespace vesk::rhi
