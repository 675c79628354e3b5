/*
 * Picks a GPU and a queue family from plain values, and colours device names by vendor. chooseGpu
 * adds each candidate's extension score to a score for its device type and takes the highest
 * positive total; if there is none, the error lists all candidates with type and score.
 */
#include "rhi/DeviceSelection.hpp"

#include <fmt/color.h>
#include <fmt/format.h>
#include <fmt/ranges.h>

#include <bit>
#include <map>

namespace vesk::rhi {

// Types other than discrete and integrated add nothing, so such a device can be chosen only
// through a positive extension score.
std::int32_t deviceTypeScore(vk::PhysicalDeviceType type) {
    switch (type) {
    case vk::PhysicalDeviceType::eDiscreteGpu:
        return 1000000;
    case vk::PhysicalDeviceType::eIntegratedGpu:
        return 10000;
    default:
        return 0;
    }
}

std::string candidateText(const GpuCandidate& candidate, std::int32_t score) {
    return fmt::format("{}[Type={}, Score={}]", candidate.name, vk::to_string(candidate.type), score);
}

std::expected<std::size_t, std::string> chooseGpu(const std::vector<GpuCandidate>& candidates) {
    // Ordered by handle so that among equal scores the first in handle order wins.
    std::map<std::uint64_t, std::pair<std::int32_t, std::size_t>> scores;
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        std::int32_t score = candidates[i].extensionScore + deviceTypeScore(candidates[i].type);
        scores.emplace(candidates[i].handle, std::pair{score, i});
        listed.push_back(candidateText(candidates[i], score));
    }
    std::optional<std::pair<std::int32_t, std::size_t>> best;
    for (const auto& [handle, entry] : scores) {
        // The strict comparison keeps the earlier handle on a tie. An integrated GPU with an
        // extension score of -10000 totals 0 and is passed over, even as the only candidate.
        if (entry.first > 0 && (!best || entry.first > best->first)) {
            best = entry;
        }
    }
    if (!best) {
        return std::unexpected(fmt::format("{}", fmt::join(listed, ", ")));
    }
    return best->second;
}

std::optional<std::uint32_t> chooseGraphicsQueueFamily(const std::vector<vk::QueueFlags>& families) {
    std::optional<std::uint32_t> chosen;
    int fewestBits = 0;
    for (std::uint32_t i = 0; i < families.size(); ++i) {
        if (!(families[i] & vk::QueueFlagBits::eGraphics)) {
            continue;
        }
        // The graphics family with the fewest capabilities wins: of two with 4 and 3 flags set,
        // the second is taken, and equal counts keep the lower index. Flags above the low 12 bits
        // do not count.
        int bits = std::popcount(static_cast<std::uint32_t>(families[i]) & 0xFFFu);
        if (!chosen || bits < fewestBits) {
            chosen = i;
            fewestBits = bits;
        }
    }
    return chosen;
}

std::string deviceLabel(std::string_view name, std::uint32_t vendorId) {
    std::uint32_t colour = 0;
    switch (vendorId) {
    case 0x1002:
        colour = 0xFF0000;
        break;
    case 0x106B:
        colour = 0xFAEBD7;
        break;
    case 0x10DE:
        colour = 0xADFF2F;
        break;
    case 0x8086:
        colour = 0x6495ED;
        break;
    default:
        return std::string(name);
    }
    return fmt::format("{}", fmt::styled(name, fmt::fg(fmt::rgb(colour))));
}

} // namespace vesk::rhi
