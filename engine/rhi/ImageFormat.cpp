#include "rhi/ImageFormat.hpp"

#include <algorithm>
#include <array>
#include <bit>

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
    case F::eUndefined:
        return {};
    default:
        // Values the bindings do not know print as "invalid ( 0x... )". They must be told apart before
        // any format-trait lookup, which asserts on them in a debug build.
        return vk::to_string(format).starts_with("invalid") ? vk::ImageAspectFlags{}
                                                            : vk::ImageAspectFlags(A::eColor);
    }
}

std::uint32_t mipLevelCount(std::uint32_t width, std::uint32_t height, bool mipmapped) {
    if (!mipmapped) {
        return 1;
    }
    // bit_width is floor(log2(n)) + 1 without the floating point, and 0 rather than log2(0) for an
    // empty image, which still has its one level.
    return static_cast<std::uint32_t>(std::max(1, std::bit_width(std::max(width, height))));
}

bool isEightBitUnorm(vk::Format format) {
    constexpr std::array kFormats{vk::Format::eB8G8R8A8Unorm, vk::Format::eR8G8B8A8Unorm,
                                  vk::Format::eA8B8G8R8UnormPack32, vk::Format::eB8G8R8Unorm,
                                  vk::Format::eR8G8B8Unorm};
    return std::ranges::find(kFormats, format) != kFormats.end();
}

bool encodesSrgb(vk::Format format) {
    constexpr std::array kFormats{vk::Format::eB8G8R8A8Srgb, vk::Format::eR8G8B8A8Srgb,
                                  vk::Format::eA8B8G8R8SrgbPack32, vk::Format::eB8G8R8Srgb,
                                  vk::Format::eR8G8B8Srgb};
    return std::ranges::find(kFormats, format) != kFormats.end();
}

} // namespace vesk::rhi
