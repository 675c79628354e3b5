// Centrepieces (statue dais, well, garden) and the features that stand against a wall without a doorway.

#include "Props.hpp"
#include "RoomBuilder.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

glm::mat4 quarterTurn(int k) {
    // Exact quarter turns about +Y (no trigonometry), so symmetric parts stay exactly symmetric.
    glm::mat4 m(1.0f);
    const std::array<std::array<float, 2>, 4> cs = {{{1, 0}, {0, 1}, {-1, 0}, {0, -1}}};
    const float c = cs[static_cast<size_t>(k & 3)][0], s = cs[static_cast<size_t>(k & 3)][1];
    m[0][0] = c;
    m[0][2] = -s;
    m[2][0] = s;
    m[2][2] = c;
    return m;
}

void appendTransformed(Part& target, const Part& source, const glm::mat4& transform) {
    const glm::mat3 normals(transform);
    for (size_t i = 0; i + 2 < source.corners.size(); i += 3) {
        auto at = [&](size_t k) {
            return glm::vec3(transform * glm::vec4(source.corners[i + k].position, 1.0f));
        };
        addTriangle(target, at(0), at(1), at(2), normals * source.corners[i].normal);
    }
}

} // namespace

void RoomBuilder::statueDais() {
    addBox(stonework(), {-1.3f, 0.0f, -1.3f}, {1.3f, 0.2f, 1.3f});
    addBox(stonework(), {-0.55f, 0.2f, -0.55f}, {0.55f, 1.1f, 0.55f});
    addBox(stonework(), {-0.65f, 1.1f, -0.65f}, {0.65f, 1.2f, 0.65f});
    const int turn = mDice.below(4);
    appendTransformed(statues(), enemyFigure(),
                      glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.2f, 0)) * quarterTurn(turn));
}

void RoomBuilder::well() {
    // A ring of stone blocks around a dark shaft, with a wooden frame over it.
    const int blocks = 12;
    for (int i = 0; i < blocks; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / blocks;
        glm::mat4 m = glm::rotate(glm::mat4(1.0f), angle, glm::vec3(0, 1, 0));
        m = glm::translate(m, glm::vec3(1.05f, 0.4f, 0.0f));
        addTransformedBox(stonework(), glm::scale(m, glm::vec3(0.35f, 0.8f, 0.58f)));
    }
    addPrism(ironwork(), {0.0f, 0.0f, 0.0f}, 0.95f, 0.95f, 0.1f, 12);
    for (float x : {-1.05f, 1.05f}) {
        addBox(woodwork(), {x - 0.08f, 0.8f, -0.08f}, {x + 0.08f, 2.3f, 0.08f});
    }
    addBox(woodwork(), {-1.15f, 2.3f, -0.1f}, {1.15f, 2.45f, 0.1f});
    addPrism(ironwork(), {0.0f, 1.4f, 0.0f}, 0.2f, 0.25f, 0.35f, 8); // bucket
}

// Garden parts are drawn by the game from their own geometry at their centroid with no rotation, so each
// is built symmetric under quarter turns and balanced by its mirror image below the floor: the corner
// mean is exactly the room origin and the garden looks the same however the room is turned.
void RoomBuilder::garden() {
    Part planter{.name = "Garden.Planter", .material = "garden_stone", .uv = boxProjection(1.0f)};
    Part wall{.uv = boxProjection(1.0f)};
    const float half = 1.5f;
    addBox(wall, {half - 0.25f, 0.0f, -half}, {half, 0.5f, half - 0.25f});
    addBox(wall, {half - 0.3f, 0.5f, -half - 0.05f}, {half + 0.05f, 0.6f, half - 0.3f});
    for (int k = 0; k < 4; ++k) {
        appendTransformed(planter, wall, quarterTurn(k));
    }
    mirrorBelow(planter);
    mMarkers.push_back(std::move(planter));

    Part bed{.name = "Garden.Bed", .material = "garden_grass", .uv = boxProjection(1.5f)};
    addBox(bed, {-(half - 0.25f), 0.0f, -(half - 0.25f)}, {half - 0.25f, 0.42f, half - 0.25f});
    Part shrub{.uv = boxProjection(1.5f)};
    addOctahedron(shrub, {0.75f, 0.62f, 0.75f}, {0.32f, 0.3f, 0.32f});
    addOctahedron(shrub, {0.0f, 0.55f, 0.95f}, {0.2f, 0.18f, 0.2f});
    for (int k = 0; k < 4; ++k) {
        appendTransformed(bed, shrub, quarterTurn(k));
    }
    mirrorBelow(bed);
    mMarkers.push_back(std::move(bed));
}

// Closed-side features stand against a wall without a doorway, within lateral [-2, 2] and depth
// [3.6, 5.9].

void RoomBuilder::altar(const Frame& f) {
    addFrameBox(stonework(), f, {-1.1f, 0.0f, 4.7f}, {1.1f, 1.0f, 5.6f});
    addFrameBox(stonework(), f, {-1.25f, 1.0f, 4.6f}, {1.25f, 1.12f, 5.7f});
    addFrameBox(stonework(), f, {-1.2f, 0.0f, 4.6f}, {1.2f, 0.15f, 5.7f});
    for (float a : {-0.8f, 0.8f}) {
        addPrism(ironwork(), f.at(a, 1.12f, 5.15f), 0.08f, 0.05f, 0.35f, 6);
    }
    addFrameBox(statues(), f, {-0.3f, 1.12f, 5.0f}, {0.3f, 1.5f, 5.4f}); // reliquary
    if (mDice.chance(0.5f)) {
        banner(f);
    }
}

void RoomBuilder::statueNiche(const Frame& f) {
    addFrameBox(stonework(), f, {-0.7f, 0.0f, 4.7f}, {0.7f, 0.9f, 5.7f});
    for (float a : {-1.3f, 1.3f}) {
        addFrameBox(stonework(), f, {a - 0.2f, 0.0f, 5.5f}, {a + 0.2f, 3.6f, 5.9f});
    }
    addFrameBox(stonework(), f, {-1.55f, 3.6f, 5.45f}, {1.55f, 3.9f, 5.95f});
    // Face the statue into the room: the figure looks along -Z, the room lies along -axisD.
    glm::mat4 m(1.0f);
    m[0] = glm::vec4(f.axisA, 0.0f);
    m[1] = glm::vec4(f.up, 0.0f);
    m[2] = glm::vec4(f.axisD, 0.0f);
    m[3] = glm::vec4(f.at(0.0f, 0.9f, 5.2f), 1.0f);
    appendTransformed(statues(), enemyFigure(), m);
}

void RoomBuilder::banner(const Frame& f) {
    const float a = mDice.chance(0.5f) ? 0.0f : mDice.pick(std::vector<float>{-2.2f, 2.2f});
    // Hung proud of the string course and the dado.
    addFrameBox(banners(), f, {a - 0.7f, 1.5f, kInner - 0.14f}, {a + 0.7f, 4.2f, kInner - 0.1f});
    addFrameBox(woodwork(), f, {a - 0.85f, 4.2f, kInner - 0.2f}, {a + 0.85f, 4.3f, kInner - 0.08f}); // rod
}

void RoomBuilder::crateRow(const Frame& f) {
    for (float a : {-1.0f, 1.0f}) {
        const glm::vec3 p = f.at(a, 0.0f, 4.9f);
        crateAt(p.x, p.z);
    }
    if (mDice.chance(0.5f)) {
        const glm::vec3 p = f.at(-1.0f, 0.0f, 4.9f);
        crateAt(p.x, p.z, 1);
    }
}

void RoomBuilder::plantPair(const Frame& f) {
    for (float a : {-1.3f, 1.3f}) {
        const glm::vec3 p = f.at(a, 0.0f, 4.6f);
        plantAt(p.x, p.z);
    }
}

void RoomBuilder::wallBench(const Frame& f) {
    addFrameBox(woodwork(), f, {-1.8f, 0.42f, 5.1f}, {1.8f, 0.5f, 5.7f});
    for (float a : {-1.6f, 0.0f, 1.6f}) {
        addFrameBox(woodwork(), f, {a - 0.06f, 0.0f, 5.15f}, {a + 0.06f, 0.42f, 5.65f});
    }
}

void RoomBuilder::bookshelf(const Frame& f) {
    for (float a : {-1.7f, 1.6f}) {
        addFrameBox(woodwork(), f, {a, 0.0f, 5.35f}, {a + 0.1f, 3.0f, 5.95f});
    }
    for (float y : {0.05f, 0.75f, 1.45f, 2.15f, 2.9f}) {
        addFrameBox(woodwork(), f, {-1.6f, y, 5.35f}, {1.6f, y + 0.08f, 5.95f});
    }
    for (float y : {0.13f, 0.83f, 1.53f, 2.23f}) { // rows of books
        float a = -1.55f;
        while (a < 1.45f) {
            const float w = mDice.uniform(0.06f, 0.16f);
            addFrameBox(mDice.chance(0.7f) ? woodwork() : banners(), f, {a, y, 5.45f},
                        {a + w - 0.01f, y + mDice.uniform(0.35f, 0.55f), 5.9f});
            a += w + (mDice.chance(0.1f) ? 0.3f : 0.0f);
        }
    }
}

void RoomBuilder::weaponRack(const Frame& f) {
    addFrameBox(woodwork(), f, {-1.5f, 1.6f, 5.6f}, {1.5f, 1.72f, 5.95f});
    addFrameBox(woodwork(), f, {-1.5f, 0.3f, 5.6f}, {1.5f, 0.4f, 5.95f});
    for (float a = -1.3f; a <= 1.31f; a += 0.52f) {
        addRod(ironwork(), f.at(a, 0.35f, 5.7f), f.at(a + 0.05f, 2.3f, 5.8f), 0.03f, 0.02f, 5);
    }
}
