#pragma once

#include <glm/glm.hpp>

#include <cstddef>

namespace vesk {

// Binding 2 of the scene descriptor: the torch light that also casts the cube shadow.
struct PointLight {
    glm::vec4 color{0.0f};
    glm::vec4 position{0.0f, 0.0f, 0.0f, 1.0f};
    float constant = 1.0f;
    float linear = 0.0f;
    float quadratic = 0.0f;
    float padding = 0.0f;
};

static_assert(sizeof(PointLight) == 48);
static_assert(offsetof(PointLight, color) == 0);
static_assert(offsetof(PointLight, position) == 16);
static_assert(offsetof(PointLight, constant) == 32);
static_assert(offsetof(PointLight, linear) == 36);
static_assert(offsetof(PointLight, quadratic) == 40);
static_assert(offsetof(PointLight, padding) == 44);

} // namespace vesk
