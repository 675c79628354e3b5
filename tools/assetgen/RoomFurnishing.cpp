// Furnishing of the ordinary rooms: what the theme puts in the middle, in each quadrant and against each
// wall without a doorway, and where the enemies wait; then the quadrant features themselves.

#include "RoomBuilder.hpp"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cstddef>
#include <vector>

// Special kinds return with their own layout, so only Plain rooms reach the theme code below. The
// centre, quadrants, closed sides and enemies all draw from the same mDice, so adding or
// reordering a step changes the rolls of everything after it.
void RoomBuilder::furnish() {
    switch (mSpec.kind) {
    case RoomKind::Spawn:
        spawnRoom();
        return;
    case RoomKind::Boss:
        bossRoom();
        return;
    case RoomKind::Treasure:
        treasureRoom();
        return;
    case RoomKind::Healing:
        healingRoom();
        return;
    case RoomKind::Plain:
        break;
    }
    centre();
    for (float qx : {-1.0f, 1.0f}) {
        for (float qz : {-1.0f, 1.0f}) {
            quadrant(qx, qz);
        }
    }
    // The side number indexes both mDoor and sideFrame(), so a wall feature can only land on a
    // side the spec gives no doorway.
    for (int side = 0; side < 4; ++side) {
        if (!mDoor[static_cast<size_t>(side)]) {
            closedSide(sideFrame(side));
        }
    }
    enemies();
}

// Themes without a case of their own, such as Storage and Library, share the default and its
// occasional brazier. Garden and Courtyard take no roll here.
void RoomBuilder::centre() {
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

// Gathers the features the theme allows as member pointers, then calls one with the quadrant's
// signs. A feature listed twice holds two places in the pick, as plants does among the four garden
// entries. A new theme needs a case here, or the pick would face an empty list.
void RoomBuilder::quadrant(float qx, float qz) {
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
    // The roll comes before the theme test, so Hall rooms use up a draw too although they never
    // skip a corner. Swapping the two conditions would shift every later roll in a Hall.
    if (mDice.chance(0.15f) && mSpec.theme != Theme::Hall) {
        return; // leave a corner empty now and then
    }
    (this->*mDice.pick(options))(qx, qz);
}

// Works like quadrant(), but passes the wall's frame, so one feature function serves all four
// sides. Each theme needs at least one entry here as well.
void RoomBuilder::closedSide(const Frame& f) {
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

// Places two or three enemies when the room has three or more doorways, otherwise one or two. The
// eight spots form a ring about 3 from the middle (the diagonal ones are 2.1 * 1.41 = 2.97 out),
// between the centrepiece and the quadrant features, which begin at 2.6.
void RoomBuilder::enemies() {
    std::vector<glm::vec2> spots = {{3.0f, 0.0f}, {-3.0f, 0.0f}, {0.0f, 3.0f},  {0.0f, -3.0f},
                                    {2.1f, 2.1f}, {-2.1f, 2.1f}, {2.1f, -2.1f}, {-2.1f, -2.1f}};
    const int doors = static_cast<int>(mSpec.doorways.size());
    const int count = doors >= 3 ? 2 + mDice.below(2) : 1 + mDice.below(2);
    for (int i = 0; i < count && !spots.empty(); ++i) {
        const auto index = static_cast<size_t>(mDice.below(static_cast<int>(spots.size())));
        enemyAt(spots[index].x, spots[index].y);
        // Removing the used spot keeps two enemies from starting in the same place.
        spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(index));
    }
}

// Quadrant features keep to |x|, |z| in [2.6, 5.4], clear of the lanes between the doorways and the
// middle.

void RoomBuilder::columnQuadrant(float qx, float qz) {
    columnAt(qx * 3.2f, qz * 3.2f);
    // Here the theme is tested first, so a Hall gets a bare column and takes no roll. Elsewhere
    // the plant stands 1.2 further out than the column on both axes, towards the corner.
    if (mSpec.theme != Theme::Hall && mDice.chance(0.5f)) {
        plantAt(qx * 4.4f, qz * 4.4f);
    }
}

// The corner crate is unconditional, which gives the level 1 crate something to stand on. Their
// markers sit at heights 0.9 and 2.7; the 1.8 between them exceeds two half diagonals (1.74), so
// the pair cannot overlap however they are turned.
void RoomBuilder::crates(float qx, float qz) {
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

// One plant is certain and two more may join it, each nearer the middle along one axis. For qx =
// -1, qz = 1 the places are (-4.2, 4.2), (-2.9, 4.4) and (-4.4, 2.9).
void RoomBuilder::plants(float qx, float qz) {
    plantAt(qx * 4.2f, qz * 4.2f);
    if (mDice.chance(0.6f)) {
        plantAt(qx * 2.9f, qz * 4.4f);
    }
    if (mDice.chance(0.4f)) {
        plantAt(qx * 4.4f, qz * 2.9f);
    }
}

void RoomBuilder::barrels(float qx, float qz) {
    for (glm::vec2 p : {glm::vec2(4.7f, 4.7f), glm::vec2(4.7f, 3.7f), glm::vec2(3.7f, 4.7f)}) {
        // Only the third place has x below 4, so it alone is rolled for and may stay empty; the
        // other two barrels always appear. Places are at least 1.0 apart, more than twice the
        // widest hoop radius of 0.43.
        if (p.x < 4.0f && mDice.chance(0.4f)) {
            continue;
        }
        barrel(qx * p.x, qz * p.y);
    }
}

// Two tapered prisms meet at their wide ends at y = 0.5 to form the belly. They and the hoops
// share one random phase, because different phases would leave their ten-sided outlines out of
// line. The hoops, 0.41 to 0.43 in radius, stand slightly proud of the staves, which are below
// 0.39 at those heights.
void RoomBuilder::barrel(float x, float z) {
    const float phase = mDice.uniform(0.0f, 1.0f);
    addPrism(woodwork(), {x, 0.0f, z}, 0.36f, 0.42f, 0.5f, 10, phase);
    addPrism(woodwork(), {x, 0.5f, z}, 0.42f, 0.36f, 0.5f, 10, phase);
    for (float y : {0.18f, 0.78f}) {
        addPrism(ironwork(), {x, y, z}, 0.41f, 0.43f, 0.06f, 10, phase, false, false);
    }
}

void RoomBuilder::pen(float qx, float qz) {
    // A low stone wall closing off the corner, with crates stored behind it.
    const float wallHeight = 1.0f;
    // A negative qx or qz reverses the order of the scaled bounds, so min and max restore a proper
    // low and high corner: qx = -1 turns 2.7 and 5.45 into -2.7 and -5.45, and the low x must be
    // -5.45.
    addBox(stonework(), {std::min(qx * 2.7f, qx * 5.45f), 0.0f, std::min(qz * 2.7f, qz * 3.0f)},
           {std::max(qx * 2.7f, qx * 5.45f), wallHeight, std::max(qz * 2.7f, qz * 3.0f)});
    // Starts at 3.0 in z, where the first wall ends, so the two meet at the corner without
    // overlapping.
    addBox(stonework(), {std::min(qx * 2.7f, qx * 3.0f), 0.0f, std::min(qz * 3.0f, qz * 5.45f)},
           {std::max(qx * 2.7f, qx * 3.0f), wallHeight, std::max(qz * 3.0f, qz * 5.45f)});
    // At 4.4 a crate with half diagonal 0.87 reaches in to 3.53 at most, clear of the walls' inner
    // faces at 3.0.
    crateAt(qx * 4.4f, qz * 4.4f);
    if (mDice.chance(0.5f)) {
        crateAt(qx * 4.4f, qz * 4.4f, 1);
    }
}

void RoomBuilder::shelves(float qx, float qz) {
    // Free-standing rack with shelves, parallel to the nearer X wall.
    const float x0 = qx * 2.8f, x1 = qx * 5.2f, z0 = qz * 5.0f, z1 = qz * 5.55f;
    const glm::vec3 lo(std::min(x0, x1), 0.0f, std::min(z0, z1)),
        hi(std::max(x0, x1), 2.4f, std::max(z0, z1));
    // Each x is the low edge of an upright 0.1 thick, hence the subtraction for the far one. The
    // boards below run between the uprights' inner faces.
    for (float x : {lo.x, hi.x - 0.1f}) {
        addBox(woodwork(), {x, 0.0f, lo.z}, {x + 0.1f, hi.y, hi.z});
    }
    for (float y : {0.1f, 0.85f, 1.6f, 2.3f}) {
        addBox(woodwork(), {lo.x + 0.1f, y, lo.z}, {hi.x - 0.1f, y + 0.08f, hi.z});
    }
    for (int i = 0; i < 5; ++i) { // a few stored boxes and jars on the shelves
        const float x = mDice.uniform(lo.x + 0.3f, hi.x - 0.5f);
        // These heights are the tops of the lower three boards, for instance 0.85 + 0.08 = 0.93,
        // and must change with them. The tallest item, 0.5, fits the smallest gap of 0.62 below
        // the top board. In x the widest, 0.4, started at the furthest point ends just at the
        // upright.
        const float y = mDice.pick(std::vector<float>{0.18f, 0.93f, 1.68f});
        addBox(mDice.chance(0.5f) ? woodwork() : stonework(), {x, y, lo.z + 0.1f},
               {x + mDice.uniform(0.15f, 0.4f), y + mDice.uniform(0.2f, 0.5f), hi.z - 0.1f});
    }
}

void RoomBuilder::table(float qx, float qz) {
    const float cx = qx * 4.0f, cz = qz * 4.1f;
    addBox(woodwork(), {cx - 0.9f, 0.85f, cz - 0.55f}, {cx + 0.9f, 0.95f, cz + 0.55f});
    // sx does two jobs: in the inner loop it picks the end of the table for a pair of legs, and
    // after it the side in z for a seat. The seats lie 0.8 to 1.1 from the table's centre line,
    // leaving 0.25 between them and the edge of the top.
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

// The bench runs along x in every quadrant, and its plant stands on the side towards the middle,
// at 3.0 on both axes.
void RoomBuilder::bench(float qx, float qz) {
    const float cx = qx * 3.9f, cz = qz * 4.8f;
    addBox(woodwork(), {cx - 1.0f, 0.42f, cz - 0.22f}, {cx + 1.0f, 0.5f, cz + 0.22f});
    for (float lx : {cx - 0.8f, cx + 0.8f}) {
        addBox(woodwork(), {lx - 0.06f, 0.0f, cz - 0.18f}, {lx + 0.06f, 0.42f, cz + 0.18f});
    }
    plantAt(qx * 3.0f, qz * 3.0f);
}

void RoomBuilder::sarcophagus(float qx, float qz) {
    const float cx = qx * 4.1f, cz = qz * 4.0f;
    const bool alongX = mDice.chance(0.5f);
    // Orientation is chosen by swapping the half extents, so no rotation is needed. The body is
    // inset by 0.08 on each side, which lets the base and the lid project around it. Either way
    // the footprint stays between 2.9 and 5.2 from the room's axes.
    const glm::vec2 half = alongX ? glm::vec2(1.1f, 0.55f) : glm::vec2(0.55f, 1.1f);
    addBox(stonework(), {cx - half.x, 0.0f, cz - half.y}, {cx + half.x, 0.15f, cz + half.y});
    addBox(stonework(), {cx - half.x + 0.08f, 0.15f, cz - half.y + 0.08f},
           {cx + half.x - 0.08f, 0.8f, cz + half.y - 0.08f});
    addBox(stonework(), {cx - half.x, 0.8f, cz - half.y}, {cx + half.x, 0.95f, cz + half.y});
    addBox(statues(), {cx - half.x * 0.7f, 0.95f, cz - half.y * 0.55f},
           {cx + half.x * 0.7f, 1.08f, cz + half.y * 0.55f});
}

void RoomBuilder::rubble(float qx, float qz) {
    for (int i = 0; i < 6; ++i) {
        const glm::vec3 at(qx * mDice.uniform(2.9f, 5.1f), 0.0f, qz * mDice.uniform(2.9f, 5.1f));
        const glm::vec3 size(mDice.uniform(0.25f, 0.6f), mDice.uniform(0.15f, 0.45f),
                             mDice.uniform(0.25f, 0.6f));
        // Transforms apply from the last to the first: scale, a slight tilt about x, a turn about
        // y, then the move into place. Lifting the centre by 0.4 of the height rather than half
        // sinks an untilted block a tenth into the floor: one 0.4 high has its underside at -0.04.
        glm::mat4 m = glm::translate(glm::mat4(1.0f), at + glm::vec3(0, size.y * 0.4f, 0));
        m = glm::rotate(m, mDice.uniform(0.0f, 3.0f), glm::vec3(0, 1, 0));
        m = glm::rotate(m, mDice.uniform(-0.3f, 0.3f), glm::vec3(1, 0, 0));
        addTransformedBox(stonework(), glm::scale(m, size));
    }
    if (mDice.chance(0.5f)) {
        plantAt(qx * 4.5f, qz * 4.5f);
    }
}

// The stump's height is random between 0.8 and 1.8, above a base 0.25 high. The drum's axis is at
// 0.3, equal to its larger radius, so it rests on the floor, and at x = 4.9 it clears the base,
// which ends at 3.75.
void RoomBuilder::brokenColumn(float qx, float qz) {
    const float x = qx * 3.3f, z = qz * 3.3f;
    addBox(stonework(), {x - 0.45f, 0.0f, z - 0.45f}, {x + 0.45f, 0.25f, z + 0.45f});
    addPrism(stonework(), {x, 0.25f, z}, 0.32f, 0.3f, mDice.uniform(0.8f, 1.8f), 12);
    // The fallen drum lies beside it, along the wall.
    addRod(stonework(), {qx * 4.9f, 0.3f, qz * 2.9f}, {qx * 4.9f, 0.3f, qz * 5.0f}, 0.3f, 0.28f, 12);
}

void RoomBuilder::brazierQuadrant(float qx, float qz) {
    brazier(qx * 3.4f, qz * 3.4f, 1.0f);
    if (mDice.chance(0.5f)) {
        plantAt(qx * 4.6f, qz * 4.6f);
    }
}

// Everything but the foot's height of 0.15 grows with scale, so each piece starts where the scaled
// one below it ends. At scale 1 the stem ends at 0.9 and the bowl at 1.15, while the coals span
// 1.1 to 1.18 and so show just above the rim. A much larger scale would sink them, as their lead
// over the rim is 0.05 - 0.02 * scale.
void RoomBuilder::brazier(float x, float z, float scale) {
    addBox(stonework(), {x - 0.35f * scale, 0.0f, z - 0.35f * scale},
           {x + 0.35f * scale, 0.15f, z + 0.35f * scale});
    addPrism(stonework(), {x, 0.15f, z}, 0.2f * scale, 0.14f * scale, 0.75f * scale, 8);
    addPrism(ironwork(), {x, 0.15f + 0.75f * scale, z}, 0.15f * scale, 0.45f * scale, 0.25f * scale, 10);
    addPrism(stonework(), {x, 0.2f + 0.9f * scale, z}, 0.38f * scale, 0.2f * scale, 0.08f * scale,
             10); // coals
}
