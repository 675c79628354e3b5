/*
 * Turns a cell into load and unload steps and carries them out, keeping two lists in step: each
 * room's own objects and mRoomObjects, which gathers them across rooms. load fills both through
 * the spawner; unload takes the room's pointers out of both and out of the scene.
 */
#include "dungeon/RoomStreamer.hpp"

#include "dungeon/RoomRules.hpp"
#include "dungeon/RoomSpawner.hpp"
#include "dungeon/SceneRemoval.hpp"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <iterator>
#include <optional>

namespace mirefell {

RoomStreamer::RoomStreamer(vesk::Scene& scene, RoomSpawner& spawner) : mScene(scene), mSpawner(spawner) {}

void RoomStreamer::loadAround(RoomMap& rooms, GridCell cell) {
    // nullopt means no room stands at that cell, false that one stands there unloaded.
    auto steps = dueRoomSteps({cell.x, cell.y}, [&rooms](glm::ivec2 c) -> std::optional<bool> {
        auto it = rooms.find(GridCell{c.x, c.y});
        if (it == rooms.end()) {
            return std::nullopt;
        }
        return it->second.loaded;
    });
    for (const auto& step : steps) {
        Room& room = rooms.at(GridCell{step.cell.x, step.cell.y});
        if (step.action == RoomAction::Load) {
            load(room);
        } else {
            unload(room);
        }
    }
}

void RoomStreamer::load(Room& room) {
    spdlog::debug("Room Type: {}", static_cast<std::int32_t>(room.type));
    // populate appends to the room's list, so only the entries past this count are new to
    // mRoomObjects.
    const auto placedBefore = static_cast<std::ptrdiff_t>(room.objects.size());
    mSpawner.populate(room);
    mRoomObjects.insert(mRoomObjects.end(), std::next(room.objects.begin(), placedBefore),
                        room.objects.end());
    room.loaded = true;
    // Set only after populate, which must still see a first visit as unpopulated.
    room.populated = true;
}

void RoomStreamer::unload(Room& room) {
    std::erase_if(mRoomObjects, [&](vesk::GameObject* object) {
        if (std::ranges::find(room.objects, object) == room.objects.end()) {
            return false;
        }
        removeSceneObject(mScene, object);
        return true;
    });
    room.loaded = false;
    room.objects.clear();
}

} // namespace mirefell
