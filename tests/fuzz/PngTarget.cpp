#include "FuzzTargets.hpp"

#include "rhi/TextureData.hpp"

namespace fuzz {

void png(Input data) {
    const auto texture = vesk::rhi::decodeTexture(data, 4);
    if (!texture) {
        return;
    }
    require(texture->width > 0 && texture->height > 0, "a decoded texture has texels");
    require(texture->channels >= 1 && texture->channels <= 4, "the file has 1 to 4 channels");
    // The upload copies width x height x 4 bytes; touching the last one lets AddressSanitizer check
    // that the decoder really handed over that much.
    const std::size_t size =
        static_cast<std::size_t>(texture->width) * static_cast<std::size_t>(texture->height) * 4;
    volatile std::uint8_t last = texture->pixels.get()[size - 1];
    (void)last;
}

} // namespace fuzz
