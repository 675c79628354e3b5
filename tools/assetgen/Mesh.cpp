/*
 * Builds solids and slabs as loose triangles appended to a Part. The shape functions work out
 * corner points and an outward direction and pass them, directly or through addQuad, to
 * addTriangle, where the winding, flat normal and texture coordinate are settled. Part::uv is read
 * at that moment, so it has to be set before geometry is added, and a later change affects only
 * new triangles. The box functions end in addHexahedron, which finds outward from the solid's
 * centre.
 */
#include "Mesh.hpp"

#include <glm/gtc/constants.hpp>

#include <array>
#include <cmath>

// Projects along the axis where the normal is largest; ties go to y, then x. With 2 units per
// tile, the point (3, 1, 5) on a face towards +X gets (5, -1) / 2 = (2.5, -0.5), so the texture
// has to repeat.
UvProjection boxProjection(float unitsPerTile) {
    return [unitsPerTile](const glm::vec3& p, const glm::vec3& n) {
        const glm::vec3 a = glm::abs(n);
        if (a.y >= a.x && a.y >= a.z) {
            return glm::vec2(p.x, p.z) / unitsPerTile;
        }
        if (a.x >= a.z) {
            return glm::vec2(p.z, -p.y) / unitsPerTile;
        }
        return glm::vec2(p.x, -p.y) / unitsPerTile;
    };
}

UvProjection solidUv(glm::vec2 uv) {
    return [uv](const glm::vec3&, const glm::vec3&) { return uv; };
}

// The side indexes the table unchecked and must be 0 to 3. Crossing up with the outward normal
// makes axisA -Z for side 0 and +X for side 1, so side 1 equals the default Frame.
Frame sideFrame(int side) {
    static constexpr std::array<glm::vec3, 4> normals = {glm::vec3(1, 0, 0), glm::vec3(0, 0, 1),
                                                         glm::vec3(-1, 0, 0), glm::vec3(0, 0, -1)};
    Frame frame;
    frame.axisD = normals[static_cast<size_t>(side)];
    frame.up = glm::vec3(0, 1, 0);
    frame.axisA = glm::cross(frame.up, frame.axisD);
    return frame;
}

void addTriangle(Part& part, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
    glm::vec3 n = glm::cross(b - a, c - a);
    const float length = glm::length(n);
    if (length < 1e-9f) {
        return; // degenerate corners of cones and arches carry no surface
    }
    n /= length;
    // Swapping b and c reverses the winding, so it keeps agreeing with the flipped normal. The
    // outward vector only has to point to the right side; its length and exact angle do not
    // matter.
    if (glm::dot(n, outward) < 0.0f) {
        std::swap(b, c);
        n = -n;
    }
    for (const glm::vec3& p : {a, b, c}) {
        part.corners.push_back({p, n, part.uv(p, n)});
    }
}

void addQuad(Part& part, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 outward) {
    // Both halves share the diagonal from a to c. When two neighbouring corners coincide, as at a
    // cone's apex, one half is dropped by addTriangle and the other still closes the side.
    addTriangle(part, a, b, c, outward);
    addTriangle(part, a, c, d, outward);
}

void addHexahedron(Part& part, const std::array<glm::vec3, 8>& p) {
    glm::vec3 centre(0.0f);
    for (const auto& q : p) {
        centre += q / 8.0f;
    }
    static constexpr std::array<std::array<int, 4>, 6> faces = {{
        {0, 2, 6, 4}, // a = 0
        {1, 3, 7, 5}, // a = 1
        {0, 1, 5, 4}, // y = 0
        {2, 3, 7, 6}, // y = 1
        {0, 1, 3, 2}, // d = 0
        {4, 5, 7, 6}, // d = 1
    }};
    for (const auto& f : faces) {
        // Seen from the centre of a convex solid, a face's centre lies outwards, so skewed or
        // mirrored corners work too.
        const glm::vec3 faceCentre = (p[f[0]] + p[f[1]] + p[f[2]] + p[f[3]]) / 4.0f;
        addQuad(part, p[f[0]], p[f[1]], p[f[2]], p[f[3]], faceCentre - centre);
    }
}

void addBox(Part& part, glm::vec3 min, glm::vec3 max) {
    addFrameBox(part, Frame{}, min, max);
}

void addFrameBox(Part& part, const Frame& frame, glm::vec3 min, glm::vec3 max) {
    std::array<glm::vec3, 8> p;
    for (int i = 0; i < 8; ++i) {
        p[i] = frame.at((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
    }
    addHexahedron(part, p);
}

void addTransformedBox(Part& part, const glm::mat4& transform) {
    std::array<glm::vec3, 8> p;
    for (int i = 0; i < 8; ++i) {
        // Normals are computed later from the transformed corners, so uneven scaling needs no
        // normal matrix. The resulting w is dropped, which suits affine transforms only.
        const glm::vec4 local((i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f, 1.0f);
        p[i] = glm::vec3(transform * local);
    }
    addHexahedron(part, p);
}

void addPrism(Part& part, glm::vec3 base, float radiusBottom, float radiusTop, float height, int segments,
              float phase, bool bottomCap, bool topCap) {
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    auto ring = [&](glm::vec3 centre, float radius, int i) {
        const float angle =
            phase + glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return centre + radius * glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
    };
    // A radius of zero makes a cone, whose collapsed triangles addTriangle drops. The caps face
    // straight down and up whatever the sign of height, so height has to be positive.
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = ring(base, radiusBottom, i), b1 = ring(base, radiusBottom, i + 1);
        const glm::vec3 t0 = ring(top, radiusTop, i), t1 = ring(top, radiusTop, i + 1);
        const glm::vec3 outward = (b0 + b1 + t0 + t1) / 4.0f - (base + top) / 2.0f;
        addQuad(part, b0, b1, t1, t0, outward);
        if (bottomCap) {
            addTriangle(part, base, b0, b1, glm::vec3(0, -1, 0));
        }
        if (topCap) {
            addTriangle(part, top, t0, t1, glm::vec3(0, 1, 0));
        }
    }
}

void addRod(Part& part, glm::vec3 from, glm::vec3 to, float radiusFrom, float radiusTo, int segments) {
    const glm::vec3 axis = glm::normalize(to - from);
    // The helper must not be parallel to the axis, or the cross product would vanish, so steep
    // rods use X instead of Y. The end points must differ, as a zero vector cannot be normalised.
    const glm::vec3 helper = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    const glm::vec3 u = glm::normalize(glm::cross(axis, helper));
    const glm::vec3 v = glm::cross(axis, u);
    auto ring = [&](glm::vec3 centre, float radius, int i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        return centre + radius * (std::cos(angle) * u + std::sin(angle) * v);
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = ring(from, radiusFrom, i), b1 = ring(from, radiusFrom, i + 1);
        const glm::vec3 t0 = ring(to, radiusTo, i), t1 = ring(to, radiusTo, i + 1);
        addQuad(part, b0, b1, t1, t0, (b0 + b1 + t0 + t1) / 4.0f - (from + to) / 2.0f);
        addTriangle(part, from, b0, b1, -axis);
        addTriangle(part, to, t0, t1, axis);
    }
}

void addOctahedron(Part& part, glm::vec3 centre, glm::vec3 radii) {
    const std::array<glm::vec3, 6> p = {
        centre + glm::vec3(radii.x, 0, 0), centre - glm::vec3(radii.x, 0, 0),
        centre + glm::vec3(0, radii.y, 0), centre - glm::vec3(0, radii.y, 0),
        centre + glm::vec3(0, 0, radii.z), centre - glm::vec3(0, 0, radii.z),
    };
    for (int sx : {0, 1}) {
        for (int sy : {2, 3}) {
            for (int sz : {4, 5}) {
                const glm::vec3 faceCentre = (p[sx] + p[sy] + p[sz]) / 3.0f;
                addTriangle(part, p[sx], p[sy], p[sz], faceCentre - centre);
            }
        }
    }
}

void addPiercedSlab(Part& part, const Frame& f, float a0, float a1, float y0, float y1, float d0, float d1,
                    const Profile* opening) {
    const glm::vec3 towardsD0 = -f.axisD, towardsD1 = f.axisD;
    for (const auto& [d, outward] : {std::pair{d0, towardsD0}, std::pair{d1, towardsD1}}) {
        auto rect = [&](float aa, float ab, float ya, float yb) {
            if (ab - aa > 1e-5f && yb - ya > 1e-5f) {
                addQuad(part, f.at(aa, ya, d), f.at(ab, ya, d), f.at(ab, yb, d), f.at(aa, yb, d), outward);
            }
        };
        if (!opening) {
            rect(a0, a1, y0, y1);
            continue;
        }
        // The wall around the opening is a strip to the left, one to the right, one below y = 0
        // and a quad above each outline segment. With a from -2 to 2, y from 0 to 3 and the
        // outline (-1, 0), (-1, 2), (1, 2), (1, 0), the sides are 1 wide, the lower strip vanishes
        // and one quad spans y 2 to 3. Upright segments have no width and are skipped.
        const auto& pts = opening->points;
        const float aLeft = pts.front().x, aRight = pts.back().x;
        rect(a0, aLeft, y0, y1);
        rect(aRight, a1, y0, y1);
        rect(aLeft, aRight, y0, 0.0f);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const glm::vec2 p = pts[i], q = pts[i + 1];
            if (q.x - p.x > 1e-5f) {
                addQuad(part, f.at(p.x, p.y, d), f.at(q.x, q.y, d), f.at(q.x, y1, d), f.at(p.x, y1, d),
                        outward);
            }
        }
    }
    addQuad(part, f.at(a0, y1, d0), f.at(a1, y1, d0), f.at(a1, y1, d1), f.at(a0, y1, d1), f.up);
    addQuad(part, f.at(a0, y0, d0), f.at(a1, y0, d0), f.at(a1, y0, d1), f.at(a0, y0, d1), -f.up);
    addQuad(part, f.at(a0, y0, d0), f.at(a0, y1, d0), f.at(a0, y1, d1), f.at(a0, y0, d1), -f.axisA);
    addQuad(part, f.at(a1, y0, d0), f.at(a1, y1, d0), f.at(a1, y1, d1), f.at(a1, y0, d1), f.axisA);
    if (!opening) {
        return;
    }
    const auto& pts = opening->points;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const glm::vec2 p = pts[i], q = pts[i + 1];
        const glm::vec2 travel = q - p;
        // Up the left jamb, travel (0, 1) becomes (1, 0), towards the middle; along the lintel,
        // (1, 0) becomes (0, -1), downwards.
        const glm::vec3 inward = f.dir(travel.y, -travel.x, 0.0f); // the opening lies right of the travel
        addQuad(part, f.at(p.x, p.y, d0), f.at(q.x, q.y, d0), f.at(q.x, q.y, d1), f.at(p.x, p.y, d1), inward);
    }
    // A slab reaching below y = 0 leaves a sill under the opening, which needs a top face.
    if (y0 < 0.0f) {
        const float aLeft = pts.front().x, aRight = pts.back().x;
        addQuad(part, f.at(aLeft, 0, d0), f.at(aRight, 0, d0), f.at(aRight, 0, d1), f.at(aLeft, 0, d1), f.up);
    }
}

void mirrorBelow(Part& part) {
    // Reads from a copy because push_back lengthens the list and may move its storage.
    const std::vector<Corner> original = part.corners;
    for (size_t i = 0; i + 2 < original.size(); i += 3) {
        auto m = [](Corner c) {
            c.position.y = -c.position.y;
            c.normal.y = -c.normal.y;
            return c;
        };
        // Mirroring flips the handedness, so two corners swap to keep the face pointing outwards.
        part.corners.push_back(m(original[i]));
        part.corners.push_back(m(original[i + 2]));
        part.corners.push_back(m(original[i + 1]));
    }
}

glm::vec3 cornerMean(const Part& part) {
    // A point counts once for each triangle that uses it, so finely divided areas pull the mean
    // towards them. An empty part gives the origin.
    glm::dvec3 sum(0.0);
    for (const auto& c : part.corners) {
        sum += glm::dvec3(c.position);
    }
    return part.corners.empty() ? glm::vec3(0.0f) : glm::vec3(sum / static_cast<double>(part.corners.size()));
}
