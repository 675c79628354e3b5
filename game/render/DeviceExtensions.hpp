#pragma once

#include "rhi/Extensions.hpp"

namespace mirefell {

// The device extensions the game asks for: the swapchain and deferred host operations are
// required, mesh shaders are welcome.
void requestDeviceExtensions(vesk::rhi::Extensions& extensions);

} // namespace mirefell
