#pragma once
// A small physics world for tests and benchmarks: a floor and helpers to add walls, steps, ramps and
// crates, plus a way to walk a controller the way the game does.

#include "physics/PhysicsEngine.hpp"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

namespace mirefell {

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<std::uint32_t> indices;

    void append(const MeshData& other);
};

// A closed box of triangles.
MeshData boxMesh(const glm::vec3& centre, const glm::vec3& halfExtents);
// A solid wedge whose top rises along +x from its foot at floor height (foot.y), angleDegrees above the
// horizontal, length along x at the top's far edge, width along z centred on foot.z.
MeshData rampMesh(const glm::vec3& foot, float angleDegrees, float length, float width);
// A flat grid of quads (two triangles each) on y = height, centred on the origin.
MeshData gridMesh(float halfSize, int cells, float height);

class PhysicsTestWorld {
public:
    // A 100 x 100 floor on y = 0, split into floorCells x floorCells quads, wound up or down.
    explicit PhysicsTestWorld(int floorCells = 4, bool floorFacesDown = false);

    // The world keeps what these make until it goes; the pointers are for the test to look at.
    PhysicsActor* addStatic(const MeshData& mesh);
    PhysicsActor* addCrate(const glm::vec3& centre);
    CharacterController* addController(const glm::vec3& foot, float radius = 0.3f, float height = 1.8f);

    // Moves the controller as the game does every frame for the given time: (velocity * dt) sideways plus
    // the constant -0.05 that keeps it on the floor, then one simulation step.
    void walk(CharacterController& controller, const glm::vec3& velocity, float dt, float seconds,
              const ControllerFilters& filters = {});

    PhysicsActor* keep(ActorHandle actor);
    CharacterController* keep(ControllerHandle controller);

    std::unique_ptr<PhysicsEngine> engine;
    PhysicsEngine& physics;
    PhysicsMaterial* material = nullptr;
    // After the engine, so they leave its world before it goes.
    std::vector<ActorHandle> actors;
    std::vector<ControllerHandle> controllers;
};

} // namespace mirefell
