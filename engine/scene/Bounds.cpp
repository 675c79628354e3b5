#include "scene/Bounds.hpp"

#include <algorithm>
#include <cmath>

namespace vesk {

Aabb boundsOf(std::span<const glm::vec3> points) {
    Aabb box;
    if (points.empty()) {
        return box;
    }
    box.min = box.max = points.front();
    for (const glm::vec3& point : points) {
        box.min = glm::min(box.min, point);
        box.max = glm::max(box.max, point);
    }
    return box;
}

Aabb transformBounds(const Aabb& box, const glm::mat4& transform) {
    if (box.isEmpty()) {
        return box;
    }
    // Centre and half extent: the new half extent is |M| times the old one (Arvo).
    const glm::vec3 centre = (box.min + box.max) * 0.5f;
    const glm::vec3 half = (box.max - box.min) * 0.5f;
    const glm::vec3 newCentre = glm::vec3(transform * glm::vec4(centre, 1.0f));
    const glm::mat3 linear(transform);
    glm::vec3 newHalf(0.0f);
    for (int column = 0; column < 3; ++column) {
        newHalf += glm::abs(linear[column]) * half[column];
    }
    return {.min = newCentre - newHalf, .max = newCentre + newHalf};
}

FrustumPlanes frustumPlanes(const glm::mat4& viewProjection) {
    // Rows of the matrix (glm stores columns).
    const glm::mat4 m = glm::transpose(viewProjection);
    const glm::vec4 x = m[0];
    const glm::vec4 y = m[1];
    const glm::vec4 z = m[2];
    const glm::vec4 w = m[3];
    // Clip space inside: -w <= x <= w, -w <= y <= w, 0 <= z <= w.
    return {w + x, w - x, w + y, w - y, z, w - z};
}

bool intersectsFrustum(const Aabb& box, const FrustumPlanes& planes) {
    if (box.isEmpty()) {
        return false;
    }
    for (const glm::vec4& plane : planes) {
        // The corner furthest along the plane's normal: if even it is outside, the whole box is.
        const glm::vec3 corner{plane.x >= 0.0f ? box.max.x : box.min.x,
                               plane.y >= 0.0f ? box.max.y : box.min.y,
                               plane.z >= 0.0f ? box.max.z : box.min.z};
        if (glm::dot(glm::vec3(plane), corner) + plane.w < 0.0f) {
            return false;
        }
    }
    return true;
}

bool intersectsSphere(const Aabb& box, const glm::vec3& centre, float radius) {
    if (box.isEmpty()) {
        return false;
    }
    const glm::vec3 closest = glm::clamp(centre, box.min, box.max);
    const glm::vec3 offset = closest - centre;
    return glm::dot(offset, offset) <= radius * radius;
}

} // namespace vesk
