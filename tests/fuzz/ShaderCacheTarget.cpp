/*
 * Parses arbitrary bytes as a shader cache file and checks that accepted content is complete and
 * begins with a SPIR-V header.
 */
#include "FuzzTargets.hpp"

#include "rhi/SpirvCache.hpp"

namespace fuzz {

void shaderCache(Input data) {
    const auto words = vesk::rhi::parseSpirvCache(std::as_bytes(data));
    if (!words) {
        return;
    }
    require(words->size() * sizeof(std::uint32_t) == data.size(), "every byte of the file is kept");
    require(words->size() >= 5 && (*words)[0] == 0x07230203, "a module starts with the SPIR-V header");
}

} // namespace fuzz
