/*
 * Checks the choices made before a swapchain is created: surface format, present mode, image size
 * and image count. Each choice is a function of the lists or limits a surface reports, so the
 * tests hand in made-up values and need no window or device. An empty list of formats or present
 * modes comes back as an error text, which is compared word for word.
 */
#include "rhi/SwapchainSupport.hpp"

#include <gtest/gtest.h>

namespace {

using namespace vesk::rhi;
using F = vk::Format;
using C = vk::ColorSpaceKHR;
using P = vk::PresentModeKHR;

TEST(SurfaceFormat, PrefersBgraUnormWithSrgbColourSpace) {
    // The preferred pair stands second, so simply taking the first entry would fail.
    std::vector<vk::SurfaceFormatKHR> formats{{F::eR8G8B8A8Srgb, C::eSrgbNonlinear},
                                              {F::eB8G8R8A8Unorm, C::eSrgbNonlinear}};
    EXPECT_EQ(chooseSurfaceFormat(formats), formats[1]);
}

TEST(SurfaceFormat, FallsBackToFirstListed) {
    // The second entry has the preferred format but another colour space; both must match, so the
    // first entry is taken.
    std::vector<vk::SurfaceFormatKHR> formats{{F::eR8G8B8A8Unorm, C::eSrgbNonlinear},
                                              {F::eB8G8R8A8Unorm, C::eDisplayP3NonlinearEXT}};
    EXPECT_EQ(chooseSurfaceFormat(formats), formats[0]);
}

TEST(SurfaceFormat, NoneIsAnError) {
    EXPECT_EQ(chooseSurfaceFormat({}).error(), "The specified Surface supports no surface formats");
}

struct PresentCase {
    const char* name;
    std::vector<vk::PresentModeKHR> modes;
    // Three states: no value means the setting is absent, which is not the same as off. With only
    // Immediate and Fifo listed, absent takes the first entry, while on takes Fifo.
    std::optional<bool> vsync;
    vk::PresentModeKHR expected;
};

class PresentMode : public testing::TestWithParam<PresentCase> {};

TEST_P(PresentMode, FollowsTheVsyncSetting) {
    const PresentCase& c = GetParam();
    auto mode = choosePresentMode(c.modes, c.vsync);
    // Stops the test here on an error, because the next line dereferences the result.
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(*mode, c.expected) << "got " << vk::to_string(*mode);
}

// Typed as an optional so that it can stand in one braced list with the true and false optionals
// further down.
constexpr std::optional<bool> kUnset = std::nullopt;

// With vsync off the order is Mailbox, then Immediate, then what is left; with it on, Fifo wins
// wherever it stands in the list.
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
    for (std::optional<bool> vsync : {kUnset, std::optional<bool>(true), std::optional<bool>(false)}) {
        EXPECT_EQ(choosePresentMode({}, vsync).error(), "The specified Surface supports no present modes");
    }
}

TEST(SwapchainExtent, ClampedPerDimension) {
    vk::SurfaceCapabilitiesKHR capabilities{.minImageExtent = {16, 16}, .maxImageExtent = {1920, 1080}};
    EXPECT_EQ(chooseExtent({1280, 720}, capabilities), (vk::Extent2D{1280, 720}));
    // Width and height are limited independently: 4000 drops to 1920 while 500 stays, so the
    // aspect ratio may change.
    EXPECT_EQ(chooseExtent({4000, 500}, capabilities), (vk::Extent2D{1920, 500}));
    EXPECT_EQ(chooseExtent({8, 2000}, capabilities), (vk::Extent2D{16, 1080}));
    // A negative size compares as a huge unsigned number.
    EXPECT_EQ(chooseExtent({-1, 0}, capabilities), (vk::Extent2D{1920, 16}));
}

struct CountCase {
    std::uint32_t minImages;
    // Zero means that the surface sets no upper limit, as Vulkan defines it.
    std::uint32_t maxImages;
    std::uint32_t expected;
};

class SwapchainImageCount : public testing::TestWithParam<CountCase> {};

TEST_P(SwapchainImageCount, AtLeastTwoWithinSurfaceLimits) {
    vk::SurfaceCapabilitiesKHR capabilities{.minImageCount = GetParam().minImages,
                                            .maxImageCount = GetParam().maxImages};
    EXPECT_EQ(chooseImageCount(capabilities), GetParam().expected);
}

// The count is the larger of 2 and the minimum, then cut to the maximum if there is one. Min 1
// without a limit gives 2, min 1 with max 1 stays at 1, and min 3 with no limit stays at 3 without
// a spare image.
INSTANTIATE_TEST_SUITE_P(Cases, SwapchainImageCount,
                         testing::Values(CountCase{1, 0, 2}, CountCase{2, 8, 2}, CountCase{3, 0, 3},
                                         CountCase{3, 3, 3}, CountCase{1, 1, 1}, CountCase{4, 16, 4}),
                         [](const auto& info) {
                             return "Min" + std::to_string(info.param.minImages) + "_Max" +
                                    std::to_string(info.param.maxImages);
                         });

} // namespace
