#include "render/ShadowMath.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <numbers>

glm::mat4 makeLightProjection() {
    return glm::perspectiveRH_ZO(std::numbers::pi_v<float> / 2.0f, 1.0f, kShadowNearPlane, kShadowFarPlane);
}

std::array<glm::mat4, 6> makeCubeFaceViews(const glm::vec3& lightPosition) {
    // Directions and up vectors follow the cube-map face conventions, so the lighting shader can
    // sample the cube with the plain light-to-fragment vector.
    static constexpr std::array<std::pair<glm::vec3, glm::vec3>, 6> kFaces{{
        {{1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {{-1.0f, 0.0f, 0.0f}, {0.0f, -1.0f, 0.0f}},
        {{0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}},
        {{0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}},
        {{0.0f, 0.0f, 1.0f}, {0.0f, -1.0f, 0.0f}},
        {{0.0f, 0.0f, -1.0f}, {0.0f, -1.0f, 0.0f}},
    }};
    std::array<glm::mat4, 6> views{};
    for (std::size_t i = 0; i < kFaces.size(); ++i) {
        views[i] = glm::lookAtRH(lightPosition, lightPosition + kFaces[i].first, kFaces[i].second);
    }
    return views;
}
