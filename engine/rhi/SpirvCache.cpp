#include "rhi/SpirvCache.hpp"

#include <cstring>

namespace vesk::rhi {

namespace {

constexpr std::uint32_t kMagic = 0x07230203;
constexpr std::size_t kHeaderWords = 5;
constexpr std::uint32_t kOpFunctionEnd = 56;

} // namespace

std::expected<std::vector<std::uint32_t>, std::string> parseSpirvCache(std::span<const std::byte> bytes) {
    if (bytes.size() % sizeof(std::uint32_t) != 0) {
        return std::unexpected("not a whole number of 32-bit words");
    }
    std::vector<std::uint32_t> words(bytes.size() / sizeof(std::uint32_t));
    if (!bytes.empty()) {
        std::memcpy(words.data(), bytes.data(), bytes.size());
    }
    if (words.size() < kHeaderWords) {
        return std::unexpected("shorter than a SPIR-V header");
    }
    // The compiler writes words in the host's byte order, so a swapped magic number is a foreign file.
    if (words[0] != kMagic) {
        return std::unexpected("no SPIR-V magic number");
    }
    const std::uint32_t major = (words[1] >> 16) & 0xFF;
    if (major != 1 || words[3] == 0 || words[4] != 0) {
        return std::unexpected("unknown SPIR-V version, id bound or schema");
    }
    // Each instruction starts with its own length in words: a write that stopped part-way leaves one
    // running past the end, or (cut between instructions) a module whose last function never closes.
    std::uint32_t lastOpcode = 0;
    for (std::size_t at = kHeaderWords; at < words.size();) {
        const std::uint32_t length = words[at] >> 16;
        if (length == 0 || length > words.size() - at) {
            return std::unexpected("an instruction runs past the end of the file");
        }
        lastOpcode = words[at] & 0xFFFF;
        at += length;
    }
    if (lastOpcode != kOpFunctionEnd) {
        return std::unexpected("the module does not end with a whole function");
    }
    return words;
}

} // namespace vesk::rhi
