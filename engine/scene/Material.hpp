#pragma once

#include "scene/ProceduralTextures.hpp"

#include <vulkan/vulkan.hpp>

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

namespace rhi {
class Descriptor;
class Image;
class VulkanContext;
} // namespace rhi

enum class TextureImageType : std::uint8_t { Diffuse = 0, Normal = 1 };

// What a mesh is drawn with: a colour and four lighting parameters for the push constants, and one
// descriptor set (set 0 of the object pipelines) with a base-colour and a normal texture.
//
// Textures load lazily and are shared through a process-wide cache keyed by path (or by "stone",
// "wood", "metal" for the generated ones); materials without a texture get 1 x 1 defaults.
class Material {
public:
    Material(glm::vec3 colour, glm::vec4 parameters, std::string_view diffusePath,
             std::string_view normalPath, std::shared_ptr<rhi::VulkanContext> context);

    // (r, g, b, 1).
    glm::vec4 getColor() const { return glm::vec4(mColour, 1.0f); }
    // Ambient, diffuse and specular strength, shininess.
    glm::vec4 getParams() const { return mParameters; }
    const std::shared_ptr<rhi::Descriptor>& getDescriptor() const { return mDescriptor; }
    const std::shared_ptr<rhi::Image>& getDiffuseTexture() const { return mDiffuseTexture; }
    const std::shared_ptr<rhi::Image>& getNormalTexture() const { return mNormalTexture; }
    const std::string& getDiffusePath() const { return mDiffusePath; }
    const std::string& getNormalPath() const { return mNormalPath; }
    // The diffuse texture has cut-out texels (alpha below one half): leaves, grates.
    bool isCutout() const { return mCutout; }
    // Whether any RGBA8 texel's alpha lies below one half.
    static bool hasCutoutTexels(std::span<const std::uint8_t> rgba);

    // Makes sure both textures exist (a diffuse path naming "stone", "wood" or "metal" gets that
    // procedural texture instead of a file) and builds a fresh descriptor set.
    void loadTextures();
    // Uses (generating it once per process) the procedural texture as the diffuse texture, unless the
    // material already has one, then completes like loadTextures.
    void loadProceduralTexture(ProceduralTexture kind);
    // Starts generating those procedural textures and decoding those files on a worker thread, so that
    // the loads that later ask for them (by the same path string) take finished pixels. Call it early
    // at start-up; a file that cannot be read is loaded, and reported, as if it had not been named.
    static void prefetchTextures(std::vector<ProceduralTexture> kinds,
                                 std::vector<std::filesystem::path> files);
    // Creates the process-wide 1 x 1 default of that type, once.
    static void ensureDefaultTexture(const std::shared_ptr<rhi::VulkanContext>& context,
                                     TextureImageType type);
    // Decodes and uploads the file named for that type (fatal if missing or undecodable) and caches it.
    std::shared_ptr<rhi::Image> loadTextureImage(TextureImageType type);
    // Uploads RGBA8 texels as a mipmapped sRGB texture named "Texture[<name>]"; not cached.
    std::shared_ptr<rhi::Image> textureToImage(const std::vector<std::uint8_t>& pixels, std::uint32_t width,
                                               std::uint32_t height, std::string_view name);
    // (Re)creates the material's set: binding 0 the diffuse, binding 1 the normal texture.
    void createDescriptor();

    // The two combined-image-sampler bindings of the material set (fragment stage), for pipelines that
    // build the matching layout themselves.
    static std::array<vk::DescriptorSetLayoutBinding, 2> descriptorBindings();
    // The cached texture under a path or procedural name, if any.
    static std::shared_ptr<rhi::Image> cachedTexture(std::string_view key);
    // The default texture of a type, once ensured.
    static std::shared_ptr<rhi::Image> defaultTexture(TextureImageType type);
    // Drops the process-wide cache and defaults and destroys the shared sampler. Optional: call it
    // before the device goes away for a clean teardown; otherwise they simply live to process exit.
    static void releaseSharedResources();

private:
    void completeTextures();

    std::shared_ptr<rhi::VulkanContext> mContext;
    glm::vec3 mColour;
    glm::vec4 mParameters;
    std::string mDiffusePath;
    std::shared_ptr<rhi::Image> mDiffuseTexture;
    std::shared_ptr<rhi::Descriptor> mDescriptor;
    std::string mNormalPath;
    std::shared_ptr<rhi::Image> mNormalTexture;
    bool mCutout = false;
};

} // namespace vesk
