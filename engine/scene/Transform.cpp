/*
 * Combines position, rotation and scale into one model matrix, multiplying each factor on the
 * right.
 */
#include "scene/Transform.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace vesk {

glm::mat4 Transform::toMatrix() const {
    glm::mat4 model = glm::translate(glm::mat4(1.0f), position);
    model = model * glm::mat4_cast(rotation);
    return glm::scale(model, scale);
}

} // namespace vesk
