/*
 * Turns PNG bytes into 8-bit pixels through stb_image. Control runs from loadTextureFile through
 * readTextureFile to decodeTexture, which also works alone on bytes already in memory. Failures
 * travel up as error strings until loadTextureFile, which ends the process instead of returning
 * one.
 */
#include "rhi/TextureData.hpp"

#include "core/AssetPath.hpp"
#include "core/Fatal.hpp"

#include <stb_image.h>

#include <algorithm>
#include <array>
#include <climits>
#include <fstream>
#include <iterator>
#include <vector>

namespace vesk::rhi {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace

std::expected<TextureData, std::string> decodeTexture(std::span<const std::uint8_t> bytes, int channels) {
    // Textures are PNG files. stb_image would also take TGA, PSD, HDR and more, and some of those
    // decoders spend minutes on a few dozen bytes that claim a huge image; a PNG's pixels must be in
    // its compressed data.
    if (bytes.size() < kPngSignature.size() ||
        !std::equal(kPngSignature.begin(), kPngSignature.end(), bytes.begin())) {
        return std::unexpected("not a PNG file");
    }
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        return std::unexpected("file too large");
    }
    TextureData texture;
    // With channels = 4, an RGB file reports texture.channels = 3 although its pixels hold four
    // bytes per texel.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &texture.width,
                                            &texture.height, &texture.channels, channels);
    if (pixels == nullptr) {
        const char* reason = stbi_failure_reason();
        return std::unexpected(reason != nullptr ? reason : "unknown image format");
    }
    // The memory comes from stb_image's allocator, so its own free function must release it.
    texture.pixels = {pixels, stbi_image_free};
    return texture;
}

std::expected<TextureData, std::string> readTextureFile(const std::filesystem::path& path, int channels) {
    std::ifstream file(assetPath(path), std::ios::binary);
    if (!file.is_open()) {
        return std::unexpected("cannot open the file");
    }
    // An empty file yields no bytes, which decodeTexture refuses as too short for the signature.
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                          std::istreambuf_iterator<char>()};
    if (file.bad()) {
        return std::unexpected("cannot read the file");
    }
    auto texture = decodeTexture(bytes, channels);
    if (texture) {
        // For example, "props/crate.png" is named "crate".
        texture->name = path.stem().string();
    }
    return texture;
}

TextureData loadTextureFile(const std::filesystem::path& path, int channels) {
    if (!std::filesystem::exists(assetPath(path))) {
        fatal("The specified file {} does not exist.", path.string());
    }
    auto texture = readTextureFile(path, channels);
    if (!texture) {
        fatal("Failed to load texture file: {}", path.string());
    }
    // The unique_ptr makes TextureData move-only, so it has to be moved out of the expected.
    return std::move(*texture);
}

} // namespace vesk::rhi
