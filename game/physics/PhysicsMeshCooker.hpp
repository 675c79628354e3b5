#pragma once

#include <glm/glm.hpp>

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace mirefell {

class PhysicsTriangleMesh;

// Cooks static collision meshes on a worker thread, so that a layout's colliders are built while the
// main thread goes on loading models and drawing. Meshes are cooked in the order they were added and
// kept under their keys until cleared; asking for one the worker has not reached yet waits for it.
class PhysicsMeshCooker {
public:
    PhysicsMeshCooker() = default;
    // Waits for the worker: it may still be writing meshes this object owns.
    ~PhysicsMeshCooker();
    PhysicsMeshCooker(const PhysicsMeshCooker&) = delete;
    PhysicsMeshCooker& operator=(const PhysicsMeshCooker&) = delete;

    bool contains(const std::string& key) const { return mMeshes.contains(key); }
    // Queues a mesh under `key`; a key already known keeps its first mesh.
    void add(const std::string& key, std::vector<glm::vec3> positions, std::vector<std::uint32_t> indices);
    // Starts cooking every mesh queued since the last start, after those started before: one mesh at a
    // time, in the order added, on a thread beside the caller's.
    void start();
    // The mesh under `key`, once cooked (null when it could not be cooked or the key is unknown). A mesh
    // still queued is started first.
    std::shared_ptr<PhysicsTriangleMesh> get(const std::string& key);
    // Waits until every mesh started so far is cooked.
    void wait();
    // Waits for the workers and forgets every mesh, cooked or queued.
    void clear();

private:
    struct Job {
        std::vector<glm::vec3> positions;
        std::vector<std::uint32_t> indices;
        std::promise<std::shared_ptr<PhysicsTriangleMesh>> promise;
    };

    std::map<std::string, std::shared_future<std::shared_ptr<PhysicsTriangleMesh>>> mMeshes;
    std::vector<Job> mQueued;
    std::vector<std::shared_future<void>> mWorkers; // one a batch, each waiting for the one before
};

} // namespace mirefell
