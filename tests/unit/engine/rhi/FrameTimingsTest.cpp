/*
 * Checks the arithmetic that turns two readings of a tick counter into milliseconds and reduces a
 * list of samples to a percentile or median. Each function has a table of named cases run through
 * one parameterised test. Results are optional: an interval that cannot be measured or an empty
 * list gives no value instead of a misleading number.
 */
#include "rhi/FrameTimings.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace {

using vesk::rhi::median;
using vesk::rhi::percentile;
using vesk::rhi::ticksToMilliseconds;

// Two counter readings with the counter's properties. Only the lowest validBits bits of begin and
// end carry meaning.
struct TickCase {
    std::string name;
    std::uint64_t begin;
    std::uint64_t end;
    float period; // nanoseconds per tick
    std::uint32_t validBits;
    std::optional<double> expectedMs; // none: the end lies before the start
};

class TicksToMilliseconds : public testing::TestWithParam<TickCase> {};

TEST_P(TicksToMilliseconds, ScalesByThePeriodWrapsAtTheValidBitsAndRefusesAnEndBeforeTheStart) {
    const TickCase& c = GetParam();
    const std::optional<double> milliseconds = ticksToMilliseconds(c.begin, c.end, c.period, c.validBits);
    // Fatal on a mismatch, so the dereference below happens only when both sides hold a value. The
    // -1.0 is only for the failure message.
    ASSERT_EQ(milliseconds.has_value(), c.expectedMs.has_value())
        << c.begin << " -> " << c.end << ", " << c.validBits << " bits gave " << milliseconds.value_or(-1.0);
    if (c.expectedMs) {
        // Compared with a tolerance, since scaling by a float period need not give the exact
        // decimal fraction.
        EXPECT_NEAR(*milliseconds, *c.expectedMs, 1e-9)
            << c.begin << " -> " << c.end << ", period " << c.period << ", " << c.validBits << " bits";
    }
}

// The difference is taken modulo 2^validBits, then multiplied by the period and divided by a
// million. LongerPeriod: 100 ticks of 40 ns are 4000 ns, or 0.004 ms. WrappedFullCounter starts
// 1'000'000 ticks before 2^64 and ends 1'000'000 after it, so 2'000'000 ticks make 2 ms. A
// difference of half the range or more counts as backwards: from 1'000 to 10 on 36 bits is 2^36 -
// 990, which is refused.
INSTANTIATE_TEST_SUITE_P(
    Cases, TicksToMilliseconds,
    testing::Values(TickCase{"NanosecondTicks", 1'000, 3'501'000, 1.0f, 64, 3.5},
                    TickCase{"LongerPeriod", 100, 200, 40.0f, 64, 0.004},
                    TickCase{"SameTick", 77, 77, 1.0f, 64, 0.0},
                    // A 36-bit counter that passed 2^36 between the two: 16 ticks, not minus 2^36.
                    TickCase{"WrappedNarrowCounter", (std::uint64_t{1} << 36) - 6, 10, 1.0f, 36, 16e-6},
                    // Bits above the valid ones are garbage and must not count.
                    TickCase{"IgnoresBitsAboveTheValidOnes", std::uint64_t{0xFF} << 40,
                             (std::uint64_t{0xAB} << 40) + 2'000'000, 1.0f, 40, 2.0},
                    TickCase{"WrappedFullCounter", ~std::uint64_t{0} - 999'999, 1'000'000, 1.0f, 64, 2.0},
                    // The shadow pass under LP_NO_RAST=1: an end 86 minutes before its start was
                    // printed as 18446738885406 ms.
                    TickCase{"EndBeforeStart", 5'188'303'000'000 + 7'000, 7'000, 1.0f, 64, std::nullopt},
                    TickCase{"EndOneTickBeforeStart", 1'000, 999, 1.0f, 64, std::nullopt},
                    TickCase{"EndBeforeStartOnANarrowCounter", 1'000, 10, 1.0f, 36, std::nullopt},
                    // Half the counter's range is where forwards ends and backwards begins.
                    TickCase{"JustUnderHalfTheRange", 0, (std::uint64_t{1} << 35) - 1, 1.0f, 36,
                             static_cast<double>((std::uint64_t{1} << 35) - 1) / 1.0e6},
                    TickCase{"HalfTheRange", 0, std::uint64_t{1} << 35, 1.0f, 36, std::nullopt},
                    TickCase{"NoValidBits", 0, 100, 1.0f, 0, std::nullopt}),
    [](const testing::TestParamInfo<TickCase>& info) { return info.param.name; });

// Samples may come in any order; fraction is the share of them, with 0.5 for the middle.
struct PercentileCase {
    std::string name;
    std::vector<double> samples;
    double fraction;
    double expected;
};

class Percentile : public testing::TestWithParam<PercentileCase> {};

TEST_P(Percentile, PicksTheNearestRank) {
    const PercentileCase& c = GetParam();
    const auto value = percentile(c.samples, c.fraction);
    ASSERT_TRUE(value.has_value());
    // Exact equality is right here, because the result is one of the samples and not a value
    // interpolated between two.
    EXPECT_EQ(*value, c.expected) << "fraction " << c.fraction << " of " << c.samples.size() << " samples";
}

// The rank is fraction times count, rounded up and counted from one in sorted order. 0.95 of 20 is
// rank 19, while 0.95 of 10 is 9.5 and rounds up to rank 10, the maximum. Fraction 0 would give
// rank 0 and is raised to the first sample; 1.5 is held at the last.
INSTANTIATE_TEST_SUITE_P(
    Cases, Percentile,
    testing::Values(PercentileCase{"SingleSample", {4.0}, 0.95, 4.0},
                    PercentileCase{"UnsortedInput", {9, 1, 5, 3, 7}, 0.5, 5.0},
                    PercentileCase{"NinetyFifthOfTwenty",
                                   {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
                                   0.95,
                                   19.0},
                    PercentileCase{
                        "NinetyFifthOfTenIsTheMaximum", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 0.95, 10.0},
                    PercentileCase{"ZeroIsTheMinimum", {3, 1, 2}, 0.0, 1.0},
                    PercentileCase{"OneIsTheMaximum", {3, 1, 2}, 1.0, 3.0},
                    PercentileCase{"FractionAboveOneClamps", {3, 1, 2}, 1.5, 3.0},
                    PercentileCase{"Duplicates", {2, 2, 2, 8}, 0.5, 2.0}),
    [](const testing::TestParamInfo<PercentileCase>& info) { return info.param.name; });

// With no samples there is no rank to pick, so callers must handle the missing value.
TEST(Percentile, OfNothingIsNothing) {
    EXPECT_FALSE(percentile({}, 0.5).has_value());
    EXPECT_FALSE(median({}).has_value());
}

struct MedianCase {
    std::string name;
    std::vector<double> samples;
    double expected;
};

class Median : public testing::TestWithParam<MedianCase> {};

// None of the cases expects -1.0, so a missing median shows up as a failed comparison.
TEST_P(Median, IsTheMiddleSample) {
    const MedianCase& c = GetParam();
    EXPECT_EQ(median(c.samples).value_or(-1.0), c.expected) << c.samples.size() << " samples";
}

// An even count takes the lower of the two middle samples instead of their mean: 1, 2, 3, 4 gives
// 2. With 10, 11, 12, 500 the median stays at 11, where the mean would be 133.25.
INSTANTIATE_TEST_SUITE_P(Cases, Median,
                         testing::Values(MedianCase{"OddCount", {30, 10, 20}, 20.0},
                                         MedianCase{"EvenCountTakesTheLowerMiddle", {4, 1, 3, 2}, 2.0},
                                         MedianCase{"OneOutlierDoesNotMoveIt", {10, 11, 12, 500}, 11.0}),
                         [](const testing::TestParamInfo<MedianCase>& info) { return info.param.name; });

} // namespace
