#pragma once

#include "scene/Bounds.hpp"
#include "scene/ObjectPushConstants.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace vesk {

class Geometry;
class Material;
class GameObject;

// Coarser meshes of one model for the distance, shared by every object drawn with it: `meshes[i]` takes
// over from `switchDistances[i]` on (distances in the reference view, see chooseDetailLevel; ascending).
struct DistantMeshes {
    std::vector<float> switchDistances;
    std::vector<std::shared_ptr<Geometry>> meshes;
};

// Which of the G-buffer's object pipelines a surface needs. Cut-out surfaces (leaves) discard texels,
// which costs them early depth testing; opaque ones keep it.
enum class PipelineKind : std::uint8_t { Opaque, Cutout };

// One mesh an object shows this frame, as a value: the passes cull, sort and record these without
// asking the object again.
struct DrawItem {
    const Geometry* geometry = nullptr;
    // Null: the mesh only casts a shadow (an object with a mesh but nothing to paint it with).
    const Material* material = nullptr;
    // Model matrix, colour, parameters, flash and shader flag, as the object shaders receive them.
    ObjectPushConstants constants;
    PipelineKind pipeline = PipelineKind::Opaque;
    // The mesh's box in the world (culling, distance).
    Aabb bounds;
    // The coarse mesh the shadow pass draws far from the light; null when the mesh casts no shadow.
    const Geometry* shadowMesh = nullptr;
    // Coarser meshes the G-buffer draws instead of `geometry` where the detail cannot show.
    const DistantMeshes* distantMeshes = nullptr;
    // Who asked for it: named in the warning when its material cannot be drawn.
    const GameObject* owner = nullptr;
};

} // namespace vesk
