#include "physics/PhysicsMeshCooker.hpp"

#include "physics/PhysicsTriangleMesh.hpp"

#include <exception>

namespace mirefell {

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
    // Each batch waits for the one before, so one mesh cooks at a time, in order, beside the main thread.
    std::shared_future<void> previous = mWorkers.empty() ? std::shared_future<void>{} : mWorkers.back();
    auto cook = [jobs = std::move(mQueued), previous]() mutable {
        if (previous.valid()) {
            previous.wait();
        }
        for (Job& job : jobs) {
            try {
                job.promise.set_value(PhysicsTriangleMesh::create(job.positions, job.indices));
            } catch (...) {
                // Whoever asks for this mesh gets the failure on the main thread.
                job.promise.set_exception(std::current_exception());
            }
        }
    };
    mWorkers.push_back(std::async(std::launch::async, std::move(cook)).share());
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
    for (const std::shared_future<void>& worker : mWorkers) {
        worker.wait();
    }
}

void PhysicsMeshCooker::clear() {
    mQueued.clear();
    wait();
    mWorkers.clear();
    mMeshes.clear();
}

} // namespace mirefell
