/*
 * Assembles a room as a list of parts: the shell, then the furnishing, both drawing on one set of
 * dice made from the spec's path, so their order affects each roll. Geometry collects in shared
 * named parts, markers separately, and build() moves both out, leaving the builder spent.
 */
#include "RoomBuilder.hpp"

#include <format>
#include <utility>

RoomBuilder::RoomBuilder(const RoomSpec& spec) : mSpec(spec), mDice(spec.path) {
    for (int side : spec.doorways) {
        mDoor[static_cast<size_t>(side)] = true;
    }
}

std::vector<Part> RoomBuilder::build() {
    shell();
    furnish();
    std::vector<Part> parts;
    for (auto& part : mParts) {
        if (!part.corners.empty()) {
            parts.push_back(std::move(part));
        }
    }
    for (auto& marker : mMarkers) {
        parts.push_back(std::move(marker));
    }
    return parts;
}

Part& RoomBuilder::part(const std::string& name, const std::string& material, float tile) {
    for (auto& p : mParts) {
        if (p.name == name) {
            return p;
        }
    }
    mParts.push_back(Part{.name = name, .material = material, .uv = boxProjection(tile)});
    return mParts.back();
}

Part& RoomBuilder::marker(const std::string& prefix, glm::vec3 centre, bool numbered) {
    const int number = ++mMarkerCounts[prefix];
    // The first numbered "Crate" marker becomes "Crate.001".
    mMarkers.push_back(Part{.name = numbered ? std::format("{}.{:03}", prefix, number) : prefix});
    addOctahedron(mMarkers.back(), centre, glm::vec3(kMarkerRadius));
    return mMarkers.back();
}
