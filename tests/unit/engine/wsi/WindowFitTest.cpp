// A requested window larger than the display is cut to it, side by side; one that fits stays as asked.
#include "wsi/WindowFit.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using vesk::wsi::fitWindowToDisplay;
using vesk::wsi::WindowFit;
using vesk::wsi::WindowSize;

// The expected fit holds the resulting size and whether anything was cut.
struct FitCase {
    const char* name;
    WindowSize requested;
    WindowSize usable;
    WindowFit fit;
};

class WindowFitToDisplay : public testing::TestWithParam<FitCase> {};

TEST_P(WindowFitToDisplay, CutsOnlyWhatDoesNotFit) {
    const FitCase& c = GetParam();
    const WindowFit fit = fitWindowToDisplay(c.requested, c.usable);
    // The sizes are written out by hand so that a failure shows readable numbers for the request,
    // the display and the result.
    EXPECT_EQ(fit, c.fit) << c.requested.width << " x " << c.requested.height << " on " << c.usable.width
                          << " x " << c.usable.height << " gave " << fit.size.width << " x "
                          << fit.size.height << (fit.clamped ? " (clamped)" : "");
}

// Each side is limited on its own, without keeping the aspect ratio: 3000 x 600 on 1920 x 1040
// becomes 1920 x 600. A side equal to the display's is not a cut, but one pixel more is. A zero on
// either side of the display turns off the limit for both, so 2000 x 2000 on 1280 x 0 keeps its
// width too.
INSTANTIATE_TEST_SUITE_P(
    Cases, WindowFitToDisplay,
    testing::Values(FitCase{"Huge", {16384, 16384}, {1280, 720}, {{1280, 720}, true}},
                    FitCase{"Fits", {640, 360}, {1280, 720}, {{640, 360}, false}},
                    FitCase{"ExactlyTheDisplay", {1280, 720}, {1280, 720}, {{1280, 720}, false}},
                    FitCase{"OnlyTooWide", {3000, 600}, {1920, 1040}, {{1920, 600}, true}},
                    FitCase{"OnlyTooTall", {800, 1200}, {1920, 1040}, {{800, 1040}, true}},
                    FitCase{"OnePixelTooWide", {1281, 720}, {1280, 720}, {{1280, 720}, true}},
                    // SDL could not tell the display's size: the request stands.
                    FitCase{"UnknownDisplay", {16384, 16384}, {0, 0}, {{16384, 16384}, false}},
                    FitCase{"DisplayWithoutHeight", {2000, 2000}, {1280, 0}, {{2000, 2000}, false}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
