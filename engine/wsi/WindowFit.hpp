#pragma once

namespace vesk::wsi {

struct WindowSize {
    int width = 0;
    int height = 0;

    bool operator==(const WindowSize&) const = default;
};

struct WindowFit {
    WindowSize size;
    bool clamped = false; // the request did not fit and was made smaller

    bool operator==(const WindowFit&) const = default;
};

// The window size to open for a request on a display whose usable area (without panels and docks) is
// `usable`: the request, each side cut to the display's where it is larger. A window larger than the
// screen cannot be seen whole, and its swapchain images cost memory and time in proportion (16384 x 16384
// took gigabytes and half a minute to the first frame). An unknown display (a side of 0 or less) leaves
// the request as it is.
WindowFit fitWindowToDisplay(WindowSize requested, WindowSize usable);

} // namespace vesk::wsi
