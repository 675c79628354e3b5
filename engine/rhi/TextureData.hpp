#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace vesk::rhi {

// Decoded pixels of a texture file: 8-bit channels, rows top to bottom, tightly packed.
struct TextureData {
    std::unique_ptr<std::uint8_t, void (*)(void*)> pixels{nullptr, nullptr};
    int width = 0;
    int height = 0;
    int channels = 0; // the file's own channel count, not the one asked for
    std::string name; // file name without directory and last extension
};

// Decodes the bytes of a PNG file with `channels` channels per texel; anything else is refused. The
// error names the decoder's reason. The name of the result is left empty.
std::expected<TextureData, std::string> decodeTexture(std::span<const std::uint8_t> bytes, int channels);

// Reads and decodes a texture file like decodeTexture, naming the result after the file's stem; the
// error says why it could not (for callers off the main thread, which must not end the process).
std::expected<TextureData, std::string> readTextureFile(const std::filesystem::path& path, int channels);

// Decodes a texture file with `channels` channels per texel. A missing or undecodable file ends
// the process.
TextureData loadTextureFile(const std::filesystem::path& path, int channels);

} // namespace vesk::rhi
