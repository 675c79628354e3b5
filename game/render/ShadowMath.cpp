#include "render/ShadowMath.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ranges>

namespace mirefell {

std::uint32_t shadowFaceSize(std::uint32_t height) {
    return height < 540 ? 256 : 512;
}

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

namespace {

bool insideFrustumSides(const glm::mat4& viewProjection, const glm::vec3& point) {
    const glm::vec4 clip = viewProjection * glm::vec4(point, 1.0f);
    return clip.w > 0.0f && std::abs(clip.x) <= clip.w && std::abs(clip.y) <= clip.w;
}

// A plane (n, d) normalised so that n . p + d is a distance.
glm::vec4 normalisedPlane(const glm::vec4& plane) {
    return plane / glm::length(glm::vec3(plane));
}

} // namespace

std::vector<glm::vec3> convexCorners(std::span<const glm::vec4> planes) {
    // Every corner of the region lies on three of its planes: try each triple, keep the points
    // inside all the others. Brute force, but a dozen planes make a few hundred small solves.
    constexpr float kTolerance = 1e-3f;
    std::vector<glm::vec3> corners;
    for (std::size_t i = 0; i < planes.size(); ++i) {
        for (std::size_t j = i + 1; j < planes.size(); ++j) {
            for (std::size_t k = j + 1; k < planes.size(); ++k) {
                const glm::mat3 normals = glm::transpose(
                    glm::mat3(glm::vec3(planes[i]), glm::vec3(planes[j]), glm::vec3(planes[k])));
                if (std::abs(glm::determinant(normals)) < 1e-6f) {
                    continue;
                }
                const glm::vec3 point =
                    glm::inverse(normals) * -glm::vec3(planes[i].w, planes[j].w, planes[k].w);
                const bool inside = std::ranges::all_of(planes, [&point](const glm::vec4& plane) {
                    return glm::dot(glm::vec3(plane), point) + plane.w >= -kTolerance;
                });
                if (inside) {
                    corners.push_back(point);
                }
            }
        }
    }
    return corners;
}

std::array<ShadowFaceArea, 6> shadowFaceAreas(const vesk::CameraUniform& camera,
                                              const glm::vec3& lightPosition, const vesk::Aabb& receivers) {
    std::array<ShadowFaceArea, 6> areas{};
    if (receivers.isEmpty()) {
        return areas;
    }
    const glm::vec3 eye = glm::vec3(camera.inverseView[3]);
    const glm::vec3 forward = -glm::normalize(glm::vec3(camera.inverseView[2]));
    const float lightDepth = glm::dot(lightPosition - eye, forward);
    // The slab of the camera's frustum whose surfaces can take the light's shadow.
    float nearDepth = camera.nearPlane;
    if (glm::distance(lightPosition, eye) <= kHeldLightReach &&
        insideFrustumSides(camera.projection * camera.view, lightPosition)) {
        nearDepth = std::max(nearDepth, lightDepth + kShadowLightClearance);
    }
    const float farDepth = std::min(camera.farPlane, lightDepth + kShadowFarPlane);
    if (!(nearDepth < farDepth)) {
        return areas;
    }
    const vesk::FrustumPlanes frustum = vesk::frustumPlanes(camera.projection * camera.view);
    std::vector<glm::vec4> planes;
    for (std::size_t side = 0; side < 4; ++side) {
        planes.push_back(normalisedPlane(frustum[side]));
    }
    const float eyeDepth = glm::dot(eye, forward);
    planes.emplace_back(forward, -(eyeDepth + nearDepth));
    planes.emplace_back(-forward, eyeDepth + farDepth);
    // Only surfaces there are can take a shadow: the box around them bounds the region too.
    for (int axis = 0; axis < 3; ++axis) {
        glm::vec3 normal(0.0f);
        normal[axis] = 1.0f;
        planes.emplace_back(normal, -receivers.min[axis]);
        planes.emplace_back(-normal, receivers.max[axis]);
    }

    const glm::mat4 projection = makeLightProjection();
    const std::array<glm::mat4, 6> views = makeCubeFaceViews(lightPosition);
    for (std::size_t face = 0; face < 6; ++face) {
        // The part of the region in front of the face (past its near plane), seen through it.
        const glm::vec3 look = -glm::vec3(glm::transpose(views[face])[2]);
        planes.emplace_back(look, -(glm::dot(look, lightPosition) + kShadowNearPlane));
        ShadowFaceArea& area = areas[face];
        area.min = glm::vec2(std::numeric_limits<float>::max());
        area.max = glm::vec2(std::numeric_limits<float>::lowest());
        for (const glm::vec3& corner : convexCorners(planes)) {
            const glm::vec4 clip = projection * views[face] * glm::vec4(corner, 1.0f);
            const glm::vec2 ndc = glm::vec2(clip) / clip.w;
            area.min = glm::min(area.min, ndc);
            area.max = glm::max(area.max, ndc);
        }
        planes.pop_back();
        area.min = glm::clamp(area.min, glm::vec2(-1.0f), glm::vec2(1.0f));
        area.max = glm::clamp(area.max, glm::vec2(-1.0f), glm::vec2(1.0f));
        if (area.isEmpty()) {
            area = {};
        }
    }
    return areas;
}

glm::mat4 cropToArea(const ShadowFaceArea& area) {
    const glm::vec2 centre = (area.min + area.max) * 0.5f;
    const glm::vec2 half = glm::max((area.max - area.min) * 0.5f, glm::vec2(1e-6f));
    // Clip x' = (x - centre.x w) / half.x, and likewise y (glm indexes [column][row]).
    glm::mat4 crop(1.0f);
    crop[0][0] = 1.0f / half.x;
    crop[1][1] = 1.0f / half.y;
    crop[3][0] = -centre.x / half.x;
    crop[3][1] = -centre.y / half.y;
    return crop;
}

glm::ivec4 areaTexels(const ShadowFaceArea& area, int size, int margin) {
    if (area.isEmpty()) {
        return glm::ivec4(0);
    }
    const glm::vec2 low = glm::floor((area.min * 0.5f + 0.5f) * static_cast<float>(size));
    const glm::vec2 high = glm::ceil((area.max * 0.5f + 0.5f) * static_cast<float>(size));
    const glm::ivec2 first = glm::clamp(glm::ivec2(low) - margin, glm::ivec2(0), glm::ivec2(size));
    const glm::ivec2 last = glm::clamp(glm::ivec2(high) + margin, glm::ivec2(0), glm::ivec2(size));
    return {first, last - first};
}

} // namespace mirefell
