#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <type_traits>

namespace vesk {

// The one mesh vertex format; the mesh vertex input layout of the pipelines (locations 0 to 3,
// stride 48) describes exactly these bytes, so its layout is pinned below.
struct Vertex {
    glm::vec3 position{0.0f};
    // As the source provides it; not renormalised.
    glm::vec3 normal{0.0f};
    // Used unchanged from the source, no v flip.
    glm::vec2 texCoord{0.0f};
    // xyz: unit tangent, w: handedness (+1 or -1).
    glm::vec4 tangent{0.0f};
};

static_assert(std::is_standard_layout_v<Vertex>);
static_assert(sizeof(Vertex) == 48);
static_assert(offsetof(Vertex, position) == 0);
static_assert(offsetof(Vertex, normal) == 12);
static_assert(offsetof(Vertex, texCoord) == 24);
static_assert(offsetof(Vertex, tangent) == 32);

} // namespace vesk
