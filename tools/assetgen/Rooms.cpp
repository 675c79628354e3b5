#include "Rooms.hpp"

#include "ObjFile.hpp"
#include "Props.hpp"
#include "Texture.hpp"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <format>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Room metrics. A room fills a 15 x 15 cell around its origin. Walls stand inset (inner face 6.0, outer 6.5
// from the centre), so two neighbours without a connection never share a wall plane; each doorway continues
// as a short stub passage to the cell edge at 7.5, where it meets the neighbour's stub with the same
// cross-section.
constexpr float kInner = 6.0f;
constexpr float kOuter = 6.5f;
constexpr float kEdge = 7.5f;
constexpr float kSlab = 0.3f;      // floor and ceiling thickness
constexpr float kDoorHalf = 1.5f;  // the doorway is 3 wide...
constexpr float kJamb = 3.0f;      // ...with upright sides 3 high under a round arch: 4.5 at the apex,
constexpr int kArchSegments = 8;   // so the boss (radius 0.45, 3.0 + 2 x 0.45 tall) passes the middle
constexpr float kStubHalf = 2.25f; // the stub block around the passage
constexpr float kStubTop = 5.0f;
constexpr float kDoorFrame = 0.35f; // moulding around the doorway on the room side
constexpr float kPilaster = 3.6f;   // lateral position of the wall pilasters and ceiling beams
constexpr float kMarkerRadius = 0.15f;

enum class Special { None, Spawn, Boss, Treasure, Healing };
enum class Theme { Hall, Storage, Garden, Crypt, Library, Ruin, Shrine, Courtyard };

struct RoomSpec {
    std::string path; // relative to assets/models/rooms
    std::vector<int> doorways;
    Theme theme = Theme::Hall;
    Special special = Special::None;
    float height = 5.0f;
    bool openRoof = false;
};

// The doorway outline in a side frame: up the left jamb, over the arch, down the right jamb.
Profile doorwayProfile() {
    Profile profile;
    profile.points.push_back({-kDoorHalf, 0.0f});
    for (int i = 0; i <= kArchSegments; ++i) {
        const float angle = glm::pi<float>() * (1.0f - static_cast<float>(i) / kArchSegments);
        profile.points.push_back({kDoorHalf * std::cos(angle), kJamb + kDoorHalf * std::sin(angle)});
    }
    profile.points.push_back({kDoorHalf, 0.0f});
    return profile;
}

// Small deterministic generator: the same rooms on every machine and every run.
class Dice {
public:
    explicit Dice(const std::string& name) {
        uint32_t hash = 2166136261u;
        for (char c : name) {
            hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
        }
        mEngine.seed(hash);
    }
    float uniform(float low, float high) {
        return low + (high - low) * static_cast<float>(mEngine() >> 8) * (1.0f / 16777216.0f);
    }
    int below(int n) { return static_cast<int>(mEngine() % static_cast<uint32_t>(n)); }
    bool chance(float p) { return uniform(0.0f, 1.0f) < p; }
    template <typename T> const T& pick(const std::vector<T>& values) {
        return values[static_cast<size_t>(below(static_cast<int>(values.size())))];
    }

private:
    std::mt19937 mEngine;
};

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

class RoomBuilder {
public:
    explicit RoomBuilder(const RoomSpec& spec) : mSpec(spec), mDice(spec.path) {
        for (int side : spec.doorways) {
            mDoor[static_cast<size_t>(side)] = true;
        }
    }

    std::vector<Part> build() {
        shell();
        furnish();
        std::vector<Part> parts;
        for (auto& part : mParts) {
            if (!part.corners.empty()) {
                parts.push_back(std::move(part));
            }
        }
        for (auto& marker : mMarkers) {
            parts.push_back(std::move(marker));
        }
        return parts;
    }

private:
    float height() const { return mSpec.height; }

    Part& part(const std::string& name, const std::string& material, float tile) {
        for (auto& p : mParts) {
            if (p.name == name) {
                return p;
            }
        }
        mParts.push_back(Part{.name = name, .material = material, .uv = boxProjection(tile)});
        return mParts.back();
    }
    Part& floor() { return part("Floor", "stone_floor", 3.0f); }
    Part& walls() { return part("Walls", "stone_wall", 3.0f); }
    Part& trim() { return part("Trim", "stone_trim", 1.5f); }
    Part& ceiling() { return part("Ceiling", "stone_ceiling", 3.0f); }
    Part& beams() { return part("Beams", "wood_beam", 2.0f); }
    Part& stonework() { return part("Stonework", "stone_trim", 1.5f); }
    Part& woodwork() { return part("Woodwork", "wood_furniture", 1.5f); }
    Part& ironwork() { return part("Ironwork", "metal_iron", 1.0f); }
    Part& statues() { return part("Statues", "stone_statue", 1.0f); }
    Part& banners() {
        Part& p = part("Banners", "banner", 1.0f);
        return p;
    }

    Part& marker(const std::string& prefix, glm::vec3 centre, bool numbered = true) {
        const int number = ++mMarkerCounts[prefix];
        mMarkers.push_back(Part{.name = numbered ? std::format("{}.{:03}", prefix, number) : prefix});
        addOctahedron(mMarkers.back(), centre, glm::vec3(kMarkerRadius));
        return mMarkers.back();
    }
    void enemyAt(float x, float z) { marker("EnemySpawner", {x, 0.0f, z}); }
    // Crate markers sit 0.9 up, so a randomly turned unit crate (half diagonal 0.87) starts clear of the
    // floor.
    void crateAt(float x, float z, int level = 0) {
        marker("Crate", {x, 0.9f + 1.8f * static_cast<float>(level), z});
    }
    void plantAt(float x, float z) { marker("Plant", {x, 0.0f, z}); }
    void columnAt(float x, float z) { marker("Column", {x, 0.0f, z}); }

    // ---- shell: floor, walls with doorways and stubs, trims, pillars, ceiling
    // --------------------------------

    void shell() {
        const Profile profile = doorwayProfile();
        addBox(floor(), {-kOuter, -kSlab, -kOuter}, {kOuter, 0.0f, kOuter});
        mBeamStyle = mSpec.openRoof ? 3 : mDice.below(4);
        mPilasters =
            mSpec.openRoof || mBeamStyle != 2 || mDice.chance(0.6f) || mSpec.special != Special::None;
        for (int side = 0; side < 4; ++side) {
            const Frame f = sideFrame(side);
            const bool door = mDoor[static_cast<size_t>(side)];
            addPiercedSlab(walls(), f, -kInner, kInner, 0.0f, height(), kInner, kOuter,
                           door ? &profile : nullptr);
            if (door) {
                addPiercedSlab(walls(), f, -kStubHalf, kStubHalf, -kSlab, kStubTop, kOuter, kEdge, &profile);
                doorFrame(f);
            }
            wallTrim(f, door);
        }
        for (float sx : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                cornerPillar(sx, sz);
            }
        }
        roof();
    }

    void doorFrame(const Frame& f) {
        const float front = kInner - 0.15f;
        for (float side : {-1.0f, 1.0f}) {
            const float a0 = side * kDoorHalf, a1 = side * (kDoorHalf + kDoorFrame);
            addFrameBox(trim(), f, {std::min(a0, a1), 0.0f, front}, {std::max(a0, a1), kJamb, kInner});
            const float b1 = side * (kDoorHalf + kDoorFrame + 0.05f); // plinth, kept out of the opening
            addFrameBox(trim(), f, {std::min(a0, b1), 0.0f, front - 0.08f}, {std::max(a0, b1), 0.3f, kInner});
        }
        for (int i = 0; i < kArchSegments; ++i) {
            const float t0 = glm::pi<float>() * static_cast<float>(i) / kArchSegments;
            const float t1 = glm::pi<float>() * static_cast<float>(i + 1) / kArchSegments;
            std::array<glm::vec3, 8> corners;
            for (int k = 0; k < 8; ++k) {
                const float t = (k & 1) ? t1 : t0;
                const float r = (k & 2) ? kDoorHalf + kDoorFrame : kDoorHalf;
                const float d = (k & 4) ? kInner : front;
                corners[static_cast<size_t>(k)] = f.at(r * std::cos(t), kJamb + r * std::sin(t), d);
            }
            addHexahedron(trim(), corners);
        }
        addFrameBox(trim(), f, {-0.22f, kJamb + kDoorHalf - 0.1f, front - 0.07f},
                    {0.22f, kJamb + kDoorHalf + kDoorFrame + 0.15f, kInner}); // keystone
    }

    void wallTrim(const Frame& f, bool door) {
        const float h = height();
        const float reach = kDoorHalf + kDoorFrame + 0.05f;
        std::vector<std::pair<float, float>> runs =
            door ? std::vector<std::pair<float, float>>{{-kInner, -reach}, {reach, kInner}}
                 : std::vector<std::pair<float, float>>{{-kInner, kInner}};
        const std::vector<std::pair<float, float>> courses =
            door ? std::vector<std::pair<float, float>>{{-kInner, -reach - 0.1f}, {reach + 0.1f, kInner}}
                 : runs;
        for (auto [a0, a1] : runs) {
            addFrameBox(trim(), f, {a0, 0.0f, kInner - 0.12f}, {a1, 0.25f, kInner}); // skirting
            addFrameBox(trim(), f, {a0, 0.25f, kInner - 0.05f}, {a1, 1.1f, kInner}); // dado of dressed stone
            addFrameBox(trim(), f, {a0, 1.1f, kInner - 0.1f}, {a1, 1.2f, kInner});
        }
        for (auto [a0, a1] : courses) {
            addFrameBox(trim(), f, {a0, kJamb + 0.3f, kInner - 0.08f},
                        {a1, kJamb + 0.42f, kInner}); // string course
        }
        addFrameBox(trim(), f, {-kInner, h - 0.3f, kInner - 0.2f}, {kInner, h, kInner}); // cornice
        addFrameBox(trim(), f, {-kInner, h - 0.42f, kInner - 0.1f}, {kInner, h - 0.3f, kInner});
        if (!mPilasters) {
            return;
        }
        for (float a : {-kPilaster, kPilaster}) {
            // Iron sconce with a burnt-out torch on the pilaster's face.
            addFrameBox(ironwork(), f, {a - 0.06f, 2.3f, kInner - 0.45f}, {a + 0.06f, 2.4f, kInner - 0.25f});
            addPrism(ironwork(), f.at(a, 2.4f, kInner - 0.45f), 0.05f, 0.09f, 0.12f, 6);
            addRod(woodwork(), f.at(a, 2.35f, kInner - 0.45f), f.at(a, 2.75f, kInner - 0.5f), 0.03f, 0.04f,
                   6);
            addFrameBox(trim(), f, {a - 0.3f, 0.0f, kInner - 0.25f}, {a + 0.3f, h, kInner});
            addFrameBox(trim(), f, {a - 0.38f, 0.0f, kInner - 0.33f}, {a + 0.38f, 0.35f, kInner});
            addFrameBox(trim(), f, {a - 0.4f, h - 0.65f, kInner - 0.38f}, {a + 0.4f, h - 0.42f, kInner});
        }
    }

    void cornerPillar(float sx, float sz) {
        const float h = height();
        auto box = [&](float inner, float y0, float y1) {
            addBox(trim(), {std::min(sx * inner, sx * kOuter), y0, std::min(sz * inner, sz * kOuter)},
                   {std::max(sx * inner, sx * kOuter), y1, std::max(sz * inner, sz * kOuter)});
        };
        box(5.5f, 0.0f, h);
        box(5.38f, 0.0f, 0.35f);
        box(5.36f, h - 0.65f, h - 0.42f);
    }

    void roof() {
        const float h = height();
        if (mSpec.openRoof) {
            // An open square over the middle lets the sky and the directional light in.
            const float hole = kPilaster - 0.25f;
            addBox(ceiling(), {-kOuter, h, hole}, {kOuter, h + kSlab, kOuter});
            addBox(ceiling(), {-kOuter, h, -kOuter}, {kOuter, h + kSlab, -hole});
            addBox(ceiling(), {hole, h, -hole}, {kOuter, h + kSlab, hole});
            addBox(ceiling(), {-kOuter, h, -hole}, {-hole, h + kSlab, hole});
            marker("Sky", {0.0f, h + 1.5f, 0.0f}, false);
        } else {
            addBox(ceiling(), {-kOuter, h, -kOuter}, {kOuter, h + kSlab, kOuter});
        }
        // Beams rest on the pilasters; the second direction sits a little higher so crossings never share a
        // face.
        if (mBeamStyle == 0) {
            // Stone ribs instead of timber: transverse arches spring from the pilasters.
            for (float z : {-kPilaster, kPilaster}) {
                addBox(trim(), {-kInner, h - 0.35f, z - 0.22f}, {kInner, h, z + 0.22f});
            }
            for (float x : {-kPilaster, kPilaster}) {
                addBox(trim(), {x - 0.2f, h - 0.3f, -kInner}, {x + 0.2f, h, kInner});
            }
        }
        if (mBeamStyle == 1 || mBeamStyle == 3) {
            for (float z : {-kPilaster, kPilaster}) {
                addBox(beams(), {-kInner, h - 0.45f, z - 0.2f}, {kInner, h, z + 0.2f});
            }
        }
        if (mBeamStyle == 2 || mBeamStyle == 3) {
            for (float x : {-kPilaster, kPilaster}) {
                addBox(beams(), {x - 0.18f, h - 0.38f, -kInner}, {x + 0.18f, h, kInner});
            }
        }
    }

    // ---- furnishing
    // ---------------------------------------------------------------------------------------------

    void furnish() {
        switch (mSpec.special) {
        case Special::Spawn:
            spawnRoom();
            return;
        case Special::Boss:
            bossRoom();
            return;
        case Special::Treasure:
            treasureRoom();
            return;
        case Special::Healing:
            healingRoom();
            return;
        case Special::None:
            break;
        }
        centre();
        for (float qx : {-1.0f, 1.0f}) {
            for (float qz : {-1.0f, 1.0f}) {
                quadrant(qx, qz);
            }
        }
        for (int side = 0; side < 4; ++side) {
            if (!mDoor[static_cast<size_t>(side)]) {
                closedSide(sideFrame(side));
            }
        }
        enemies();
    }

    void centre() {
        switch (mSpec.theme) {
        case Theme::Garden:
        case Theme::Courtyard:
            garden();
            plantAt(0.0f, 0.0f);
            return;
        case Theme::Hall:
            if (mDice.chance(0.5f)) {
                statueDais();
            }
            return;
        case Theme::Shrine:
            statueDais();
            return;
        case Theme::Ruin:
            if (mDice.chance(0.6f)) {
                well();
            }
            return;
        case Theme::Crypt:
            if (mDice.chance(0.5f)) {
                columnAt(0.0f, 0.0f);
            }
            return;
        default:
            if (mDice.chance(0.3f)) {
                brazier(0.0f, 0.0f, 1.2f);
            }
            return;
        }
    }

    using QuadrantFeature = void (RoomBuilder::*)(float, float);

    void quadrant(float qx, float qz) {
        std::vector<QuadrantFeature> options;
        switch (mSpec.theme) {
        case Theme::Hall:
            options = {&RoomBuilder::columnQuadrant};
            break;
        case Theme::Storage:
            options = {&RoomBuilder::crates, &RoomBuilder::barrels, &RoomBuilder::pen, &RoomBuilder::shelves};
            break;
        case Theme::Garden:
        case Theme::Courtyard:
            options = {&RoomBuilder::plants, &RoomBuilder::plants, &RoomBuilder::columnQuadrant,
                       &RoomBuilder::bench};
            break;
        case Theme::Crypt:
            options = {&RoomBuilder::sarcophagus, &RoomBuilder::sarcophagus, &RoomBuilder::rubble,
                       &RoomBuilder::brazierQuadrant};
            break;
        case Theme::Library:
            options = {&RoomBuilder::shelves, &RoomBuilder::table, &RoomBuilder::crates};
            break;
        case Theme::Ruin:
            options = {&RoomBuilder::rubble, &RoomBuilder::plants, &RoomBuilder::crates,
                       &RoomBuilder::brokenColumn};
            break;
        case Theme::Shrine:
            options = {&RoomBuilder::brazierQuadrant, &RoomBuilder::plants, &RoomBuilder::bench};
            break;
        }
        if (mDice.chance(0.15f) && mSpec.theme != Theme::Hall) {
            return; // leave a corner empty now and then
        }
        (this->*mDice.pick(options))(qx, qz);
    }

    using SideFeature = void (RoomBuilder::*)(const Frame&);

    void closedSide(const Frame& f) {
        std::vector<SideFeature> options;
        switch (mSpec.theme) {
        case Theme::Hall:
        case Theme::Shrine:
            options = {&RoomBuilder::altar, &RoomBuilder::statueNiche, &RoomBuilder::banner};
            break;
        case Theme::Storage:
            options = {&RoomBuilder::crateRow, &RoomBuilder::bookshelf, &RoomBuilder::weaponRack};
            break;
        case Theme::Garden:
        case Theme::Courtyard:
            options = {&RoomBuilder::plantPair, &RoomBuilder::wallBench};
            break;
        case Theme::Crypt:
            options = {&RoomBuilder::altar, &RoomBuilder::statueNiche};
            break;
        case Theme::Library:
            options = {&RoomBuilder::bookshelf, &RoomBuilder::bookshelf, &RoomBuilder::wallBench};
            break;
        case Theme::Ruin:
            options = {&RoomBuilder::plantPair, &RoomBuilder::banner, &RoomBuilder::crateRow};
            break;
        }
        (this->*mDice.pick(options))(f);
    }

    void enemies() {
        std::vector<glm::vec2> spots = {{3.0f, 0.0f}, {-3.0f, 0.0f}, {0.0f, 3.0f},  {0.0f, -3.0f},
                                        {2.1f, 2.1f}, {-2.1f, 2.1f}, {2.1f, -2.1f}, {-2.1f, -2.1f}};
        const int doors = static_cast<int>(mSpec.doorways.size());
        const int count = doors >= 3 ? 2 + mDice.below(2) : 1 + mDice.below(2);
        for (int i = 0; i < count && !spots.empty(); ++i) {
            const auto index = static_cast<size_t>(mDice.below(static_cast<int>(spots.size())));
            enemyAt(spots[index].x, spots[index].y);
            spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }

    // Quadrant features keep to |x|, |z| in [2.6, 5.4], clear of the lanes between the doorways and the
    // middle.

    void columnQuadrant(float qx, float qz) {
        columnAt(qx * 3.2f, qz * 3.2f);
        if (mSpec.theme != Theme::Hall && mDice.chance(0.5f)) {
            plantAt(qx * 4.4f, qz * 4.4f);
        }
    }

    void crates(float qx, float qz) {
        crateAt(qx * 4.6f, qz * 4.6f);
        if (mDice.chance(0.6f)) {
            crateAt(qx * 4.6f, qz * 4.6f, 1);
        }
        if (mDice.chance(0.7f)) {
            crateAt(qx * 2.9f, qz * 4.6f);
        }
        if (mDice.chance(0.5f)) {
            crateAt(qx * 4.6f, qz * 2.9f);
        }
    }

    void plants(float qx, float qz) {
        plantAt(qx * 4.2f, qz * 4.2f);
        if (mDice.chance(0.6f)) {
            plantAt(qx * 2.9f, qz * 4.4f);
        }
        if (mDice.chance(0.4f)) {
            plantAt(qx * 4.4f, qz * 2.9f);
        }
    }

    void barrels(float qx, float qz) {
        for (glm::vec2 p : {glm::vec2(4.7f, 4.7f), glm::vec2(4.7f, 3.7f), glm::vec2(3.7f, 4.7f)}) {
            if (p.x < 4.0f && mDice.chance(0.4f)) {
                continue;
            }
            barrel(qx * p.x, qz * p.y);
        }
    }

    void barrel(float x, float z) {
        const float phase = mDice.uniform(0.0f, 1.0f);
        addPrism(woodwork(), {x, 0.0f, z}, 0.36f, 0.42f, 0.5f, 10, phase);
        addPrism(woodwork(), {x, 0.5f, z}, 0.42f, 0.36f, 0.5f, 10, phase);
        for (float y : {0.18f, 0.78f}) {
            addPrism(ironwork(), {x, y, z}, 0.41f, 0.43f, 0.06f, 10, phase, false, false);
        }
    }

    void pen(float qx, float qz) {
        // A low stone wall closing off the corner, with crates stored behind it.
        const float wallHeight = 1.0f;
        addBox(stonework(), {std::min(qx * 2.7f, qx * 5.45f), 0.0f, std::min(qz * 2.7f, qz * 3.0f)},
               {std::max(qx * 2.7f, qx * 5.45f), wallHeight, std::max(qz * 2.7f, qz * 3.0f)});
        addBox(stonework(), {std::min(qx * 2.7f, qx * 3.0f), 0.0f, std::min(qz * 3.0f, qz * 5.45f)},
               {std::max(qx * 2.7f, qx * 3.0f), wallHeight, std::max(qz * 3.0f, qz * 5.45f)});
        crateAt(qx * 4.4f, qz * 4.4f);
        if (mDice.chance(0.5f)) {
            crateAt(qx * 4.4f, qz * 4.4f, 1);
        }
    }

    void shelves(float qx, float qz) {
        // Free-standing rack with shelves, parallel to the nearer X wall.
        const float x0 = qx * 2.8f, x1 = qx * 5.2f, z0 = qz * 5.0f, z1 = qz * 5.55f;
        const glm::vec3 lo(std::min(x0, x1), 0.0f, std::min(z0, z1)),
            hi(std::max(x0, x1), 2.4f, std::max(z0, z1));
        for (float x : {lo.x, hi.x - 0.1f}) {
            addBox(woodwork(), {x, 0.0f, lo.z}, {x + 0.1f, hi.y, hi.z});
        }
        for (float y : {0.1f, 0.85f, 1.6f, 2.3f}) {
            addBox(woodwork(), {lo.x + 0.1f, y, lo.z}, {hi.x - 0.1f, y + 0.08f, hi.z});
        }
        for (int i = 0; i < 5; ++i) { // a few stored boxes and jars on the shelves
            const float x = mDice.uniform(lo.x + 0.3f, hi.x - 0.5f);
            const float y = mDice.pick(std::vector<float>{0.18f, 0.93f, 1.68f});
            addBox(mDice.chance(0.5f) ? woodwork() : stonework(), {x, y, lo.z + 0.1f},
                   {x + mDice.uniform(0.15f, 0.4f), y + mDice.uniform(0.2f, 0.5f), hi.z - 0.1f});
        }
    }

    void table(float qx, float qz) {
        const float cx = qx * 4.0f, cz = qz * 4.1f;
        addBox(woodwork(), {cx - 0.9f, 0.85f, cz - 0.55f}, {cx + 0.9f, 0.95f, cz + 0.55f});
        for (float sx : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const float lx = cx + sx * 0.75f, lz = cz + sz * 0.4f;
                addBox(woodwork(), {lx - 0.06f, 0.0f, lz - 0.06f}, {lx + 0.06f, 0.85f, lz + 0.06f});
            }
            addBox(woodwork(), {cx - 0.8f, 0.45f, cz + sx * 0.95f - 0.15f},
                   {cx + 0.8f, 0.52f, cz + sx * 0.95f + 0.15f});
            for (float lx : {cx - 0.65f, cx + 0.65f}) {
                addBox(woodwork(), {lx - 0.05f, 0.0f, cz + sx * 0.95f - 0.1f},
                       {lx + 0.05f, 0.45f, cz + sx * 0.95f + 0.1f});
            }
        }
        addPrism(ironwork(), {cx + 0.3f, 0.95f, cz}, 0.08f, 0.06f, 0.2f, 8); // candle holder
    }

    void bench(float qx, float qz) {
        const float cx = qx * 3.9f, cz = qz * 4.8f;
        addBox(woodwork(), {cx - 1.0f, 0.42f, cz - 0.22f}, {cx + 1.0f, 0.5f, cz + 0.22f});
        for (float lx : {cx - 0.8f, cx + 0.8f}) {
            addBox(woodwork(), {lx - 0.06f, 0.0f, cz - 0.18f}, {lx + 0.06f, 0.42f, cz + 0.18f});
        }
        plantAt(qx * 3.0f, qz * 3.0f);
    }

    void sarcophagus(float qx, float qz) {
        const float cx = qx * 4.1f, cz = qz * 4.0f;
        const bool alongX = mDice.chance(0.5f);
        const glm::vec2 half = alongX ? glm::vec2(1.1f, 0.55f) : glm::vec2(0.55f, 1.1f);
        addBox(stonework(), {cx - half.x, 0.0f, cz - half.y}, {cx + half.x, 0.15f, cz + half.y});
        addBox(stonework(), {cx - half.x + 0.08f, 0.15f, cz - half.y + 0.08f},
               {cx + half.x - 0.08f, 0.8f, cz + half.y - 0.08f});
        addBox(stonework(), {cx - half.x, 0.8f, cz - half.y}, {cx + half.x, 0.95f, cz + half.y});
        addBox(statues(), {cx - half.x * 0.7f, 0.95f, cz - half.y * 0.55f},
               {cx + half.x * 0.7f, 1.08f, cz + half.y * 0.55f});
    }

    void rubble(float qx, float qz) {
        for (int i = 0; i < 6; ++i) {
            const glm::vec3 at(qx * mDice.uniform(2.9f, 5.1f), 0.0f, qz * mDice.uniform(2.9f, 5.1f));
            const glm::vec3 size(mDice.uniform(0.25f, 0.6f), mDice.uniform(0.15f, 0.45f),
                                 mDice.uniform(0.25f, 0.6f));
            glm::mat4 m = glm::translate(glm::mat4(1.0f), at + glm::vec3(0, size.y * 0.4f, 0));
            m = glm::rotate(m, mDice.uniform(0.0f, 3.0f), glm::vec3(0, 1, 0));
            m = glm::rotate(m, mDice.uniform(-0.3f, 0.3f), glm::vec3(1, 0, 0));
            addTransformedBox(stonework(), glm::scale(m, size));
        }
        if (mDice.chance(0.5f)) {
            plantAt(qx * 4.5f, qz * 4.5f);
        }
    }

    void brokenColumn(float qx, float qz) {
        const float x = qx * 3.3f, z = qz * 3.3f;
        addBox(stonework(), {x - 0.45f, 0.0f, z - 0.45f}, {x + 0.45f, 0.25f, z + 0.45f});
        addPrism(stonework(), {x, 0.25f, z}, 0.32f, 0.3f, mDice.uniform(0.8f, 1.8f), 12);
        // The fallen drum lies beside it, along the wall.
        addRod(stonework(), {qx * 4.9f, 0.3f, qz * 2.9f}, {qx * 4.9f, 0.3f, qz * 5.0f}, 0.3f, 0.28f, 12);
    }

    void brazierQuadrant(float qx, float qz) {
        brazier(qx * 3.4f, qz * 3.4f, 1.0f);
        if (mDice.chance(0.5f)) {
            plantAt(qx * 4.6f, qz * 4.6f);
        }
    }

    void brazier(float x, float z, float scale) {
        addBox(stonework(), {x - 0.35f * scale, 0.0f, z - 0.35f * scale},
               {x + 0.35f * scale, 0.15f, z + 0.35f * scale});
        addPrism(stonework(), {x, 0.15f, z}, 0.2f * scale, 0.14f * scale, 0.75f * scale, 8);
        addPrism(ironwork(), {x, 0.15f + 0.75f * scale, z}, 0.15f * scale, 0.45f * scale, 0.25f * scale, 10);
        addPrism(stonework(), {x, 0.2f + 0.9f * scale, z}, 0.38f * scale, 0.2f * scale, 0.08f * scale,
                 10); // coals
    }

    void statueDais() {
        addBox(stonework(), {-1.3f, 0.0f, -1.3f}, {1.3f, 0.2f, 1.3f});
        addBox(stonework(), {-0.55f, 0.2f, -0.55f}, {0.55f, 1.1f, 0.55f});
        addBox(stonework(), {-0.65f, 1.1f, -0.65f}, {0.65f, 1.2f, 0.65f});
        const int turn = mDice.below(4);
        appendTransformed(statues(), enemyFigure(),
                          glm::translate(glm::mat4(1.0f), glm::vec3(0, 1.2f, 0)) * quarterTurn(turn));
    }

    void well() {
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
    void garden() {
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

    void altar(const Frame& f) {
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

    void statueNiche(const Frame& f) {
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

    void banner(const Frame& f) {
        const float a = mDice.chance(0.5f) ? 0.0f : mDice.pick(std::vector<float>{-2.2f, 2.2f});
        // Hung proud of the string course and the dado.
        addFrameBox(banners(), f, {a - 0.7f, 1.5f, kInner - 0.14f}, {a + 0.7f, 4.2f, kInner - 0.1f});
        addFrameBox(woodwork(), f, {a - 0.85f, 4.2f, kInner - 0.2f},
                    {a + 0.85f, 4.3f, kInner - 0.08f}); // rod
    }

    void crateRow(const Frame& f) {
        for (float a : {-1.0f, 1.0f}) {
            const glm::vec3 p = f.at(a, 0.0f, 4.9f);
            crateAt(p.x, p.z);
        }
        if (mDice.chance(0.5f)) {
            const glm::vec3 p = f.at(-1.0f, 0.0f, 4.9f);
            crateAt(p.x, p.z, 1);
        }
    }

    void plantPair(const Frame& f) {
        for (float a : {-1.3f, 1.3f}) {
            const glm::vec3 p = f.at(a, 0.0f, 4.6f);
            plantAt(p.x, p.z);
        }
    }

    void wallBench(const Frame& f) {
        addFrameBox(woodwork(), f, {-1.8f, 0.42f, 5.1f}, {1.8f, 0.5f, 5.7f});
        for (float a : {-1.6f, 0.0f, 1.6f}) {
            addFrameBox(woodwork(), f, {a - 0.06f, 0.0f, 5.15f}, {a + 0.06f, 0.42f, 5.65f});
        }
    }

    void bookshelf(const Frame& f) {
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

    void weaponRack(const Frame& f) {
        addFrameBox(woodwork(), f, {-1.5f, 1.6f, 5.6f}, {1.5f, 1.72f, 5.95f});
        addFrameBox(woodwork(), f, {-1.5f, 0.3f, 5.6f}, {1.5f, 0.4f, 5.95f});
        for (float a = -1.3f; a <= 1.31f; a += 0.52f) {
            addRod(ironwork(), f.at(a, 0.35f, 5.7f), f.at(a + 0.05f, 2.3f, 5.8f), 0.03f, 0.02f, 5);
        }
    }

    // ---- special rooms (doorway on +X only)
    // ---------------------------------------------------------------------

    void spawnRoom() {
        // A tall entrance hall: the player starts 5 units above the middle of the floor and settles, so the
        // middle stays clear and the ceiling is high above.
        for (float qx : {-1.0f, 1.0f}) {
            for (float qz : {-1.0f, 1.0f}) {
                const float x = qx * 3.3f, z = qz * 3.3f;
                addBox(stonework(), {x - 0.55f, 0.0f, z - 0.55f}, {x + 0.55f, 0.4f, z + 0.55f});
                addPrism(stonework(), {x, 0.4f, z}, 0.4f, 0.36f, height() - 1.0f, 12);
                addBox(stonework(), {x - 0.55f, height() - 0.6f, z - 0.55f},
                       {x + 0.55f, height(), z + 0.55f});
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

    void bossRoom() {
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

    void treasureRoom() {
        // The chest stands against the back wall facing the doorway; its front is the model's +X.
        marker("Chest", {-4.3f, 0.12f, 0.0f}, false); // on the low platform
        const Frame back = sideFrame(2);
        addFrameBox(stonework(), back, {-1.6f, 0.0f, 3.8f}, {1.6f, 0.12f, 5.95f});
        Part& gold = part("Gold", "metal_gold", 0.5f);
        for (float qz : {-1.0f, 1.0f}) {
            for (int i = 0; i < 7; ++i) {
                const glm::vec3 at(-4.9f + mDice.uniform(-0.5f, 0.6f), 0.12f,
                                   qz * (1.6f + mDice.uniform(0.0f, 0.9f)));
                addOctahedron(
                    gold, at,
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

    void healingRoom() {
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

    RoomSpec mSpec;
    Dice mDice;
    std::array<bool, 4> mDoor{};
    std::deque<Part> mParts;
    std::deque<Part> mMarkers;
    std::map<std::string, int> mMarkerCounts;
    int mBeamStyle = 0;
    bool mPilasters = true;
};

std::vector<RoomSpec> roomSpecs() {
    std::vector<RoomSpec> specs;
    const std::vector<Theme> themes = {Theme::Hall,    Theme::Storage, Theme::Garden, Theme::Crypt,
                                       Theme::Library, Theme::Ruin,    Theme::Shrine};
    struct Shape {
        const char* folder;
        const char* letter;
        std::vector<int> doorways;
        int count;
    };
    const std::vector<Shape> shapes = {
        {"I_rooms", "I", {0, 2}, 9},
        {"L_rooms", "L", {0, 1}, 9},
        {"T_rooms", "T", {0, 1, 2}, 8},
        {"X_rooms", "X", {0, 1, 2, 3}, 8},
    };
    for (size_t s = 0; s < shapes.size(); ++s) {
        for (int i = 1; i <= shapes[s].count; ++i) {
            RoomSpec spec;
            spec.path = std::format("{}/room_{}_{}.obj", shapes[s].folder, shapes[s].letter, i);
            spec.doorways = shapes[s].doorways;
            spec.theme = themes[(static_cast<size_t>(i) + s * 3) % themes.size()];
            if (std::string(shapes[s].letter) == "X" && i == 3) {
                spec.theme = Theme::Courtyard; // the one room open to the sky
                spec.openRoof = true;
                spec.height = 5.5f;
            }
            specs.push_back(spec);
        }
    }
    const std::vector<Theme> deadEndThemes = {Theme::Crypt, Theme::Storage, Theme::Garden, Theme::Shrine};
    for (size_t i = 0; i < deadEndThemes.size(); ++i) {
        specs.push_back({.path = std::format("dead_ends/dead_end_{}.obj", i + 1),
                         .doorways = {0},
                         .theme = deadEndThemes[i]});
    }
    specs.push_back(
        {.path = "special_rooms/spawn_room.obj", .doorways = {0}, .special = Special::Spawn, .height = 8.5f});
    specs.push_back(
        {.path = "special_rooms/boss_room.obj", .doorways = {0}, .special = Special::Boss, .height = 6.5f});
    specs.push_back(
        {.path = "special_rooms/treasure_room.obj", .doorways = {0}, .special = Special::Treasure});
    specs.push_back({.path = "special_rooms/healing_room.obj", .doorways = {0}, .special = Special::Healing});
    return specs;
}

MaterialDef roomMaterial(std::string name, std::string texture, glm::vec3 colour = glm::vec3(1.0f),
                         float specular = 0.15f, float shininess = 16.0f) {
    return {.name = std::move(name),
            .diffuse = colour,
            .ambient = glm::vec3(0.5f),
            .specular = glm::vec3(specular),
            .shininess = shininess,
            .diffuseMap = "../textures/" + texture};
}

void writeRoomTextures(const fs::path& textures) {
    stoneTexture(256, 1, glm::vec3(0.58f, 0.56f, 0.52f), true).save(textures / "stone_wall.png");
    stoneTexture(256, 2, glm::vec3(0.5f, 0.48f, 0.45f), true).save(textures / "stone_floor.png");
    stoneTexture(128, 3, glm::vec3(0.66f, 0.63f, 0.58f), false).save(textures / "stone_trim.png");
    stoneTexture(128, 4, glm::vec3(0.45f, 0.44f, 0.42f), false).save(textures / "stone_ceiling.png");
    stoneTexture(128, 5, glm::vec3(0.72f, 0.7f, 0.66f), false).save(textures / "stone_statue.png");
    stoneTexture(128, 6, glm::vec3(0.55f, 0.52f, 0.48f), true).save(textures / "stone_planter.png");
    woodTexture(128, 7, glm::vec3(0.45f, 0.31f, 0.18f)).save(textures / "wood_beam.png");
    woodTexture(128, 8, glm::vec3(0.5f, 0.36f, 0.22f)).save(textures / "wood_furniture.png");
    metalTexture(64, 9, glm::vec3(0.35f, 0.34f, 0.33f)).save(textures / "metal_iron.png");
    metalTexture(64, 10, glm::vec3(0.95f, 0.75f, 0.3f)).save(textures / "metal_gold.png");
    grassTexture(256, 11, glm::vec3(0.25f, 0.42f, 0.16f)).save(textures / "garden_grass.png");

    Image pool(256, 256); // left half water, right half the stone rim
    const Image water = waterTexture(128, 12);
    const Image rim = stoneTexture(128, 13, glm::vec3(0.7f, 0.68f, 0.64f), false);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 128; ++x) {
            pool.set(x, y, water.get(x, y % 128));
            pool.set(x + 128, y, rim.get(x, y % 128));
        }
    }
    pool.save(textures / "healing_pool.png");

    Image banner(64, 128); // deep red cloth with a gold border and emblem
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 64; ++x) {
            const glm::vec2 uv((static_cast<float>(x) + 0.5f) / 64.0f,
                               (static_cast<float>(y) + 0.5f) / 128.0f);
            const float border = std::min({uv.x, 1.0f - uv.x, uv.y * 2.0f, (1.0f - uv.y) * 2.0f});
            const float emblem = glm::length((uv - glm::vec2(0.5f, 0.45f)) * glm::vec2(1.0f, 2.0f));
            glm::vec3 colour(0.45f, 0.06f, 0.07f);
            colour *= 0.85f + 0.15f * tileNoise(uv, 8, 2, 14);
            if (border < 0.08f || (emblem > 0.2f && emblem < 0.26f)) {
                colour = glm::vec3(0.8f, 0.62f, 0.22f);
            }
            banner.set(x, y, glm::vec4(colour, 1.0f));
        }
    }
    banner.save(textures / "banner.png");
}

} // namespace

void writeRooms(const fs::path& assets) {
    const fs::path rooms = assets / "models/rooms";
    // Texture paths are resolved against the folder of the OBJ file, and every room lies one folder below
    // this library, hence "../textures/". The library itself stays outside the room folders, which hold only
    // rooms.
    writeMtl(rooms / "rooms.mtl",
             {
                 roomMaterial("stone_wall", "stone_wall.png"),
                 roomMaterial("stone_floor", "stone_floor.png", glm::vec3(1.0f), 0.2f),
                 roomMaterial("stone_trim", "stone_trim.png", glm::vec3(0.9f)),
                 roomMaterial("stone_ceiling", "stone_ceiling.png", glm::vec3(0.8f), 0.05f),
                 roomMaterial("stone_statue", "stone_statue.png", glm::vec3(0.95f), 0.3f),
                 roomMaterial("wood_beam", "wood_beam.png", glm::vec3(0.85f), 0.1f),
                 roomMaterial("wood_furniture", "wood_furniture.png", glm::vec3(1.0f), 0.1f),
                 roomMaterial("metal_iron", "metal_iron.png", glm::vec3(0.35f), 0.6f, 32.0f),
                 roomMaterial("metal_gold", "metal_gold.png", glm::vec3(1.0f, 0.78f, 0.3f), 0.9f, 64.0f),
                 roomMaterial("garden_stone", "stone_planter.png"),
                 roomMaterial("garden_grass", "garden_grass.png", glm::vec3(1.0f), 0.05f),
                 roomMaterial("healing_pool", "healing_pool.png", glm::vec3(1.0f), 0.8f, 64.0f),
                 roomMaterial("banner", "banner.png", glm::vec3(1.0f), 0.05f),
             });
    writeRoomTextures(rooms / "textures");
    for (const auto& spec : roomSpecs()) {
        writeObj(rooms / spec.path, "../rooms.mtl", RoomBuilder(spec).build());
    }
}
