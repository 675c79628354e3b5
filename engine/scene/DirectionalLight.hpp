#pragma once

#include <glm/glm.hpp>

#include <cstddef>

namespace vesk {

// Binding 1 of the scene descriptor. A zero colour switches the light off.
struct DirectionalLight {
    glm::vec4 color{0.0f};
    glm::vec4 direction{0.0f, -1.0f, 0.0f, 1.0f};
};

static_assert(sizeof(DirectionalLight) == 32);
static_assert(offsetof(DirectionalLight, color) == 0);
static_assert(offsetof(DirectionalLight, direction) == 16);

} // namespace vesk
