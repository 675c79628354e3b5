#include "physics/PhysicsMeshCooker.hpp"

#include "physics/PhysicsTriangleMesh.hpp"

#include <exception>

PhysicsMeshCooker::~PhysicsMeshCooker() {
    clear();
}

void PhysicsMeshCooker::add(const std::string& key, std::vector<glm::vec3> positions,
                            std::vector<std::uint32_t> indices) {
    if (mMeshes.contains(key)) {
        return;
    }
    Job& job = mQueued.emplace_back(Job{std::move(positions), std::move(indices), {}});
    mMeshes.emplace(key, job.promise.get_future().share());
}

void PhysicsMeshCooker::start() {
    if (mQueued.empty()) {
        return;
    }
    mWorkers.push_back(std::async(std::launch::async, [jobs = std::move(mQueued)]() mutable {
        for (Job& job : jobs) {
            try {
                job.promise.set_value(PhysicsTriangleMesh::create(job.positions, job.indices));
            } catch (...) {
                // Whoever asks for this mesh gets the failure on the main thread.
                job.promise.set_exception(std::current_exception());
            }
        }
    }));
    mQueued.clear();
}

std::shared_ptr<PhysicsTriangleMesh> PhysicsMeshCooker::get(const std::string& key) {
    auto it = mMeshes.find(key);
    if (it == mMeshes.end()) {
        return nullptr;
    }
    start();
    return it->second.get();
}

void PhysicsMeshCooker::wait() {
    for (std::future<void>& worker : mWorkers) {
        worker.wait();
    }
}

void PhysicsMeshCooker::clear() {
    mQueued.clear();
    wait();
    mWorkers.clear();
    mMeshes.clear();
}
