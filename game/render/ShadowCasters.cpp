/*
 * Sorts the boxes in one pass: the light's reach decides which objects cast, and the camera's view
 * only decides which casters widen the receivers' box.
 */
#include "render/ShadowCasters.hpp"

#include "render/ShadowMath.hpp"

namespace mirefell {

ShadowCasterSelection gatherShadowCasters(std::span<const vesk::Aabb> bounds, const glm::vec3& lightPosition,
                                          const vesk::FrustumPlanes& view) {
    ShadowCasterSelection selection;
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        const vesk::Aabb& box = bounds[i];
        if (!vesk::intersectsSphere(box, lightPosition, kShadowFarPlane)) {
            continue;
        }
        // The index counts in `bounds`, not in `casters`, so skipped boxes leave gaps.
        selection.casters.push_back(
            {.index = i,
             .fullDetail = vesk::intersectsSphere(box, lightPosition, kFullDetailShadowDistance)});
        // A caster out of view stays selected, since its shadow can still fall on something
        // visible.
        if (vesk::intersectsFrustum(box, view)) {
            vesk::Aabb& receivers = selection.receivers;
            receivers = receivers.isEmpty()
                            ? box
                            : vesk::Aabb{glm::min(receivers.min, box.min), glm::max(receivers.max, box.max)};
        }
    }
    return selection;
}

} // namespace mirefell
