#pragma once

#include "scene/ObjMesh.hpp"

#include <atomic>
#include <expected>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mirefell {

// Parses room OBJ files on one worker thread, in the order given, while the main thread goes on, and
// builds their meshes' vertex and index lists: neither needs the device, and they were most of what
// preparing a room cost. The main thread then only creates and fills the buffers. start, take and
// clear belong to one thread.
class RoomFileReader {
public:
    using Result = std::expected<vesk::ObjFile, std::string>;

    RoomFileReader() = default;
    RoomFileReader(const RoomFileReader&) = delete;
    RoomFileReader& operator=(const RoomFileReader&) = delete;
    // Waits for the worker, which writes into what this object owns.
    ~RoomFileReader() { clear(); }

    // Queues `paths` (a path already queued is skipped) and starts a worker for them.
    void start(const std::vector<std::string>& paths);
    // True when `path` was queued, not yet taken, and is parsed.
    bool isReady(const std::string& path) const;
    // The parsed file, once, waiting while the worker has not reached it; nothing when it was never
    // queued or was taken already.
    std::optional<Result> take(const std::string& path);
    // Stops the workers after the file each is on and forgets every file.
    void clear();

private:
    std::map<std::string, std::future<Result>> mFiles;
    std::vector<std::future<void>> mWorkers;
    std::atomic<bool> mStopping = false;
};

} // namespace mirefell
