#pragma once

#include "scene/Bounds.hpp"

#include <glm/glm.hpp>

#include <cstddef>
#include <span>
#include <vector>

namespace mirefell {

// Casters at least this far from the light draw their coarse shadow stand-in, if they have one: there
// a twig's shadow is a texel or two of a dim, fogged wall, but each full plant costs the rasteriser's
// single geometry thread more than the rest of a room.
inline constexpr float kFullDetailShadowDistance = 4.0f;

// One object that casts into the shadow cube: its place in the list the shadow pass was given, and
// whether it is near enough to the light to draw its full mesh rather than its stand-in.
struct ShadowCaster {
    std::size_t index = 0;
    bool fullDetail = true;
};

struct ShadowCasterSelection {
    std::vector<ShadowCaster> casters; // in the order of the given boxes
    // The box around the casters the camera may show: every surface that can take a shadow (objects
    // without a mesh of their own stand in rooms, inside it). Empty when the camera shows none.
    vesk::Aabb receivers;
};

// Of the objects with the world boxes `bounds` (one per object with a mesh), those within the light's
// reach (the shadow cube's far plane) around `lightPosition`, and the receivers' box among them that
// the `view` frustum meets. Only these can cast a shadow the lighting pass looks up.
ShadowCasterSelection gatherShadowCasters(std::span<const vesk::Aabb> bounds, const glm::vec3& lightPosition,
                                          const vesk::FrustumPlanes& view);

} // namespace mirefell
