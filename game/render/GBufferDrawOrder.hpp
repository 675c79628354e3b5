#pragma once

#include "scene/Bounds.hpp"
#include "scene/DrawItem.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <span>
#include <vector>

namespace mirefell {

// One surface the G-buffer draws: the item, the mesh chosen for its distance, and that distance.
struct GBufferDraw {
    const vesk::DrawItem* item = nullptr;
    const vesk::Geometry* mesh = nullptr;
    float distance = 0.0f;
};

// Where the G-buffer looks from: the camera's eye and how many pixels its view spreads a unit over
// (see pixelsPerUnit).
struct GBufferViewpoint {
    glm::vec3 eye{0.0f};
    float pixelsPerUnit = 0.0f;
};

// The items the G-buffer draws, in the order it draws them: those with a material whose box meets
// `view`, each with the distant mesh its distance from the `viewpoint` calls for (the full mesh without
// a viewpoint). Opaque surfaces come first, near to far, so that the nearest fill the depth buffer
// before the rasteriser shades what they hide; cut-out surfaces (the plants) come last, as their
// discards turn early depth testing off. Items at the same distance keep their list order.
std::vector<GBufferDraw> gbufferDraws(std::span<const vesk::DrawItem> items, const vesk::FrustumPlanes& view,
                                      const std::optional<GBufferViewpoint>& viewpoint);

} // namespace mirefell
