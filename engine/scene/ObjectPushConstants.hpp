#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>

namespace vesk {

// The push-constant block every object shader shares (range 0, vertex and fragment stages).
struct ObjectPushConstants {
    glm::mat4 model{1.0f};
    glm::vec4 color{1.0f};      // material RGB, w = 1
    glm::vec4 parameters{0.0f}; // the material's four parameter values
    // 0 normally; up to 1 brightens the surface towards white-hot (a struck enemy's flash, glowing
    // eyes). Only the G-buffer pass reads it.
    float flash = 0.0f;
    // 1: world-mapped surface (rooms, props: procedural stone / wood from world coordinates),
    // 0: the surface samples its own texture coordinates.
    std::uint32_t shaderFlag = 0;
};

static_assert(sizeof(ObjectPushConstants) == 104);
static_assert(offsetof(ObjectPushConstants, model) == 0);
static_assert(offsetof(ObjectPushConstants, color) == 64);
static_assert(offsetof(ObjectPushConstants, parameters) == 80);
static_assert(offsetof(ObjectPushConstants, flash) == 96);
static_assert(offsetof(ObjectPushConstants, shaderFlag) == 100);

} // namespace vesk
