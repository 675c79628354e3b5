#include "scene/Material.hpp"

#include "core/Fatal.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/Image.hpp"
#include "rhi/Sampler.hpp"
#include "rhi/TextureData.hpp"
#include "rhi/Unwrap.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/TexturePrefetch.hpp"

#include <map>
#include <random>
#include <set>
#include <span>

namespace vesk {

namespace {

// Process-wide, main thread only. Heap-held and never destroyed by static destruction, which may run
// after the Vulkan loader is gone; releaseSharedResources gives an orderly way out.
struct SharedTextures {
    std::map<std::string, std::shared_ptr<rhi::Image>, std::less<>> cache;
    std::set<std::string, std::less<>> cutouts; // cached diffuse textures with cut-out texels
    std::array<std::shared_ptr<rhi::Image>, 2> defaults;
    vk::Sampler sampler;
    std::shared_ptr<rhi::Device> samplerDevice;
    const rhi::Device* owner = nullptr; // the device every cached image belongs to
};

SharedTextures& shared() {
    static auto* textures = new SharedTextures();
    return *textures;
}

// Main thread only, like the cache. Destroyed at exit, after waiting for its worker; the pixels need
// no device, so a second device keeps them.
TexturePrefetch& prefetched() {
    static TexturePrefetch prefetch;
    return prefetch;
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

vk::Format textureFormat(TextureImageType type) {
    // Base colours are authored in sRGB; normal maps hold vectors and must not be linearised.
    return type == TextureImageType::Diffuse ? vk::Format::eR8G8B8A8Srgb : vk::Format::eR8G8B8A8Unorm;
}

// Uploads RGBA8 texels; a texture that cannot be created ends the program with its error text.
std::shared_ptr<rhi::Image> uploadTexture(rhi::VulkanContext& context, const std::uint8_t* pixels,
                                          std::uint32_t width, std::uint32_t height, vk::Format format,
                                          const std::string& name, bool mipmapped) {
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(pixels),
                                           std::size_t{width} * height * 4);
    return rhi::unwrapOrThrow(
        rhi::Image::createFromPixels(context, bytes, width, height, format, name, mipmapped));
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
    textures.cutouts.clear();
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
            mCutout = shared().cutouts.contains(mDiffusePath);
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
            auto pixels = prefetched().takeProcedural(kind);
            if (!pixels) {
                // Wood planks are meant to differ from run to run.
                pixels = generateProceduralTexture(kind, std::random_device{}());
            }
            mDiffuseTexture = textureToImage(*pixels, kProceduralTextureSize, kProceduralTextureSize, name);
            shared().cache.emplace(name, mDiffuseTexture);
        }
    }
    completeTextures();
}

void Material::prefetchTextures(std::vector<ProceduralTexture> kinds,
                                std::vector<std::filesystem::path> files) {
    prefetched().start(std::move(kinds), std::move(files), std::random_device{}());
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
    auto image =
        uploadTexture(*context, texel.data(), 1, 1, vk::Format::eR8G8B8A8Unorm, "DefaultTexture", false);
    slot = std::move(image);
}

bool Material::hasCutoutTexels(std::span<const std::uint8_t> rgba) {
    for (std::size_t alpha = 3; alpha < rgba.size(); alpha += 4) {
        if (rgba[alpha] < 128) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<rhi::Image> Material::loadTextureImage(TextureImageType type) {
    const std::string& path = type == TextureImageType::Diffuse ? mDiffusePath : mNormalPath;
    auto prefetchedTexture = prefetched().takeFile(path);
    const rhi::TextureData texture =
        prefetchedTexture ? std::move(*prefetchedTexture) : rhi::loadTextureFile(path, 4);
    auto image = uploadTexture(*mContext, texture.pixels.get(), static_cast<std::uint32_t>(texture.width),
                               static_cast<std::uint32_t>(texture.height), textureFormat(type),
                               fmt::format("Texture[{}]", texture.name), true);
    spdlog::debug("Loaded texture: {}", texture.name);
    shared().cache.emplace(path, image);
    const std::size_t bytes =
        static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4;
    if (type == TextureImageType::Diffuse && hasCutoutTexels({texture.pixels.get(), bytes})) {
        shared().cutouts.insert(path);
    }
    return image;
}

std::shared_ptr<rhi::Image> Material::textureToImage(const std::vector<std::uint8_t>& pixels,
                                                     std::uint32_t width, std::uint32_t height,
                                                     std::string_view name) {
    if (pixels.size() < std::size_t{width} * height * 4) {
        fatal("Texture {} has {} bytes, fewer than {} x {} RGBA texels", name, pixels.size(), width, height);
    }
    auto image = uploadTexture(*mContext, pixels.data(), width, height, vk::Format::eR8G8B8A8Srgb,
                               fmt::format("Texture[{}]", name), true);
    spdlog::debug("Generated texture: {}", name);
    return image;
}

void Material::createDescriptor() {
    const auto device = mContext->getDevice();
    SharedTextures& textures = shared();
    if (!textures.sampler) {
        // The whole mip chain, so distant surfaces read small levels without the shimmer of a
        // minified base level. Within the nearest level rather than trilinear: blending two levels
        // doubles the texel reads of every tri-planar lookup, and on the software device the
        // G-buffer pass measured a third slower with it. Minified, the chosen level's texels are
        // already about a pixel each, so the nearest one is read (a tenth of the G-buffer pass at
        // 1280 x 720); magnified surfaces close by keep bilinear filtering.
        textures.sampler =
            rhi::createSampler(device->getHandle(), {.minFilter = vk::Filter::eNearest,
                                                     .mipmapMode = vk::SamplerMipmapMode::eNearest,
                                                     .maxLod = vk::LodClampNone,
                                                     .borderColor = vk::BorderColor::eIntOpaqueBlack});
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
