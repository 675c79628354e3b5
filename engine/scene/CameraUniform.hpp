/*
 * Fixes the byte layout in which camera data reaches the shaders; the assertions stop the build
 * when a field moves.
 */
#pragma once

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>

namespace vesk {

// Written by the active camera every frame; binding 0 of the scene descriptor (std140-compatible).
struct CameraUniform {
    glm::mat4 view{1.0f};
    glm::mat4 projection{1.0f};
    glm::mat4 inverseView{1.0f};
    glm::mat4 inverseProjection{1.0f};
    glm::vec4 eyePosition{0.0f, 0.0f, 0.0f, 1.0f};
    // These four 4-byte scalars fill one 16-byte slot, bytes 272 to 287, so the struct needs no
    // padding.
    float nearPlane = 0.0f;
    float farPlane = 0.0f;
    std::uint32_t cameraKind = 0; // 0 first-person, 1 debug (free-fly)
    std::uint32_t viewToggle = 0;
};

// Four 64-byte matrices end at 256, eyePosition at 272 and the scalars at 288, a multiple of 16.
static_assert(sizeof(CameraUniform) == 288);
static_assert(offsetof(CameraUniform, view) == 0);
static_assert(offsetof(CameraUniform, projection) == 64);
static_assert(offsetof(CameraUniform, inverseView) == 128);
static_assert(offsetof(CameraUniform, inverseProjection) == 192);
static_assert(offsetof(CameraUniform, eyePosition) == 256);
static_assert(offsetof(CameraUniform, nearPlane) == 272);
static_assert(offsetof(CameraUniform, farPlane) == 276);
static_assert(offsetof(CameraUniform, cameraKind) == 280);
static_assert(offsetof(CameraUniform, viewToggle) == 284);

} // namespace vesk
