#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <span>
#include <string>
#include <vector>

namespace vesk::rhi {

// The words of a ".spv" cache file, or why they cannot be handed to the driver. A file this program
// wrote holds one whole SPIR-V module; a torn write or a foreign file fails one of the checks (whole
// words, the header, every instruction inside the file, a last instruction that closes a function).
std::expected<std::vector<std::uint32_t>, std::string> parseSpirvCache(std::span<const std::byte> bytes);

} // namespace vesk::rhi
