#pragma once

#include "scene/Geometry.hpp"

namespace vesk {

// A cube centred on the origin with per-face normals, texture coordinates and tangents
// (24 vertices, 36 indices, counter-clockwise outside). Named "cube"; the owner calls init.
class Cube : public Geometry {
public:
    explicit Cube(float edgeLength = 1.0f);
};

} // namespace vesk
