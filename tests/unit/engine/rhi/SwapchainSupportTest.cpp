/*
 * Checks the choices made when a swapchain is set up: surface format, present mode, extent and
 * image count, plus whether a window has any area to draw to. The functions under test take plain
 * lists and capability structs, so no Vulkan device or window is needed. Most rules are written as
 * tables of named cases, each run as its own test. Empty format or mode lists are expected to give
 * an error message rather than a default.
 */
#include "rhi/SwapchainSupport.hpp"

#include "rhi/ImageFormat.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace vesk::rhi;
using F = vk::Format;
using C = vk::ColorSpaceKHR;
using P = vk::PresentModeKHR;

// Describes one surface by the formats it offers, in order. The expected answer is an index into
// that list, so it cannot name a format that was not offered.
struct FormatCase {
    const char* name;
    std::vector<vk::SurfaceFormatKHR> offered;
    std::size_t expectedIndex;
};

class SurfaceFormatChoice : public testing::TestWithParam<FormatCase> {};

TEST_P(SurfaceFormatChoice, ChoosesThePreferredOne) {
    const FormatCase& c = GetParam();
    const auto chosen = chooseSurfaceFormat(c.offered);
    // Stops here on an error, because the next check dereferences the result.
    ASSERT_TRUE(chosen.has_value()) << c.name;
    EXPECT_EQ(*chosen, c.offered[c.expectedIndex]) << c.name << ": chose " << vk::to_string(chosen->format)
                                                   << " in " << vk::to_string(chosen->colorSpace);
}

// An 8-bit UNORM format in the sRGB colour space ranks highest, with BGRA ahead of other channel
// orders. Where the expected index is not 0, the better format is listed later, so simply taking
// the first entry would fail. WideUnormPassedOver expects index 2: an 8-bit sRGB format beats both
// the 10-bit and the 16-bit UNORM ones. When no entry fits, the first one offered is taken. The
// empty prefix leaves the suite name alone in the test names.
INSTANTIATE_TEST_SUITE_P(
    , SurfaceFormatChoice,
    testing::Values(
        FormatCase{"BgraUnormBeforeSrgb",
                   {{F::eR8G8B8A8Srgb, C::eSrgbNonlinear}, {F::eB8G8R8A8Unorm, C::eSrgbNonlinear}},
                   1},
        FormatCase{"BgraUnormBeforeRgbaUnorm",
                   {{F::eR8G8B8A8Unorm, C::eSrgbNonlinear}, {F::eB8G8R8A8Unorm, C::eSrgbNonlinear}},
                   1},
        FormatCase{"AnyUnormBeforeSrgb",
                   {{F::eB8G8R8A8Srgb, C::eSrgbNonlinear}, {F::eR8G8B8A8Unorm, C::eSrgbNonlinear}},
                   1},
        FormatCase{
            "PackedAbgrUnormCounts",
            {{F::eA2B10G10R10UnormPack32, C::eSrgbNonlinear}, {F::eA8B8G8R8UnormPack32, C::eSrgbNonlinear}},
            1},
        // Not 8-bit: a 10-bit or 16-bit surface is passed over for an 8-bit one.
        FormatCase{"WideUnormPassedOver",
                   {{F::eA2R10G10B10UnormPack32, C::eSrgbNonlinear},
                    {F::eR16G16B16A16Unorm, C::eSrgbNonlinear},
                    {F::eR8G8B8A8Srgb, C::eSrgbNonlinear}},
                   2},
        FormatCase{
            "SrgbOnly", {{F::eB8G8R8A8Srgb, C::eSrgbNonlinear}, {F::eR8G8B8A8Srgb, C::eSrgbNonlinear}}, 0},
        // The colour space weighs more than the channel order.
        FormatCase{"SrgbColourSpaceBeforeBgra",
                   {{F::eR8G8B8A8Unorm, C::eSrgbNonlinear}, {F::eB8G8R8A8Unorm, C::eDisplayP3NonlinearEXT}},
                   0},
        FormatCase{"OtherColourSpaceWhenNoSrgbOne",
                   {{F::eR16G16B16A16Sfloat, C::eExtendedSrgbLinearEXT},
                    {F::eB8G8R8A8Unorm, C::eDisplayP3NonlinearEXT}},
                   1},
        FormatCase{"FirstWhenNothingFits",
                   {{F::eR16G16B16A16Sfloat, C::eExtendedSrgbLinearEXT},
                    {F::eA2B10G10R10UnormPack32, C::eHdr10St2084EXT}},
                   0}),
    [](const testing::TestParamInfo<FormatCase>& info) { return std::string(info.param.name); });

// The two flags are independent answers: a format may have neither, as 10-bit, float and undefined
// formats do, but no case here has both.
struct EncodingCase {
    const char* name;
    F format;
    bool eightBitUnorm;
    bool srgb;
};

class FormatEncoding : public testing::TestWithParam<EncodingCase> {};

TEST_P(FormatEncoding, ClassifiesSwapchainFormats) {
    const EncodingCase& c = GetParam();
    EXPECT_EQ(isEightBitUnorm(c.format), c.eightBitUnorm) << c.name;
    // For sRGB formats the hardware encodes on write, while a UNORM format stores the value as
    // given, so mixing up the two answers would change the brightness on screen.
    EXPECT_EQ(encodesSrgb(c.format), c.srgb) << c.name;
}

// The packed ABGR formats appear beside BGRA and RGBA in both groups, so a test on channel order
// alone is not enough. TenBit is UNORM but not 8-bit, which checks that the width counts too.
INSTANTIATE_TEST_SUITE_P(, FormatEncoding,
                         testing::Values(EncodingCase{"BgraUnorm", F::eB8G8R8A8Unorm, true, false},
                                         EncodingCase{"RgbaUnorm", F::eR8G8B8A8Unorm, true, false},
                                         EncodingCase{"AbgrUnorm", F::eA8B8G8R8UnormPack32, true, false},
                                         EncodingCase{"BgraSrgb", F::eB8G8R8A8Srgb, false, true},
                                         EncodingCase{"RgbaSrgb", F::eR8G8B8A8Srgb, false, true},
                                         EncodingCase{"AbgrSrgb", F::eA8B8G8R8SrgbPack32, false, true},
                                         EncodingCase{"TenBit", F::eA2B10G10R10UnormPack32, false, false},
                                         EncodingCase{"Float", F::eR16G16B16A16Sfloat, false, false},
                                         EncodingCase{"Undefined", F::eUndefined, false, false}),
                         [](const testing::TestParamInfo<EncodingCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SurfaceFormat, NoneIsAnError) {
    EXPECT_EQ(chooseSurfaceFormat({}).error(), "The specified Surface supports no surface formats");
}

// The setting has three states: on, off and not set. Not set is a case of its own and must not be
// read as off.
struct PresentCase {
    const char* name;
    std::vector<vk::PresentModeKHR> modes;
    std::optional<bool> vsync;
    vk::PresentModeKHR expected;
};

class PresentMode : public testing::TestWithParam<PresentCase> {};

TEST_P(PresentMode, FollowsTheVsyncSetting) {
    const PresentCase& c = GetParam();
    auto mode = choosePresentMode(c.modes, c.vsync);
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(*mode, c.expected) << "got " << vk::to_string(*mode);
}

// Gives the empty state a name, so that it stands out from false in the table.
constexpr std::optional<bool> kUnset = std::nullopt;

// Unset and off both prefer mailbox but differ in what follows: unset takes the first listed mode,
// while off looks for immediate. In OffElseImmediate the list is FIFO, relaxed FIFO, immediate,
// and the last one wins; unset would have taken FIFO. On asks for FIFO wherever it stands in the
// list. If the wanted modes are absent, the first listed mode is used, as OnWithoutFifoTakesFirst
// shows with immediate.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresentMode,
    testing::Values(
        // Without the setting the choice is the one the game always made.
        PresentCase{"UnsetPrefersMailbox", {P::eFifo, P::eMailbox}, kUnset, P::eMailbox},
        PresentCase{"UnsetElseFirstListed", {P::eImmediate, P::eFifo}, kUnset, P::eImmediate},
        PresentCase{"UnsetFirstListedNeedNotBeFifo", {P::eFifoRelaxed, P::eFifo}, kUnset, P::eFifoRelaxed},
        PresentCase{"OnIsFifoEvenWithMailbox", {P::eMailbox, P::eImmediate, P::eFifo}, true, P::eFifo},
        PresentCase{"OnWithoutFifoTakesFirst", {P::eImmediate, P::eMailbox}, true, P::eImmediate},
        PresentCase{"OffPrefersMailbox", {P::eFifo, P::eImmediate, P::eMailbox}, false, P::eMailbox},
        PresentCase{"OffElseImmediate", {P::eFifo, P::eFifoRelaxed, P::eImmediate}, false, P::eImmediate},
        PresentCase{"OffWithFifoOnly", {P::eFifo}, false, P::eFifo}),
    [](const auto& info) { return info.param.name; });

TEST(PresentModeErrors, NoneIsAnErrorWhateverTheSetting) {
    // All three states are tried because each follows its own preference, yet none may read the
    // first entry of an empty list.
    for (std::optional<bool> vsync : {kUnset, std::optional<bool>(true), std::optional<bool>(false)}) {
        EXPECT_EQ(choosePresentMode({}, vsync).error(), "The specified Surface supports no present modes");
    }
}

TEST(SwapchainExtent, ClampedPerDimension) {
    // The limits differ per axis, so swapping width and height in the clamp would show up in the
    // results.
    vk::SurfaceCapabilitiesKHR capabilities{.minImageExtent = {16, 16}, .maxImageExtent = {1920, 1080}};
    EXPECT_EQ(chooseExtent({1280, 720}, capabilities), (vk::Extent2D{1280, 720}));
    // The width is cut from 4000 to 1920 while the height of 500 is kept: the sides are clamped
    // separately and the aspect ratio is not preserved.
    EXPECT_EQ(chooseExtent({4000, 500}, capabilities), (vk::Extent2D{1920, 500}));
    // One side is raised to the minimum and the other lowered to the maximum in the same call.
    EXPECT_EQ(chooseExtent({8, 2000}, capabilities), (vk::Extent2D{16, 1080}));
    // A negative size compares as a huge unsigned number.
    EXPECT_EQ(chooseExtent({-1, 0}, capabilities), (vk::Extent2D{1920, 16}));
}

// Both sides have to be above zero; the pairs with one bad side show that testing a single side is
// not enough.
TEST(WindowArea, OnlyPositiveSizesHaveArea) {
    EXPECT_TRUE(hasArea({1920, 1080}));
    EXPECT_TRUE(hasArea({1, 1}));
    // A minimised window reports 0 x 0; a window manager may also collapse one side only.
    EXPECT_FALSE(hasArea({0, 0}));
    EXPECT_FALSE(hasArea({1280, 0}));
    EXPECT_FALSE(hasArea({0, 720}));
    // A test for non-zero sides would let this through, so the comparison has to be signed and
    // greater than zero.
    EXPECT_FALSE(hasArea({-1, 720}));
}

// In Vulkan a maxImageCount of 0 means there is no upper limit, not that no images are allowed.
struct CountCase {
    std::uint32_t minImages;
    std::uint32_t maxImages;
    std::uint32_t expected;
};

class SwapchainImageCount : public testing::TestWithParam<CountCase> {};

// The target is the larger of two and the surface's minimum, lowered to the maximum when there is
// one.
TEST_P(SwapchainImageCount, AtLeastTwoWithinSurfaceLimits) {
    vk::SurfaceCapabilitiesKHR capabilities{.minImageCount = GetParam().minImages,
                                            .maxImageCount = GetParam().maxImages};
    EXPECT_EQ(chooseImageCount(capabilities), GetParam().expected);
}

// A minimum of 1 without a limit is raised to 2, but with a maximum of 1 it stays at 1, because
// the surface limit beats the wish for two. A minimum of 4 with room up to 16 gives 4: no spare
// image is added. Clamping to the 0 in the first case would wrongly give no images.
INSTANTIATE_TEST_SUITE_P(Cases, SwapchainImageCount,
                         testing::Values(CountCase{1, 0, 2}, CountCase{2, 8, 2}, CountCase{3, 0, 3},
                                         CountCase{3, 3, 3}, CountCase{1, 1, 1}, CountCase{4, 16, 4}),
                         [](const auto& info) {
                             // Names are built from the limits, for example Min1_Max0, so two
                             // cases with the same pair would clash; GoogleTest needs the names to
                             // be unique.
                             return "Min" + std::to_string(info.param.minImages) + "_Max" +
                                    std::to_string(info.param.maxImages);
                         });

} // namespace
