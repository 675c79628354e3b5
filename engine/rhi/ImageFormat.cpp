#include "rhi/ImageFormat.hpp"

#include <vulkan/vulkan_format_traits.hpp>

#include <algorithm>
#include <cmath>

namespace vesk::rhi {

vk::ImageAspectFlags aspectFromFormat(vk::Format format) {
    using F = vk::Format;
    using A = vk::ImageAspectFlagBits;
    switch (format) {
    case F::eD16Unorm:
    case F::eX8D24UnormPack32:
    case F::eD32Sfloat:
        return A::eDepth;
    case F::eS8Uint:
        return A::eStencil;
    case F::eD16UnormS8Uint:
    case F::eD24UnormS8Uint:
    case F::eD32SfloatS8Uint:
        return A::eDepth | A::eStencil;
    default:
        // The bindings' format table knows a block size for every format they list.
        return vk::blockSize(format) != 0 ? vk::ImageAspectFlags(A::eColor) : vk::ImageAspectFlags{};
    }
}

std::uint32_t mipLevelCount(std::uint32_t width, std::uint32_t height, bool mipmapped) {
    if (!mipmapped) {
        return 1;
    }
    double largest = std::max(width, height);
    return static_cast<std::uint32_t>(std::floor(std::log2(largest))) + 1;
}

} // namespace vesk::rhi
