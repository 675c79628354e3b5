/*
 * Creates GPU images, fills them with texels and tracks the layout, access and stage each one was
 * last brought to. Loading a file goes through `createFromPixels`, which stages the texels, makes
 * the image with the basic `create`, then records the copy and the mip blits in one immediate
 * submit. While a chain is being built its levels are in different states, so those steps use
 * `levelBarrier`, which leaves `mState` alone, and set `mState` once the levels agree again. After
 * that, `transition` and `require` move the whole image and rely on `mState` matching the commands
 * recorded so far.
 */
#include "rhi/Image.hpp"

#include "core/Fatal.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/DebugName.hpp"
#include "rhi/ImageFormat.hpp"
#include "rhi/TextureData.hpp"
#include "rhi/VulkanContext.hpp"
#include "rhi/VulkanResult.hpp"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include <algorithm>

namespace vesk::rhi {

namespace {

// The blit states name the blit stage only, so a barrier between two mip levels waits for blits
// and not for other transfer work.
const ImageState kBlitSource{
    .layout = vk::ImageLayout::eTransferSrcOptimal,
    .access = vk::AccessFlagBits2::eTransferRead,
    .stage = vk::PipelineStageFlagBits2::eBlit,
};
const ImageState kBlitTarget{
    .layout = vk::ImageLayout::eTransferDstOptimal,
    .access = vk::AccessFlagBits2::eTransferWrite,
    .stage = vk::PipelineStageFlagBits2::eBlit,
};
// Same layout and access as `kBlitTarget`, but the buffer copy does not run in the blit stage, so
// this state names the wider transfer stage.
const ImageState kCopyTarget{
    .layout = vk::ImageLayout::eTransferDstOptimal,
    .access = vk::AccessFlagBits2::eTransferWrite,
    .stage = vk::PipelineStageFlagBits2::eTransfer,
};
const ImageState kSampledTexture{
    .layout = vk::ImageLayout::eShaderReadOnlyOptimal,
    .access = vk::AccessFlagBits2::eShaderSampledRead | vk::AccessFlagBits2::eShaderRead,
    .stage = vk::PipelineStageFlagBits2::eAllGraphics,
};
// Includes write access, so `writesTo` is true for it and `transition` returns a barrier even from
// this state to itself.
const ImageState kShaderReadWrite{
    .layout = vk::ImageLayout::eShaderReadOnlyOptimal,
    .access = vk::AccessFlagBits2::eShaderRead | vk::AccessFlagBits2::eShaderWrite,
    .stage = vk::PipelineStageFlagBits2::eAllGraphics,
};

// Extent of a mip level; never 0, so the shorter side of a non-square image stays one texel.
std::int32_t levelSize(std::uint32_t size, std::uint32_t level) {
    // For a 8 x 2 image, level 2 shifts the height to 2 >> 2 = 0, which is raised to 1, giving 2 x
    // 1. Signed because blit offsets are signed.
    return static_cast<std::int32_t>(std::max(size >> level, 1u));
}

// A view over a layered image covers all its layers: six for a cube, every layer for an array
// view (a shadow cube sampled as six plain layers); other views see the first layer.
std::uint32_t viewLayerCount(const ImageCreateInfo& info) {
    const bool cube = info.viewType == vk::ImageViewType::eCube;
    const bool arrayView =
        info.viewType == vk::ImageViewType::e2DArray || info.viewType == vk::ImageViewType::eCubeArray;
    // The result counts layers from layer 0, so `arrayLayers` must be at least six for a cube
    // view.
    return arrayView ? info.arrayLayers : (cube ? 6u : 1u);
}

// Creates the image in memory of its own from the device's allocator.
std::expected<vk::Image, std::string> allocateImage(const ImageCreateInfo& info, std::uint32_t mipLevels,
                                                    VmaAllocation& allocation, VmaAllocationInfo& allocated) {
    const bool cube = info.viewType == vk::ImageViewType::eCube;
    // Both transfer usages are added whatever the caller asks for, because `generateMipmaps` reads
    // and writes the same image with blits. The image starts undefined, which matches a default
    // `ImageState`.
    vk::ImageCreateInfo imageInfo{
        .flags = cube ? vk::ImageCreateFlagBits::eCubeCompatible : vk::ImageCreateFlags{},
        .imageType = vk::ImageType::e2D,
        .format = info.format,
        .extent = vk::Extent3D{info.width, info.height, 1},
        .mipLevels = mipLevels,
        .arrayLayers = info.arrayLayers,
        .samples = info.samples,
        .tiling = vk::ImageTiling::eOptimal,
        .usage = info.usage | vk::ImageUsageFlagBits::eTransferSrc | vk::ImageUsageFlagBits::eTransferDst,
        .sharingMode = vk::SharingMode::eExclusive,
        .initialLayout = vk::ImageLayout::eUndefined,
    };
    VmaAllocationCreateInfo allocationInfo{.usage = VMA_MEMORY_USAGE_AUTO};
    VkImage handle = VK_NULL_HANDLE;
    // The allocator takes the C struct; the reference views `imageInfo` in place, so `imageInfo`
    // must outlive the call.
    const VkImageCreateInfo& rawInfo = imageInfo;
    VkResult result = vmaCreateImage(info.device->getAllocator(), &rawInfo, &allocationInfo, &handle,
                                     &allocation, &allocated);
    if (result != VK_SUCCESS) {
        return std::unexpected(std::string(resultName(result)));
    }
    return vk::Image(handle);
}

} // namespace

std::expected<std::shared_ptr<Image>, std::string> Image::create(const ImageCreateInfo& info) {
    if (!info.device) {
        fatal("Failed to create Buffer: Device is null");
    }
    if (info.width == 0 || info.height == 0) {
        // Vulkan has no empty images; a minimised window or an empty texture must not get this far.
        return std::unexpected(
            fmt::format("Image {} has a zero size ({} x {})", info.name, info.width, info.height));
    }

    // The constructor is private, so `std::make_shared` cannot reach it. Owning the object this
    // early lets the destructor release whatever exists if a later step fails.
    std::shared_ptr<Image> image(new Image());
    image->mFormat = info.format;
    image->mExtent = vk::Extent2D{info.width, info.height};
    image->mAspect = aspectFromFormat(info.format);
    // A mipmapped 1024 x 512 image gets bit_width(1024) = 11 levels, from 1024 x 512 down to 1 x
    // 1.
    image->mMipLevels = mipLevelCount(info.width, info.height, info.mipmapped);
    image->mSamples = info.samples;
    // Shared by the view and by the barriers from `transition`, so both cover the same levels and
    // layers.
    image->mFullRange = vk::ImageSubresourceRange{
        .aspectMask = image->mAspect,
        .baseMipLevel = 0,
        .levelCount = image->mMipLevels,
        .baseArrayLayer = 0,
        .layerCount = viewLayerCount(info),
    };
    image->mBaseLayers = vk::ImageSubresourceLayers{
        .aspectMask = image->mAspect,
        .mipLevel = 0,
        .baseArrayLayer = 0,
        .layerCount = 1,
    };
    image->mName = info.name;
    // Must be set before the allocation, since the destructor reaches the allocator and the device
    // through it. The shared pointer also keeps the device alive as long as the image.
    image->mDevice = info.device;

    auto handle = allocateImage(info, image->mMipLevels, image->mAllocation, image->mAllocationInfo);
    // Returning here destroys the half-made `image`; its view is still null, so the destructor has
    // no view to destroy.
    if (!handle) {
        return std::unexpected(handle.error());
    }
    image->mHandle = *handle;
    setDebugName(*image->mDevice, image->mHandle, image->mName);

    image->mView = image->mDevice->getHandle().createImageView(vk::ImageViewCreateInfo{
        .image = image->mHandle,
        .viewType = info.viewType,
        .format = info.format,
        .components = {},
        .subresourceRange = image->mFullRange,
    });
    setDebugName(*image->mDevice, image->mView, fmt::format("{}-View", info.name));
    return image;
}

std::shared_ptr<Image> Image::create(std::string_view path, std::string_view label, vk::Format format,
                                     VulkanContext& context) {
    TextureData texture = loadTextureFile(path, 4);
    auto width = static_cast<std::uint32_t>(texture.width);
    auto height = static_cast<std::uint32_t>(texture.height);
    // The span only borrows the texels, so `texture` has to live until the upload returns. The
    // size counts four bytes per texel, so `format` must be a four-byte format. Widening `width`
    // first keeps the product out of 32-bit arithmetic.
    const std::span<const std::byte> pixels(reinterpret_cast<const std::byte*>(texture.pixels.get()),
                                            std::size_t{width} * height * 4);
    auto image = createFromPixels(context, pixels, width, height, format,
                                  fmt::format("Texture[{}]", texture.name), true);
    if (!image) {
        fatal("Failed to create texture {} ({}): {}", path, label, errorText(image.error()));
    }
    spdlog::debug("Loaded texture: {} [HostImageCopy={}]", path, errorText("No"));
    return *image;
}

std::expected<std::shared_ptr<Image>, std::string>
Image::createFromPixels(VulkanContext& context, std::span<const std::byte> pixels, std::uint32_t width,
                        std::uint32_t height, vk::Format format, std::string_view name, bool mipmapped) {
    if (pixels.empty()) {
        return std::unexpected(fmt::format("{} has no texels to upload", name));
    }
    // The staging buffer is released when this function returns, so the submitted copy must have
    // finished by then.
    auto staging =
        Buffer::create({.size = pixels.size(), .hostVisible = true, .device = context.getDevice()});
    if (!staging) {
        return std::unexpected(fmt::format("Failed to stage {}: {}", name, staging.error()));
    }
    (*staging)->setData(pixels.data(), pixels.size(), 0);

    auto image = create(ImageCreateInfo{
        .width = width,
        .height = height,
        .usage = vk::ImageUsageFlagBits::eTransferDst | vk::ImageUsageFlagBits::eSampled,
        .format = format,
        .arrayLayers = 1,
        .mipmapped = mipmapped,
        .samples = vk::SampleCountFlagBits::e1,
        .name = name,
        .device = context.getDevice(),
        .viewType = vk::ImageViewType::e2D,
    });
    if (!image) {
        return std::unexpected(fmt::format("Failed to create {}: {}", name, image.error()));
    }

    // The order is fixed: level 0 becomes a copy target, receives the texels, and only then feeds
    // the mip chain or goes straight to the sampled state. The lambda captures locals by
    // reference, so it must run before this function returns.
    context.immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
        (*image)->levelBarrier(commandBuffer, 0, 1, ImageState{}, kCopyTarget);
        // A row length and image height of 0 tell Vulkan that the rows are tightly packed, as the
        // caller's texels are. Only level 0 is written; further levels come from blits.
        vk::BufferImageCopy2 region{
            .bufferOffset = 0,
            .bufferRowLength = 0,
            .bufferImageHeight = 0,
            .imageSubresource = (*image)->mBaseLayers,
            .imageOffset = vk::Offset3D{0, 0, 0},
            .imageExtent = vk::Extent3D{width, height, 1},
        };
        commandBuffer.copyBufferToImage2(vk::CopyBufferToImageInfo2{
            .srcBuffer = (*staging)->getHandle(),
            .dstImage = (*image)->mHandle,
            .dstImageLayout = vk::ImageLayout::eTransferDstOptimal,
            .regionCount = 1,
            .pRegions = &region,
        });
        // Both branches end with every level in `kSampledTexture` and `mState` saying so.
        // `generateMipmaps` updates `mState` itself, while the single-level path has to do it by
        // hand.
        if (mipmapped) {
            (*image)->generateMipmaps(commandBuffer, kCopyTarget, kSampledTexture);
        } else {
            (*image)->levelBarrier(commandBuffer, 0, 1, kCopyTarget, kSampledTexture);
            (*image)->mState = kSampledTexture;
        }
    });
    return *image;
}

// The view goes before the image it refers to. Each handle is tested because a failed `create` can
// destroy an object that has no view or no allocation.
Image::~Image() {
    if (mView) {
        mDevice->getHandle().destroyImageView(mView);
    }
    if (mAllocation != nullptr) {
        vmaDestroyImage(mDevice->getAllocator(), mHandle, mAllocation);
    }
}

// Covers layer 0 only and does not update `mState`; a caller that changes levels this way must set
// `mState` to the state they all end in.
void Image::levelBarrier(vk::CommandBuffer commandBuffer, std::uint32_t level, std::uint32_t count,
                         const ImageState& from, const ImageState& to) const {
    vk::ImageSubresourceRange range{
        .aspectMask = mAspect,
        .baseMipLevel = level,
        .levelCount = count,
        .baseArrayLayer = 0,
        .layerCount = 1,
    };
    auto barrier = imageBarrier(mHandle, from, to, range);
    commandBuffer.pipelineBarrier2(
        vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &barrier});
}

void Image::generateMipmaps(vk::CommandBuffer commandBuffer, std::optional<ImageState> current,
                            std::optional<ImageState> final) {
    // Only level 0 holds texels to keep. Passing no `current` starts from the undefined layout,
    // which allows the driver to drop them.
    levelBarrier(commandBuffer, 0, 1, current.value_or(ImageState{}), kBlitSource);

    // Each level is blitted from the one above it. An 8 x 4 image has four levels, so the loop
    // runs for 1 to 3 and writes 4 x 2, 2 x 1 and 1 x 1. With a single level it does not run, and
    // the last barrier still moves level 0.
    for (std::uint32_t level = 1; level < mMipLevels; ++level) {
        // The blit overwrites the whole level, so its old contents can be discarded by starting
        // from the undefined state.
        levelBarrier(commandBuffer, level, 1, ImageState{}, kBlitTarget);

        vk::ImageBlit2 blit{
            .srcSubresource = {.aspectMask = mAspect,
                               .mipLevel = level - 1,
                               .baseArrayLayer = 0,
                               .layerCount = 1},
            .srcOffsets =
                std::array{vk::Offset3D{0, 0, 0}, vk::Offset3D{levelSize(mExtent.width, level - 1),
                                                               levelSize(mExtent.height, level - 1), 1}},
            .dstSubresource = {.aspectMask = mAspect,
                               .mipLevel = level,
                               .baseArrayLayer = 0,
                               .layerCount = 1},
            .dstOffsets =
                std::array{vk::Offset3D{0, 0, 0}, vk::Offset3D{levelSize(mExtent.width, level),
                                                               levelSize(mExtent.height, level), 1}},
        };
        // Source and destination are the same image, which is valid because they are different
        // levels, each in its own layout. Nearest filtering takes single texels without averaging
        // them, and is the filter Vulkan also accepts for depth and stencil formats.
        commandBuffer.blitImage2(vk::BlitImageInfo2{
            .srcImage = mHandle,
            .srcImageLayout = vk::ImageLayout::eTransferSrcOptimal,
            .dstImage = mHandle,
            .dstImageLayout = vk::ImageLayout::eTransferDstOptimal,
            .regionCount = 1,
            .pRegions = &blit,
            .filter = vk::Filter::eNearest,
        });

        // Makes the finished level readable as the source of the next blit. It also leaves every
        // level, the last included, in `kBlitSource`, which the single barrier after the loop
        // depends on.
        levelBarrier(commandBuffer, level, 1, kBlitTarget, kBlitSource);
    }

    mState = final.value_or(kShaderReadWrite);
    levelBarrier(commandBuffer, 0, mMipLevels, kBlitSource, mState);
}

std::optional<vk::ImageMemoryBarrier2> Image::transition(const ImageState& wanted, ImageContents contents) {
    ImageState from = mState;
    // Only the layout is replaced when discarding. The old stage and access stay in the barrier,
    // so it still waits for earlier work on the image. Otherwise the barrier is skipped for an
    // identical read-only state; as both accesses are equal there, testing `wanted` covers both
    // sides.
    if (contents == ImageContents::Discard) {
        from.layout = vk::ImageLayout::eUndefined;
    } else if (from.layout == wanted.layout && from.access == wanted.access && from.stage == wanted.stage &&
               !writesTo(wanted.access)) {
        return std::nullopt;
    }
    // The tracked state changes before anything is recorded, so the caller must record each
    // returned barrier, in the order of the calls. Dropping one would make the next barrier start
    // from a layout the image is not in.
    mState = wanted;
    return imageBarrier(mHandle, from, wanted, mFullRange);
}

void Image::require(vk::CommandBuffer commandBuffer, const ImageState& wanted, ImageContents contents) {
    // Records nothing when no barrier is needed. The barrier lives in the optional, which stays in
    // scope for the whole call that reads it.
    if (const auto barrier = transition(wanted, contents)) {
        commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &*barrier});
    }
}

} // namespace vesk::rhi
