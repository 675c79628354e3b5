#pragma once

namespace vesk {
class GameObject;
class Scene;
} // namespace vesk

namespace mirefell {

// Destroys the object if the scene owns it and closes the gap in its list, keeping the order of the rest.
// False for null or for an object the scene does not hold.
bool removeSceneObject(vesk::Scene& scene, const vesk::GameObject* object);

} // namespace mirefell
