#pragma once

#include "rhi/Device.hpp"
#include "rhi/ImageState.hpp"

#include <vk_mem_alloc.h>
#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vesk::rhi {

class VulkanContext;

struct ImageCreateInfo {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    vk::ImageUsageFlags usage; // transfer source and destination are always added
    vk::Format format = vk::Format::eUndefined;
    std::uint32_t arrayLayers = 1; // 6 for a cube
    bool mipmapped = false;        // full mip chain, else one level
    vk::SampleCountFlagBits samples = vk::SampleCountFlagBits::e1;
    std::string_view name; // the view is named "{name}-View"
    std::shared_ptr<Device> device;
    vk::ImageViewType viewType = vk::ImageViewType::e2D;
};

// A 2D (or cube-compatible) image with its memory and one view over all mip levels.
class Image {
public:
    // The image starts in the undefined layout.
    static std::expected<std::shared_ptr<Image>, std::string> create(const ImageCreateInfo& info);
    // Loads a texture file as RGBA, uploads it through a staging buffer and builds the mip chain;
    // the image is shader-read-only when this returns. Failures end the process.
    static std::shared_ptr<Image> create(std::string_view path, std::string_view label, vk::Format format,
                                         VulkanContext& context);
    // Uploads tightly packed texels (`width` x `height` of `format`) through a staging buffer, builds
    // the mip chain when `mipmapped`, and leaves every level shader-read-only.
    static std::expected<std::shared_ptr<Image>, std::string>
    createFromPixels(VulkanContext& context, std::span<const std::byte> pixels, std::uint32_t width,
                     std::uint32_t height, vk::Format format, std::string_view name, bool mipmapped);

    // Destroys view, image and memory; owners release images only once no recorded command uses them.
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Records the mip chain from level 0 (now in `current`, undefined when absent) by blits, then
    // moves every level to `final` (shader-read-only for shader reads and writes when absent), which
    // becomes the image's tracked state.
    void generateMipmaps(vk::CommandBuffer commandBuffer, std::optional<ImageState> current,
                         std::optional<ImageState> final);

    // The state the whole image was last brought to through this object: undefined at creation, and
    // whatever `transition`, `require` or an upload left it in since.
    const ImageState& getState() const { return mState; }
    // The barrier over every level and layer from the tracked state to `wanted`, which becomes the
    // tracked state; none when the image is already there and neither state writes (a read after a
    // read needs no barrier). `Contents::Discard` lets the old texels go (the barrier starts from the
    // undefined layout), for targets that are cleared or overwritten whole. The caller records the
    // barrier, so a pass can batch several.
    std::optional<vk::ImageMemoryBarrier2> transition(const ImageState& wanted,
                                                      ImageContents contents = ImageContents::Keep);
    // Records that barrier at once: the image is in `wanted` for the commands recorded after it.
    void require(vk::CommandBuffer commandBuffer, const ImageState& wanted,
                 ImageContents contents = ImageContents::Keep);

    vk::Image getHandle() const { return mHandle; }
    vk::ImageView getView() const { return mView; }
    vk::Format getFormat() const { return mFormat; }
    vk::Extent2D getExtent() const { return mExtent; }
    vk::ImageAspectFlags getAspect() const { return mAspect; }
    std::uint32_t getMipLevels() const { return mMipLevels; }
    vk::SampleCountFlagBits getSamples() const { return mSamples; }
    // All mip levels and layers the view covers.
    const vk::ImageSubresourceRange& getFullRange() const { return mFullRange; }
    // Mip level 0, layer 0: the target of copies.
    const vk::ImageSubresourceLayers& getBaseLayers() const { return mBaseLayers; }
    const std::string& getName() const { return mName; }

private:
    Image() = default;
    void levelBarrier(vk::CommandBuffer commandBuffer, std::uint32_t level, std::uint32_t count,
                      const ImageState& from, const ImageState& to) const;

    vk::Format mFormat = vk::Format::eUndefined;
    vk::Extent2D mExtent;
    vk::ImageAspectFlags mAspect;
    std::uint32_t mMipLevels = 1;
    vk::SampleCountFlagBits mSamples = vk::SampleCountFlagBits::e1;
    vk::ImageSubresourceRange mFullRange;
    vk::ImageSubresourceLayers mBaseLayers;
    std::string mName;
    vk::Image mHandle;
    vk::ImageView mView;
    VmaAllocation mAllocation = nullptr;
    VmaAllocationInfo mAllocationInfo{};
    std::shared_ptr<Device> mDevice;
    ImageState mState;
};

} // namespace vesk::rhi
