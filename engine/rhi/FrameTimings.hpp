#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace vesk::rhi {

// Plain arithmetic behind the frame and GPU pass timings, kept apart from the device so it can be
// tested on its own.

// Milliseconds between two GPU timestamps. Only the low `validBits` bits of a timestamp count, so
// a counter that wrapped between the two still gives the right distance; `periodNanoseconds` is
// the device's timestamp period (nanoseconds per tick). An end before its start gives nothing: the
// software device has written such pairs with rasterising switched off (LP_NO_RAST=1), and read
// unsigned their distance is centuries. So the distance counts as a signed number of `validBits`
// bits: past half the counter's range (34 s of nanosecond ticks for 36 bits) no pass runs that long.
std::optional<double> ticksToMilliseconds(std::uint64_t begin, std::uint64_t end, float periodNanoseconds,
                                          std::uint32_t validBits);

// The value below which `fraction` (0 to 1) of the samples lie, by the nearest-rank rule: the
// smallest sample with at least that share of all samples at or below it. Empty input: nothing.
std::optional<double> percentile(std::span<const double> samples, double fraction);

// The middle sample (the lower of the two middle ones for an even count). Empty input: nothing.
std::optional<double> median(std::span<const double> samples);

} // namespace vesk::rhi
