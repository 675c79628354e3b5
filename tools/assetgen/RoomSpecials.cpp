// The special rooms (doorway on +X only): spawn, boss, treasure and healing.

#include "RoomBuilder.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

void RoomBuilder::spawnRoom() {
    // A tall entrance hall: the player starts 5 units above the middle of the floor and settles, so the
    // middle stays clear and the ceiling is high above.
    for (float qx : {-1.0f, 1.0f}) {
        for (float qz : {-1.0f, 1.0f}) {
            const float x = qx * 3.3f, z = qz * 3.3f;
            addBox(stonework(), {x - 0.55f, 0.0f, z - 0.55f}, {x + 0.55f, 0.4f, z + 0.55f});
            addPrism(stonework(), {x, 0.4f, z}, 0.4f, 0.36f, height() - 1.0f, 12);
            addBox(stonework(), {x - 0.55f, height() - 0.6f, z - 0.55f}, {x + 0.55f, height(), z + 0.55f});
        }
    }
    banner(sideFrame(2));
    banner(sideFrame(1));
    banner(sideFrame(3));
    brazier(4.6f, 2.7f, 1.0f);
    brazier(4.6f, -2.7f, 1.0f);
    plantAt(-4.6f, 4.4f);
    plantAt(-4.6f, -4.6f);
    crateAt(-4.8f, 1.6f);
    crateAt(-1.8f, -4.7f);
    wallBench(sideFrame(1));
}

void RoomBuilder::bossRoom() {
    const Frame back = sideFrame(2);
    addFrameBox(stonework(), back, {-1.9f, 0.0f, 4.2f}, {1.9f, 0.25f, 5.95f}); // dais
    addFrameBox(statues(), back, {-0.9f, 0.25f, 4.9f}, {0.9f, 0.9f, 5.7f});    // seat
    addFrameBox(statues(), back, {-0.9f, 0.9f, 5.45f}, {0.9f, 3.4f, 5.8f});    // back
    for (float a : {-1.05f, 1.05f}) {
        addFrameBox(statues(), back, {a - 0.15f, 0.25f, 4.9f}, {a + 0.15f, 1.35f, 5.7f});
        addOctahedron(statues(), back.at(a * 0.8f, 3.55f, 5.6f), glm::vec3(0.2f));
    }
    for (float qz : {-1.0f, 1.0f}) {
        brazier(-3.9f, qz * 2.6f, 1.1f);
        for (float x : {-2.0f, 2.0f}) {
            const float z = qz * 4.0f;
            addBox(stonework(), {x - 0.5f, 0.0f, z - 0.5f}, {x + 0.5f, 0.35f, z + 0.5f});
            addPrism(stonework(), {x, 0.35f, z}, 0.38f, 0.34f, height() - 0.95f, 12);
            addBox(stonework(), {x - 0.5f, height() - 0.6f, z - 0.5f}, {x + 0.5f, height(), z + 0.5f});
        }
        rubble(1.0f, qz);
    }
    banner(sideFrame(1));
    banner(sideFrame(3));
    marker("BossSpawner", {-3.0f, 0.0f, 0.0f});
    enemyAt(-1.5f, 2.6f);
    enemyAt(-1.5f, -2.6f);
}

void RoomBuilder::treasureRoom() {
    // The chest stands against the back wall facing the doorway; its front is the model's +X.
    marker("Chest", {-4.3f, 0.12f, 0.0f}, false); // on the low platform
    const Frame back = sideFrame(2);
    addFrameBox(stonework(), back, {-1.6f, 0.0f, 3.8f}, {1.6f, 0.12f, 5.95f});
    Part& gold = part("Gold", "metal_gold", 0.5f);
    for (float qz : {-1.0f, 1.0f}) {
        for (int i = 0; i < 7; ++i) {
            const glm::vec3 at(-4.9f + mDice.uniform(-0.5f, 0.6f), 0.12f,
                               qz * (1.6f + mDice.uniform(0.0f, 0.9f)));
            addOctahedron(gold, at,
                          {mDice.uniform(0.2f, 0.4f), mDice.uniform(0.1f, 0.25f), mDice.uniform(0.2f, 0.4f)});
        }
        brazier(-2.6f, qz * 2.8f, 1.0f);
        sarcophagus(1.0f, qz);
        banner(sideFrame(qz > 0 ? 1 : 3));
    }
    statueNiche(sideFrame(1));
    enemyAt(-1.2f, 1.8f);
    enemyAt(-1.2f, -1.8f);
}

void RoomBuilder::healingRoom() {
    // The pool is drawn from its own geometry at the room origin without the room's turn, so it is round
    // (symmetric under quarter turns) and centred on the origin.
    Part pool{.name = "HealingPool", .material = "healing_pool"};
    auto region = [](float u0) {
        return [u0](const glm::vec3& p, const glm::vec3&) {
            return glm::vec2(u0 + 0.5f * std::clamp((p.x + 1.7f) / 3.4f, 0.0f, 1.0f),
                             std::clamp((p.z + p.y + 1.7f) / 3.4f, 0.0f, 1.0f));
        };
    };
    pool.uv = region(0.5f);
    const int segments = 16;
    for (int i = 0; i < segments; ++i) {
        const float t0 = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float t1 = glm::two_pi<float>() * static_cast<float>(i + 1) / segments;
        std::array<glm::vec3, 8> corners;
        for (int k = 0; k < 8; ++k) {
            const float t = (k & 1) ? t1 : t0;
            const float r = (k & 2) ? 1.65f : 1.25f;
            const float y = (k & 4) ? 0.35f : 0.0f;
            corners[static_cast<size_t>(k)] = {r * std::cos(t), y, r * std::sin(t)};
        }
        addHexahedron(pool, corners);
    }
    pool.uv = region(0.0f);
    addPrism(pool, {0.0f, 0.02f, 0.0f}, 1.28f, 1.28f, 0.16f, segments);
    mMarkers.push_back(std::move(pool));

    for (float qx : {-1.0f, 1.0f}) {
        for (float qz : {-1.0f, 1.0f}) {
            columnAt(qx * 3.2f, qz * 3.2f);
            plantAt(qx * 4.4f, qz * 4.4f);
        }
    }
    plantPair(sideFrame(2));
    wallBench(sideFrame(1));
    wallBench(sideFrame(3));
}
