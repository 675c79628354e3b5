/*
 * Turns raw timestamp pairs into milliseconds and picks order statistics from samples, with an
 * empty optional wherever there is no meaningful answer.
 */
#include "rhi/FrameTimings.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace vesk::rhi {

std::optional<double> ticksToMilliseconds(std::uint64_t begin, std::uint64_t end, float periodNanoseconds,
                                          std::uint32_t validBits) {
    if (validBits == 0) {
        return std::nullopt;
    }
    const std::uint32_t bits = std::min(validBits, 64u);
    // Shifting a 64-bit value by 64 is undefined, hence the separate case.
    const std::uint64_t mask = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
    // With 8 bits, 250 to 5 gives 11 ticks; 5 to 250 gives 245, which has the top bit set and is
    // rejected below.
    const std::uint64_t ticks = (end - begin) & mask;
    if (ticks >> (bits - 1) != 0) {
        return std::nullopt; // the sign bit of the distance: the end lies before the start
    }
    return static_cast<double>(ticks) * static_cast<double>(periodNanoseconds) / 1.0e6;
}

std::optional<double> percentile(std::span<const double> samples, double fraction) {
    if (samples.empty()) {
        return std::nullopt;
    }
    std::vector<double> sorted(samples.begin(), samples.end());
    std::ranges::sort(sorted);
    const double clamped = std::clamp(fraction, 0.0, 1.0);
    // Five samples at 0.5 give rank 3, index 2. Fraction 0 gives rank 0, which maps to the
    // smallest sample.
    const auto rank = static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(sorted.size())));
    return sorted[rank == 0 ? 0 : rank - 1];
}

std::optional<double> median(std::span<const double> samples) {
    return percentile(samples, 0.5);
}

} // namespace vesk::rhi
