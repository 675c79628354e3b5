/*
 * Finds the object by comparing addresses with the scene's owning pointers, so the erase below
 * destroys it and leaves the caller's pointer dangling.
 */
#include "dungeon/SceneRemoval.hpp"

#include "scene/Scene.hpp"

#include <algorithm>

namespace mirefell {

bool removeSceneObject(vesk::Scene& scene, const vesk::GameObject* object) {
    if (object == nullptr) {
        return false;
    }
    auto& objects = scene.getObjects();
    auto it = std::ranges::find_if(objects, [object](const auto& owned) { return owned.get() == object; });
    if (it == objects.end()) {
        return false;
    }
    objects.erase(it);
    return true;
}

} // namespace mirefell
