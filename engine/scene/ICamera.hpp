#pragma once

#include "scene/CameraUniform.hpp"

#include <SDL3/SDL_events.h>
#include <glm/glm.hpp>

#include <array>

namespace vesk {

// A view onto the world: turns input and its target's position into the camera uniform.
class ICamera {
public:
    virtual ~ICamera() = default;
    // Fills `out` for the given aspect ratio (swapchain width / height) and returns it.
    virtual CameraUniform& fillUniform(CameraUniform& out, float aspect) = 0;
    virtual void onEvent(const SDL_Event& event) = 0;
    virtual void onUpdate(float dt) = 0;
    // front, right, up
    virtual std::array<glm::vec3, 3> getBasis() const = 0;
    // ground front, ground right (both horizontal)
    virtual std::array<glm::vec3, 2> getGroundBasis() const = 0;
    virtual void setViewToggle(bool value) = 0;
};

} // namespace vesk
