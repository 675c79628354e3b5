#pragma once

#include "scene/GameObject.hpp"

namespace mirefell {

// A placed mesh and nothing more: static scenery, and the objects tests and tools stage.
class MeshGameObject : public vesk::GameObject {
public:
    using GameObject::GameObject;
};

} // namespace mirefell
