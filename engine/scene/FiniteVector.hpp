#pragma once

#include <glm/glm.hpp>

#include <cmath>

namespace vesk {

// True when no component is infinite or NaN: the guard in front of anything that would spread a bad
// number (mesh tangents, physics shapes and moves).
inline bool isFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace vesk
