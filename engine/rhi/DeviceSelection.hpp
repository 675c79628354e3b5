#pragma once

#include <vulkan/vulkan.hpp>

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::rhi {

// What the GPU choice needs to know about one physical device.
struct GpuCandidate {
    std::uint64_t handle = 0; // the device handle's value; ties are broken in handle order
    std::string name;
    vk::PhysicalDeviceType type = vk::PhysicalDeviceType::eOther;
    std::int32_t extensionScore = 0; // from Extensions::score
};

// 1000000 for a discrete GPU, 10000 for an integrated one, 0 otherwise.
std::int32_t deviceTypeScore(vk::PhysicalDeviceType type);

// "{name}[Type={type}, Score={score}]", as listed when no device is suitable.
std::string candidateText(const GpuCandidate& candidate, std::int32_t score);

// Index of the best-scoring candidate (extension score + type score), or, when no score is
// above 0, the candidate list joined with ", ". Equal best scores go to the lower handle.
std::expected<std::size_t, std::string> chooseGpu(const std::vector<GpuCandidate>& candidates);

// The graphics family with the fewest of the low 12 capability bits (the most specialised);
// the lower index wins a tie. Empty when no family can do graphics.
std::optional<std::uint32_t> chooseGraphicsQueueFamily(const std::vector<vk::QueueFlags>& families);

// The GPU name for log lines, coloured by vendor (AMD red, Apple antique white, NVIDIA green-yellow,
// Intel cornflower blue; other vendors plain).
std::string deviceLabel(std::string_view name, std::uint32_t vendorId);

} // namespace vesk::rhi
