#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vesk {

// Placement of a world object. Copied by value; 40 bytes (the quaternion is stored x, y, z, w).
struct Transform {
    glm::vec3 position{0.0f};
    glm::vec3 scale{1.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

    // translate(position) * R * scale(scale): scale acts first, then rotation, then translation.
    glm::mat4 toMatrix() const;
};

static_assert(sizeof(Transform) == 40);

} // namespace vesk
