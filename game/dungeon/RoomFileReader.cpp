/*
 * Parses room files on worker threads and hands each result over once, through a future filed
 * under its path. start queues the paths, isReady polls without waiting, and take blocks until the
 * file is done.
 */
#include "dungeon/RoomFileReader.hpp"

#include <chrono>
#include <utility>

namespace mirefell {

void RoomFileReader::start(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, std::promise<Result>>> queue;
    for (const std::string& path : paths) {
        if (mFiles.contains(path)) {
            continue;
        }
        std::promise<Result> promise;
        // Filed before the worker starts, so take can already wait on it.
        mFiles.emplace(path, promise.get_future());
        queue.emplace_back(path, std::move(promise));
    }
    if (queue.empty()) {
        return;
    }
    mWorkers.push_back(std::async(std::launch::async, [this, queue = std::move(queue)]() mutable {
        for (auto& [path, promise] : queue) {
            if (mStopping) {
                // Every promise gets a value even when stopping, since get would throw on an
                // abandoned one.
                promise.set_value(std::unexpected(std::string("not read")));
                continue;
            }
            // The meshes are built here too, off the frame that makes the room's models.
            Result file = vesk::loadObjFile(path);
            if (file) {
                vesk::buildShapeMeshes(*file);
            }
            promise.set_value(std::move(file));
        }
    }));
}

bool RoomFileReader::isReady(const std::string& path) const {
    const auto it = mFiles.find(path);
    return it != mFiles.end() && it->second.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

std::optional<RoomFileReader::Result> RoomFileReader::take(const std::string& path) {
    const auto it = mFiles.find(path);
    if (it == mFiles.end()) {
        return std::nullopt;
    }
    Result result = it->second.get();
    // A future yields its value only once, so the entry goes and the path may be queued again.
    mFiles.erase(it);
    return result;
}

void RoomFileReader::clear() {
    mStopping = true;
    for (std::future<void>& worker : mWorkers) {
        worker.wait();
    }
    mWorkers.clear();
    mFiles.clear();
    // Lowered only after the workers have ended; any earlier and they would resume reading.
    mStopping = false;
}

} // namespace mirefell
