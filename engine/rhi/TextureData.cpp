#include "rhi/TextureData.hpp"

#include "app/Fatal.hpp"

#include <stb_image.h>

namespace vesk::rhi {

TextureData loadTextureFile(const std::filesystem::path& path, int channels) {
    if (!std::filesystem::exists(path)) {
        fatal("The specified file {} does not exist.", path.string());
    }
    TextureData texture;
    stbi_uc* pixels =
        stbi_load(path.string().c_str(), &texture.width, &texture.height, &texture.channels, channels);
    if (pixels == nullptr) {
        fatal("Failed to load texture file: {}", path.string());
    }
    texture.pixels = {pixels, stbi_image_free};
    texture.name = path.stem().string();
    return texture;
}

} // namespace vesk::rhi
