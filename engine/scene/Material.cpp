#include "scene/Material.hpp"

#include "app/Fatal.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/Image.hpp"
#include "rhi/ImageState.hpp"
#include "rhi/TextureData.hpp"
#include "rhi/VulkanContext.hpp"

#include <map>
#include <random>

namespace vesk {

namespace {

// Process-wide, main thread only. Heap-held and never destroyed by static destruction, which may run
// after the Vulkan loader is gone; releaseSharedResources gives an orderly way out.
struct SharedTextures {
    std::map<std::string, std::shared_ptr<rhi::Image>, std::less<>> cache;
    std::array<std::shared_ptr<rhi::Image>, 2> defaults;
    vk::Sampler sampler;
    std::shared_ptr<rhi::Device> samplerDevice;
    const rhi::Device* owner = nullptr; // the device every cached image belongs to
};

SharedTextures& shared() {
    static auto* textures = new SharedTextures();
    return *textures;
}

// Cached images and the sampler belong to one device. A process that brings up a second device (the GPU
// tests do, one after another) must never be handed the old device's textures, so the cache starts over.
void adoptDevice(const rhi::Device* device) {
    SharedTextures& textures = shared();
    if (textures.owner != device) {
        Material::releaseSharedResources();
        textures.owner = device;
    }
}

constexpr vk::ImageUsageFlags kTextureUsage =
    vk::ImageUsageFlagBits::eTransferDst | vk::ImageUsageFlagBits::eSampled;

vk::Format textureFormat(TextureImageType type) {
    // Base colours are authored in sRGB; normal maps hold vectors and must not be linearised.
    return type == TextureImageType::Diffuse ? vk::Format::eR8G8B8A8Srgb : vk::Format::eR8G8B8A8Unorm;
}

vk::ImageSubresourceRange levelZero() {
    return {.aspectMask = vk::ImageAspectFlagBits::eColor,
            .baseMipLevel = 0,
            .levelCount = 1,
            .baseArrayLayer = 0,
            .layerCount = 1};
}

void recordBarrier(const vk::CommandBuffer& cmd, vk::Image image, const rhi::ImageState& from,
                   const rhi::ImageState& to) {
    const vk::ImageMemoryBarrier2 barrier = rhi::imageBarrier(image, from, to, levelZero());
    cmd.pipelineBarrier2(vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &barrier});
}

void recordCopy(const vk::CommandBuffer& cmd, vk::Buffer staging, const rhi::Image& image,
                std::uint32_t width, std::uint32_t height) {
    const vk::BufferImageCopy region{
        .bufferOffset = 0,
        .bufferRowLength = 0,
        .bufferImageHeight = 0,
        .imageSubresource = {.aspectMask = vk::ImageAspectFlagBits::eColor,
                             .mipLevel = 0,
                             .baseArrayLayer = 0,
                             .layerCount = 1},
        .imageOffset = {0, 0, 0},
        .imageExtent = {width, height, 1},
    };
    cmd.copyBufferToImage(staging, image.getHandle(), vk::ImageLayout::eTransferDstOptimal, region);
}

const rhi::ImageState kUndefined{};
const rhi::ImageState kTransferDestination{.layout = vk::ImageLayout::eTransferDstOptimal,
                                           .access = vk::AccessFlagBits2::eTransferWrite,
                                           .stage = vk::PipelineStageFlagBits2::eTransfer};

// Staging upload of RGBA8 texels into a new mipmapped texture, left shader-readable.
std::shared_ptr<rhi::Image> uploadMipmapped(rhi::VulkanContext& context, const std::uint8_t* pixels,
                                            std::uint32_t width, std::uint32_t height, vk::Format format,
                                            const std::string& name) {
    const auto device = context.getDevice();
    const vk::DeviceSize bytes = vk::DeviceSize{width} * height * 4;
    const auto staging =
        rhi::Buffer::create(
            {.size = bytes, .usage = {}, .hostVisible = true, .name = "Unknown Buffer", .device = device})
            .value();
    staging->setData(pixels, bytes, 0);
    const auto image = rhi::Image::create({.width = width,
                                           .height = height,
                                           .usage = kTextureUsage,
                                           .format = format,
                                           .arrayLayers = 1,
                                           .mipmapped = true,
                                           .samples = vk::SampleCountFlagBits::e1,
                                           .name = name,
                                           .device = device,
                                           .viewType = vk::ImageViewType::e2D})
                           .value();
    context.immediateSubmit([&](const vk::CommandBuffer& cmd) {
        recordBarrier(cmd, image->getHandle(), kUndefined, kTransferDestination);
        recordCopy(cmd, staging->getHandle(), *image, width, height);
        image->generateMipmaps(cmd, kTransferDestination,
                               rhi::ImageState{.layout = vk::ImageLayout::eShaderReadOnlyOptimal,
                                               .access = vk::AccessFlagBits2::eShaderSampledRead |
                                                         vk::AccessFlagBits2::eShaderRead,
                                               .stage = vk::PipelineStageFlagBits2::eAllGraphics});
    });
    return image;
}

} // namespace

Material::Material(glm::vec3 colour, glm::vec4 parameters, std::string_view diffusePath,
                   std::string_view normalPath, std::shared_ptr<rhi::VulkanContext> context)
    : mContext(std::move(context)), mColour(colour), mParameters(parameters), mDiffusePath(diffusePath),
      mNormalPath(normalPath) {}

std::array<vk::DescriptorSetLayoutBinding, 2> Material::descriptorBindings() {
    const auto binding = [](std::uint32_t number) {
        return vk::DescriptorSetLayoutBinding{.binding = number,
                                              .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                                              .descriptorCount = 1,
                                              .stageFlags = vk::ShaderStageFlagBits::eFragment};
    };
    return {binding(0), binding(1)};
}

std::shared_ptr<rhi::Image> Material::cachedTexture(std::string_view key) {
    const auto& cache = shared().cache;
    const auto found = cache.find(key);
    return found == cache.end() ? nullptr : found->second;
}

std::shared_ptr<rhi::Image> Material::defaultTexture(TextureImageType type) {
    return shared().defaults[static_cast<std::size_t>(type)];
}

void Material::releaseSharedResources() {
    SharedTextures& textures = shared();
    textures.cache.clear();
    textures.defaults = {};
    if (textures.sampler) {
        textures.samplerDevice->getHandle().destroySampler(textures.sampler);
    }
    textures.sampler = nullptr;
    textures.samplerDevice.reset();
}

void Material::loadTextures() {
    adoptDevice(mContext->getDevice().get());
    if (!mDiffuseTexture) {
        if (!mDiffusePath.empty()) {
            if (const auto kind = proceduralTextureForPath(mDiffusePath)) {
                loadProceduralTexture(*kind);
                return;
            }
            mDiffuseTexture = cachedTexture(mDiffusePath);
            if (!mDiffuseTexture) {
                mDiffuseTexture = loadTextureImage(TextureImageType::Diffuse);
            }
        } else {
            ensureDefaultTexture(mContext, TextureImageType::Diffuse);
            mDiffuseTexture = defaultTexture(TextureImageType::Diffuse);
        }
    }
    completeTextures();
}

void Material::loadProceduralTexture(ProceduralTexture kind) {
    adoptDevice(mContext->getDevice().get());
    if (!mDiffuseTexture) {
        const std::string name(proceduralTextureName(kind));
        mDiffuseTexture = cachedTexture(name);
        if (!mDiffuseTexture) {
            // Wood planks are meant to differ from run to run.
            const auto pixels = generateProceduralTexture(kind, std::random_device{}());
            mDiffuseTexture = textureToImage(pixels, kProceduralTextureSize, kProceduralTextureSize, name);
            shared().cache.emplace(name, mDiffuseTexture);
        }
    }
    completeTextures();
}

void Material::completeTextures() {
    if (!mNormalTexture) {
        if (!mNormalPath.empty()) {
            mNormalTexture = cachedTexture(mNormalPath);
            if (!mNormalTexture) {
                mNormalTexture = loadTextureImage(TextureImageType::Normal);
            }
        } else {
            ensureDefaultTexture(mContext, TextureImageType::Normal);
            mNormalTexture = defaultTexture(TextureImageType::Normal);
        }
    }
    createDescriptor();
}

void Material::ensureDefaultTexture(const std::shared_ptr<rhi::VulkanContext>& context,
                                    TextureImageType type) {
    adoptDevice(context->getDevice().get());
    auto& slot = shared().defaults[static_cast<std::size_t>(type)];
    if (slot) {
        return;
    }
    // White leaves the material colour unchanged; the normal default has red and green 0 (not the
    // usual 128), which the object shaders expect.
    const std::array<std::uint8_t, 4> texel = type == TextureImageType::Diffuse
                                                  ? std::array<std::uint8_t, 4>{255, 255, 255, 255}
                                                  : std::array<std::uint8_t, 4>{0, 0, 255, 255};
    const auto device = context->getDevice();
    const auto staging =
        rhi::Buffer::create(
            {.size = 4, .usage = {}, .hostVisible = true, .name = "Unknown Buffer", .device = device})
            .value();
    staging->setData(texel.data(), texel.size(), 0);
    auto image = rhi::Image::create({.width = 1,
                                     .height = 1,
                                     .usage = kTextureUsage,
                                     .format = vk::Format::eR8G8B8A8Unorm,
                                     .arrayLayers = 1,
                                     .mipmapped = false,
                                     .samples = vk::SampleCountFlagBits::e1,
                                     .name = "DefaultTexture",
                                     .device = device,
                                     .viewType = vk::ImageViewType::e2D})
                     .value();
    context->immediateSubmit([&](const vk::CommandBuffer& cmd) {
        recordBarrier(cmd, image->getHandle(), kUndefined, kTransferDestination);
        recordCopy(cmd, staging->getHandle(), *image, 1, 1);
        recordBarrier(cmd, image->getHandle(), kTransferDestination,
                      rhi::ImageState{.layout = vk::ImageLayout::eShaderReadOnlyOptimal,
                                      .access = vk::AccessFlagBits2::eShaderSampledRead |
                                                vk::AccessFlagBits2::eShaderRead,
                                      .stage = vk::PipelineStageFlagBits2::eFragmentShader});
    });
    slot = std::move(image);
}

std::shared_ptr<rhi::Image> Material::loadTextureImage(TextureImageType type) {
    const std::string& path = type == TextureImageType::Diffuse ? mDiffusePath : mNormalPath;
    const rhi::TextureData texture = rhi::loadTextureFile(path, 4);
    auto image = uploadMipmapped(*mContext, texture.pixels.get(), static_cast<std::uint32_t>(texture.width),
                                 static_cast<std::uint32_t>(texture.height), textureFormat(type),
                                 fmt::format("Texture[{}]", texture.name));
    spdlog::debug("Loaded texture: {}", texture.name);
    shared().cache.emplace(path, image);
    return image;
}

std::shared_ptr<rhi::Image> Material::textureToImage(const std::vector<std::uint8_t>& pixels,
                                                     std::uint32_t width, std::uint32_t height,
                                                     std::string_view name) {
    if (pixels.size() < std::size_t{width} * height * 4) {
        fatal("Texture {} has {} bytes, fewer than {} x {} RGBA texels", name, pixels.size(), width, height);
    }
    auto image = uploadMipmapped(*mContext, pixels.data(), width, height, vk::Format::eR8G8B8A8Srgb,
                                 fmt::format("Texture[{}]", name));
    spdlog::debug("Generated texture: {}", name);
    return image;
}

void Material::createDescriptor() {
    const auto device = mContext->getDevice();
    SharedTextures& textures = shared();
    if (!textures.sampler) {
        // Only the base level is sampled (maximum LOD 0).
        textures.sampler = device->getHandle().createSampler(vk::SamplerCreateInfo{
            .magFilter = vk::Filter::eLinear,
            .minFilter = vk::Filter::eLinear,
            .mipmapMode = vk::SamplerMipmapMode::eLinear,
            .addressModeU = vk::SamplerAddressMode::eRepeat,
            .addressModeV = vk::SamplerAddressMode::eRepeat,
            .addressModeW = vk::SamplerAddressMode::eRepeat,
            .mipLodBias = 0.0f,
            .anisotropyEnable = vk::False,
            .maxAnisotropy = 1.0f,
            .compareEnable = vk::False,
            .compareOp = vk::CompareOp::eAlways,
            .minLod = 0.0f,
            .maxLod = 0.0f,
            .borderColor = vk::BorderColor::eIntOpaqueBlack,
            .unnormalizedCoordinates = vk::False,
        });
        textures.samplerDevice = device;
    }

    const auto bindings = descriptorBindings();
    mDescriptor = rhi::Descriptor::create({.bindings = {bindings.begin(), bindings.end()},
                                           .setCount = 1,
                                           .name = "TextureDescriptor",
                                           .device = device})
                      .value();

    const vk::DescriptorImageInfo diffuse{.sampler = textures.sampler,
                                          .imageView = mDiffuseTexture->getView(),
                                          .imageLayout = vk::ImageLayout::eShaderReadOnlyOptimal};
    const vk::DescriptorImageInfo normal{.sampler = textures.sampler,
                                         .imageView = mNormalTexture->getView(),
                                         .imageLayout = vk::ImageLayout::eShaderReadOnlyOptimal};
    const vk::DescriptorSet set = mDescriptor->getSet(0);
    const std::array writes = {
        vk::WriteDescriptorSet{.dstSet = set,
                               .dstBinding = 0,
                               .descriptorCount = 1,
                               .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                               .pImageInfo = &diffuse},
        vk::WriteDescriptorSet{.dstSet = set,
                               .dstBinding = 1,
                               .descriptorCount = 1,
                               .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                               .pImageInfo = &normal},
    };
    device->getHandle().updateDescriptorSets(writes, {});
}

} // namespace vesk
