/*
 * Builds triangle meshes in world coordinates and owns a physics world to put them in. The
 * constructor lays a grid floor; the add functions create bodies and pass them through keep, which
 * stores the owning handle and returns a plain pointer. walk then alternates controller moves with
 * simulation steps. Quads list their corners counter-clockwise as seen from the side they face.
 */
#include "PhysicsTestWorld.hpp"

#include <cmath>
#include <utility>

namespace mirefell {

void MeshData::append(const MeshData& other) {
    // Taken before the insert, because the other mesh's indices count from its own first vertex:
    // after 8 existing positions, its index 2 becomes 10. The other mesh must not be this one.
    const auto base = static_cast<std::uint32_t>(positions.size());
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    for (std::uint32_t index : other.indices) {
        indices.push_back(base + index);
    }
}

namespace {

// Adds a quad a-b-c-d (in order around its edge) as two triangles.
void addQuad(MeshData& mesh, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d) {
    // Each quad gets four vertices of its own, sharing none with its neighbours. With base 4 the
    // triangles are 4-5-6 and 4-6-7, both wound the same way as a-b-c-d.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size());
    mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
    mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

MeshData boxMesh(const glm::vec3& centre, const glm::vec3& halfExtents) {
    MeshData mesh;
    // Each argument is -1 or 1 and picks a side of the box along that axis. The corner order in
    // the six quads makes every face point outwards; reordering one would turn it inwards.
    auto corner = [&](float x, float y, float z) { return centre + halfExtents * glm::vec3(x, y, z); };
    addQuad(mesh, corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1));
    addQuad(mesh, corner(-1, 1, -1), corner(-1, 1, 1), corner(1, 1, 1), corner(1, 1, -1));
    addQuad(mesh, corner(-1, -1, -1), corner(-1, 1, -1), corner(1, 1, -1), corner(1, -1, -1));
    addQuad(mesh, corner(-1, -1, 1), corner(1, -1, 1), corner(1, 1, 1), corner(-1, 1, 1));
    addQuad(mesh, corner(-1, -1, -1), corner(-1, -1, 1), corner(-1, 1, 1), corner(-1, 1, -1));
    addQuad(mesh, corner(1, -1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(1, -1, 1));
    return mesh;
}

MeshData rampMesh(const glm::vec3& foot, float angleDegrees, float length, float width) {
    // The length is measured along the ground, not up the slope: 45 degrees over a length of 2
    // rises by 2. The angle must stay below 90.
    const float rise = length * std::tan(glm::radians(angleDegrees));
    const float z0 = foot.z - width * 0.5f;
    const float z1 = foot.z + width * 0.5f;
    const float x1 = foot.x + length;
    const float top = foot.y + rise;
    MeshData mesh;
    addQuad(mesh, {foot.x, foot.y, z0}, {foot.x, foot.y, z1}, {x1, top, z1}, {x1, top, z0}); // slope
    addQuad(mesh, {x1, foot.y, z0}, {x1, top, z0}, {x1, top, z1}, {x1, foot.y, z1});         // back
    // The two triangular sides have opposite corner orders so that each faces away from the wedge.
    mesh.positions.insert(mesh.positions.end(), {{foot.x, foot.y, z0}, {x1, top, z0}, {x1, foot.y, z0}});
    mesh.positions.insert(mesh.positions.end(), {{foot.x, foot.y, z1}, {x1, foot.y, z1}, {x1, top, z1}});
    // Steps back over the six side corners just added; the two quads before them took 8 vertices,
    // so base is 8.
    const auto base = static_cast<std::uint32_t>(mesh.positions.size()) - 6;
    for (std::uint32_t i = 0; i < 6; ++i) {
        mesh.indices.push_back(base + i);
    }
    return mesh;
}

MeshData gridMesh(float halfSize, int cells, float height) {
    MeshData mesh;
    // A half size of 50 with 4 cells gives quads 25 wide. Zero cells yield an empty mesh.
    const float cell = 2.0f * halfSize / static_cast<float>(cells);
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            const float x0 = -halfSize + cell * static_cast<float>(i);
            const float z0 = -halfSize + cell * static_cast<float>(j);
            addQuad(mesh, {x0, height, z0}, {x0, height, z0 + cell}, {x0 + cell, height, z0 + cell},
                    {x0 + cell, height, z0});
        }
    }
    return mesh;
}

PhysicsTestWorld::PhysicsTestWorld(int floorCells, bool floorFacesDown)
    : engine(PhysicsEngine::create().value()), physics(*engine) {
    // Must come before the floor is added, since addStatic uses the material.
    material = physics.createMaterial(0.5f, 0.5f, 0.5f);
    MeshData floor = gridMesh(50.0f, floorCells, 0.0f);
    if (floorFacesDown) {
        for (std::size_t i = 0; i < floor.indices.size(); i += 3) {
            // Exchanging two corners of a triangle reverses its winding, so 0-1-2 becomes 0-2-1
            // and faces down.
            std::swap(floor.indices[i + 1], floor.indices[i + 2]);
        }
    }
    addStatic(floor);
}

PhysicsActor* PhysicsTestWorld::keep(ActorHandle actor) {
    // The pointer is to the actor itself, not to the vector's element, so it outlasts later growth
    // of the vector.
    return actors.emplace_back(std::move(actor)).get();
}

CharacterController* PhysicsTestWorld::keep(ControllerHandle controller) {
    return controllers.emplace_back(std::move(controller)).get();
}

PhysicsActor* PhysicsTestWorld::addStatic(const MeshData& mesh) {
    // The mesh is placed at the origin without rotation, because its positions are already in
    // world space.
    return keep(physics.createActorFromGeometry(mesh.positions, mesh.indices, glm::vec3(0.0f),
                                                glm::quat(1, 0, 0, 0), material, 1.0f));
}

PhysicsActor* PhysicsTestWorld::addCrate(const glm::vec3& centre) {
    return keep(physics.createDynamicBox(centre, glm::quat(1, 0, 0, 0), glm::vec3(0.5f), material, 1.0f));
}

CharacterController* PhysicsTestWorld::addController(const glm::vec3& foot, float radius, float height) {
    return keep(physics.createCharacterController(foot, radius, height, material));
}

void PhysicsTestWorld::walk(CharacterController& controller, const glm::vec3& velocity, float dt,
                            float seconds, const ControllerFilters& filters) {
    // Rounded, since a float quotient can land just under a whole number and truncation would lose
    // a frame: 1 second at 0.02 gives 50 frames.
    const int frames = static_cast<int>(std::lround(seconds / dt));
    for (int i = 0; i < frames; ++i) {
        const glm::vec3 step = velocity * dt;
        // The vertical part of velocity is ignored. The downward 0.05 is a distance per frame and
        // does not scale with dt.
        controller.move({step.x, -0.05f, step.z}, 0.001f, dt, filters);
        physics.advanceSimulation(dt);
    }
}

} // namespace mirefell
