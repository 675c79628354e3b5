/*
 * Builds the G-buffer's draw list in one loop that culls items and picks their meshes, then sorts
 * it by the distances stored on the way.
 */
#include "render/GBufferDrawOrder.hpp"

#include "scene/DetailLevel.hpp"

#include <algorithm>

namespace mirefell {

std::vector<GBufferDraw> gbufferDraws(std::span<const vesk::DrawItem> items, const vesk::FrustumPlanes& view,
                                      const std::optional<GBufferViewpoint>& viewpoint) {
    std::vector<GBufferDraw> draws;
    draws.reserve(items.size());
    for (const vesk::DrawItem& item : items) {
        if (item.material == nullptr || !vesk::intersectsFrustum(item.bounds, view)) {
            continue;
        }
        // Points into the caller's items, which must outlive the returned list.
        GBufferDraw draw{.item = &item, .mesh = item.geometry};
        if (viewpoint) {
            draw.distance = vesk::distanceToBox(viewpoint->eye, item.bounds);
            if (item.distantMeshes != nullptr) {
                // A null result keeps the full mesh set above.
                if (const vesk::Geometry* distant =
                        vesk::distantMeshAt(*item.distantMeshes, draw.distance, viewpoint->pixelsPerUnit)) {
                    draw.mesh = distant;
                }
            }
        }
        draws.push_back(draw);
    }
    // An opaque item at 9 comes before a cut-out at 2, because distance decides only within a
    // group. Without a viewpoint all distances are 0, so each group keeps its list order.
    std::ranges::stable_sort(draws, [](const GBufferDraw& a, const GBufferDraw& b) {
        const bool aCutout = a.item->pipeline == vesk::PipelineKind::Cutout;
        const bool bCutout = b.item->pipeline == vesk::PipelineKind::Cutout;
        if (aCutout != bCutout) {
            return bCutout;
        }
        return a.distance < b.distance;
    });
    return draws;
}

} // namespace mirefell
