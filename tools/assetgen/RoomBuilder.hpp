#pragma once

#include "Dice.hpp"
#include "Mesh.hpp"
#include "RoomSpec.hpp"

#include <array>
#include <deque>
#include <map>
#include <string>
#include <vector>

// Builds one room model from its spec: the shell (RoomShell.cpp), the furnishing its theme chooses
// (RoomFurnishing.cpp, RoomFeatures.cpp) or the fixed layout of a special room (RoomSpecials.cpp), and the
// marker parts the game's room loader reads.
class RoomBuilder {
public:
    explicit RoomBuilder(const RoomSpec& spec);

    std::vector<Part> build();

private:
    float height() const { return mSpec.height; }

    Part& part(const std::string& name, const std::string& material, float tile);
    Part& floor() { return part("Floor", "stone_floor", 3.0f); }
    Part& walls() { return part("Walls", "stone_wall", 3.0f); }
    Part& trim() { return part("Trim", "stone_trim", 1.5f); }
    Part& ceiling() { return part("Ceiling", "stone_ceiling", 3.0f); }
    Part& beams() { return part("Beams", "wood_beam", 2.0f); }
    Part& stonework() { return part("Stonework", "stone_trim", 1.5f); }
    Part& woodwork() { return part("Woodwork", "wood_furniture", 1.5f); }
    Part& ironwork() { return part("Ironwork", "metal_iron", 1.0f); }
    Part& statues() { return part("Statues", "stone_statue", 1.0f); }
    Part& banners() { return part("Banners", "banner", 1.0f); }

    Part& marker(const std::string& prefix, glm::vec3 centre, bool numbered = true);
    void enemyAt(float x, float z) { marker("EnemySpawner", {x, 0.0f, z}); }
    // Crate markers sit 0.9 up, so a randomly turned unit crate (half diagonal 0.87) starts clear of the
    // floor.
    void crateAt(float x, float z, int level = 0) {
        marker("Crate", {x, 0.9f + 1.8f * static_cast<float>(level), z});
    }
    void plantAt(float x, float z) { marker("Plant", {x, 0.0f, z}); }
    void columnAt(float x, float z) { marker("Column", {x, 0.0f, z}); }

    // Shell.
    void shell();
    void doorFrame(const Frame& f);
    void wallTrim(const Frame& f, bool door);
    void cornerPillar(float sx, float sz);
    void roof();

    // What the theme puts where.
    using QuadrantFeature = void (RoomBuilder::*)(float, float);
    using SideFeature = void (RoomBuilder::*)(const Frame&);
    void furnish();
    void centre();
    void quadrant(float qx, float qz);
    void closedSide(const Frame& f);
    void enemies();

    // Quadrant features.
    void columnQuadrant(float qx, float qz);
    void crates(float qx, float qz);
    void plants(float qx, float qz);
    void barrels(float qx, float qz);
    void barrel(float x, float z);
    void pen(float qx, float qz);
    void shelves(float qx, float qz);
    void table(float qx, float qz);
    void bench(float qx, float qz);
    void sarcophagus(float qx, float qz);
    void rubble(float qx, float qz);
    void brokenColumn(float qx, float qz);
    void brazierQuadrant(float qx, float qz);
    void brazier(float x, float z, float scale);

    // Centrepieces.
    void statueDais();
    void well();
    void garden();

    // Closed-side features.
    void altar(const Frame& f);
    void statueNiche(const Frame& f);
    void banner(const Frame& f);
    void crateRow(const Frame& f);
    void plantPair(const Frame& f);
    void wallBench(const Frame& f);
    void bookshelf(const Frame& f);
    void weaponRack(const Frame& f);

    // Special rooms.
    void spawnRoom();
    void bossRoom();
    void treasureRoom();
    void healingRoom();

    RoomSpec mSpec;
    Dice mDice;
    std::array<bool, 4> mDoor{};
    std::deque<Part> mParts;
    std::deque<Part> mMarkers;
    std::map<std::string, int> mMarkerCounts;
    int mBeamStyle = 0;
    bool mPilasters = true;
};
