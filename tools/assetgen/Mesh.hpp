#pragma once

// Triangle soup building blocks for the generated models. Every triangle carries its own three corners
// (the game's loader does not share vertices either), with a flat normal and a texture coordinate from the
// part's projection.

#include <glm/glm.hpp>

#include <array>
#include <functional>
#include <string>
#include <vector>

struct Corner {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

// Texture coordinate of a corner from its position and its face normal.
using UvProjection = std::function<glm::vec2(const glm::vec3& position, const glm::vec3& normal)>;

// Box projection in model space: continuous across neighbouring faces and rooms, `unitsPerTile` per repeat.
UvProjection boxProjection(float unitsPerTile);
// Every corner samples one point: parts coloured from a palette texture.
UvProjection solidUv(glm::vec2 uv);

// One named object of an OBJ file.
struct Part {
    std::string name;
    std::string material; // empty: no usemtl
    std::vector<Corner> corners;
    UvProjection uv = boxProjection(2.0f);

    size_t triangleCount() const { return corners.size() / 3; }
};

// A local coordinate frame: at(a, y, d) = origin + a * axisA + y * up + d * axisD.
struct Frame {
    glm::vec3 origin{0.0f};
    glm::vec3 axisA{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 axisD{0, 0, 1};
    glm::vec3 at(float a, float y, float d) const { return origin + a * axisA + y * up + d * axisD; }
    glm::vec3 dir(float a, float y, float d) const { return a * axisA + y * up + d * axisD; }
};

// The frame of a room side: axisD is the outward normal of side 0..3 (+X, +Z, -X, -Z), axisA the lateral
// axis.
Frame sideFrame(int side);

// A triangle; the winding is chosen so that the face normal points along `outward`.
void addTriangle(Part& part, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward);
// A planar quad given in cyclic order, facing `outward`.
void addQuad(Part& part, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward);
// Axis-aligned closed box.
void addBox(Part& part, glm::vec3 min, glm::vec3 max);
// Closed box given in a frame: a in [a0, a1], y in [y0, y1], d in [d0, d1].
void addFrameBox(Part& part, const Frame& frame, glm::vec3 min, glm::vec3 max);
// Closed hexahedron from eight corners indexed by bits: corner i has (i & 1, i & 2, i & 4) as (a, y, d).
void addHexahedron(Part& part, const std::array<glm::vec3, 8>& corners);
// Closed box of the unit cube [-0.5, 0.5]^3 under a transform.
void addTransformedBox(Part& part, const glm::mat4& transform);
// Closed frustum around the vertical axis through `base`, with `segments` sides and centre-fan caps, so its
// corner mean lies on the axis. `phase` turns the polygon (radians).
void addPrism(Part& part, glm::vec3 base, float radiusBottom, float radiusTop, float height, int segments,
              float phase = 0.0f, bool bottomCap = true, bool topCap = true);
// Frustum along an arbitrary axis from `from` to `to`.
void addRod(Part& part, glm::vec3 from, glm::vec3 to, float radiusFrom, float radiusTo, int segments);
// Closed octahedron; each vertex is used by four triangles, so the corner mean is exactly `centre`.
void addOctahedron(Part& part, glm::vec3 centre, glm::vec3 radii);

// A slab in a frame (a in [a0, a1], y in [y0, y1], d in [d0, d1]) pierced along d by an opening whose outline
// is `profile`: points (a, y) from the bottom of the left side, up and over, down to the bottom of the right
// side (y = 0 at both ends). Faces towards d0 and d1, the four rims and the opening's inner surface.
struct Profile {
    std::vector<glm::vec2> points;
};
void addPiercedSlab(Part& part, const Frame& frame, float a0, float a1, float y0, float y1, float d0,
                    float d1, const Profile* opening);

// Appends the mirror image of every triangle in y (y -> -y), keeping the winding outward.
void mirrorBelow(Part& part);
// Mean of all corner positions, as the game's loader computes a part's centroid.
glm::vec3 cornerMean(const Part& part);
