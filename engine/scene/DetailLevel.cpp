#include "scene/DetailLevel.hpp"

#include <algorithm>
#include <cmath>

namespace vesk {

float pixelsPerUnit(const glm::mat4& projection, std::uint32_t targetHeight) {
    // The projection's vertical scale is 1 / tan(half the field of view), negative when it flips Y for
    // Vulkan; half the target's height spans that many units at unit distance.
    return std::abs(projection[1][1]) * static_cast<float>(targetHeight) * 0.5f;
}

float referencePixelsPerUnit() {
    const float halfAngle = glm::radians(kReferenceFieldOfViewDegrees) * 0.5f;
    return kReferenceViewHeight * 0.5f / std::tan(halfAngle);
}

float referenceDistance(float distance, float viewPixelsPerUnit) {
    if (viewPixelsPerUnit <= 0.0f) {
        return distance;
    }
    return distance * referencePixelsPerUnit() / viewPixelsPerUnit;
}

float distanceToBox(const glm::vec3& point, const Aabb& box) {
    if (box.isEmpty()) {
        return 0.0f;
    }
    return glm::length(point - glm::clamp(point, box.min, box.max));
}

std::size_t chooseDetailLevel(std::span<const float> switchDistances, float distance,
                              float viewPixelsPerUnit) {
    const float reference = referenceDistance(distance, viewPixelsPerUnit);
    // upper_bound: a thing exactly at a switch distance already draws the coarser mesh.
    return static_cast<std::size_t>(
        std::upper_bound(switchDistances.begin(), switchDistances.end(), reference) -
        switchDistances.begin());
}

const Geometry* distantMeshAt(const DistantMeshes& meshes, float distance, float viewPixelsPerUnit) {
    const std::size_t level = chooseDetailLevel(meshes.switchDistances, distance, viewPixelsPerUnit);
    if (level == 0 || level > meshes.meshes.size()) {
        return nullptr;
    }
    return meshes.meshes[level - 1].get();
}

} // namespace vesk
