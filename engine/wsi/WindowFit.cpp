/*
 * Cuts each side of a requested window size to the usable display on its own, so the proportions
 * may change: 3000 x 500 on 1920 x 1040 becomes 1920 x 500.
 */
#include "wsi/WindowFit.hpp"

#include <algorithm>

namespace vesk::wsi {

WindowFit fitWindowToDisplay(WindowSize requested, WindowSize usable) {
    if (usable.width <= 0 || usable.height <= 0) {
        return {requested, false};
    }
    const WindowSize fitted{std::min(requested.width, usable.width),
                            std::min(requested.height, usable.height)};
    return {fitted, fitted != requested};
}

} // namespace vesk::wsi
