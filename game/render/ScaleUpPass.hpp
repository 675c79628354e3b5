#pragma once

#include "rhi/FrameInfo.hpp"
#include "rhi/Image.hpp"
#include "rhi/Swapchain.hpp"

#include <vulkan/vulkan.hpp>

namespace mirefell {

// The frame's last 3D step: the scene colour, at the render size, into the swapchain image at the
// window's. At render scale 1 a plain copy (the same pixels); below it a filtered blit.
//
// Reads: the scene colour. Writes: the swapchain image, left as a colour attachment that blending
// reads, for what is drawn over the picture at the window's resolution (the vignette, the HUD).
class ScaleUpPass {
public:
    void record(const vesk::rhi::FrameInfo& frame, vesk::rhi::Image& sceneColor,
                vesk::rhi::Swapchain& swapchain);
};

} // namespace mirefell
