#pragma once

#include <glm/glm.hpp>

#include <array>
#include <span>

namespace vesk {

// Axis-aligned box; an empty box has min above max.
struct Aabb {
    glm::vec3 min{1.0f};
    glm::vec3 max{-1.0f};
    bool isEmpty() const { return min.x > max.x || min.y > max.y || min.z > max.z; }
};

// The six planes (a, b, c, d with a x + b y + c z + d >= 0 inside) of the frustum of a
// projection-times-view matrix with Vulkan's 0..1 depth: left, right, bottom, top, near, far.
using FrustumPlanes = std::array<glm::vec4, 6>;

// Pure geometry behind culling, kept free of the GPU so it can be tested on its own.

// The box around `points`; empty for no points.
Aabb boundsOf(std::span<const glm::vec3> points);
// The box around a box carried through an affine transform (exact for the box's eight corners).
Aabb transformBounds(const Aabb& box, const glm::mat4& transform);
FrustumPlanes frustumPlanes(const glm::mat4& viewProjection);
// False only when the box lies wholly outside one plane; a box that straddles a corner of the
// frustum may count as inside, which costs a draw but never drops a visible object.
bool intersectsFrustum(const Aabb& box, const FrustumPlanes& planes);
// Whether the box comes within `radius` of `centre`.
bool intersectsSphere(const Aabb& box, const glm::vec3& centre, float radius);

} // namespace vesk
