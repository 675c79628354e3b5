// The room's shell: floor, walls with doorways and their stub passages, trims, corner pillars and the
// ceiling with its beams.

#include "RoomBuilder.hpp"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The doorway outline in a side frame: up the left jamb, over the arch, down the right jamb.
Profile doorwayProfile() {
    Profile profile;
    profile.points.push_back({-kDoorHalf, 0.0f});
    // The angle falls from pi to 0, so the arch runs left to right and joins the jambs in order:
    // the first point is (-kDoorHalf, kJamb), the crown, at pi/2, is kDoorHalf above the jambs.
    for (int i = 0; i <= kArchSegments; ++i) {
        const float angle = glm::pi<float>() * (1.0f - static_cast<float>(i) / kArchSegments);
        profile.points.push_back({kDoorHalf * std::cos(angle), kJamb + kDoorHalf * std::sin(angle)});
    }
    profile.points.push_back({kDoorHalf, 0.0f});
    return profile;
}

} // namespace

// Settles the beam style and the pilasters before anything reads them: wallTrim() needs mPilasters
// and roof() needs mBeamStyle. Both choices may draw from mDice, so they also influence the
// furnishing that follows.
void RoomBuilder::shell() {
    const Profile profile = doorwayProfile();
    addBox(floor(), {-kOuter, -kSlab, -kOuter}, {kOuter, 0.0f, kOuter});
    // An open roof always gets beams in both directions and takes no roll.
    mBeamStyle = mSpec.openRoof ? 3 : mDice.below(4);
    // Pilasters are left out only in a Plain room with a closed roof and beam style 2, and then
    // only if the 0.6 roll fails. The roll is reached in no case but a closed roof with style 2.
    mPilasters = mSpec.openRoof || mBeamStyle != 2 || mDice.chance(0.6f) || mSpec.kind != RoomKind::Plain;
    for (int side = 0; side < 4; ++side) {
        const Frame f = sideFrame(side);
        const bool door = mDoor[static_cast<size_t>(side)];
        addPiercedSlab(walls(), f, -kInner, kInner, 0.0f, height(), kInner, kOuter,
                       door ? &profile : nullptr);
        if (door) {
            // The stub passage continues the same outline from kOuter to kEdge, so its opening
            // lines up with the one in the wall. Its slab begins at -kSlab while the outline
            // stands at 0.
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

void RoomBuilder::doorFrame(const Frame& f) {
    const float front = kInner - 0.15f;
    for (float side : {-1.0f, 1.0f}) {
        // For side = -1 the outer edge is the smaller coordinate, so min and max put the bounds in
        // order for both jambs.
        const float a0 = side * kDoorHalf, a1 = side * (kDoorHalf + kDoorFrame);
        addFrameBox(trim(), f, {std::min(a0, a1), 0.0f, front}, {std::max(a0, a1), kJamb, kInner});
        const float b1 = side * (kDoorHalf + kDoorFrame + 0.05f); // plinth, kept out of the opening
        addFrameBox(trim(), f, {std::min(a0, b1), 0.0f, front - 0.08f}, {std::max(a0, b1), 0.3f, kInner});
    }
    // The arch is built from wedges, using as many segments as doorwayProfile(), so their inner
    // edges follow the edge of the opening. A different count here would leave gaps or overlaps
    // along the curve.
    for (int i = 0; i < kArchSegments; ++i) {
        const float t0 = glm::pi<float>() * static_cast<float>(i) / kArchSegments;
        const float t1 = glm::pi<float>() * static_cast<float>(i + 1) / kArchSegments;
        std::array<glm::vec3, 8> corners;
        // The bits of k choose the corner: bit 0 the angle, bit 1 the inner or outer radius, bit 2
        // the front or the wall face. So k = 5 is the second angle, inner radius, at kInner.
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

void RoomBuilder::wallTrim(const Frame& f, bool door) {
    const float h = height();
    // Equals the outer edge of the plinth in doorFrame(), so the skirting and dado end exactly
    // against it. Change the two together.
    const float reach = kDoorHalf + kDoorFrame + 0.05f;
    std::vector<std::pair<float, float>> runs =
        door ? std::vector<std::pair<float, float>>{{-kInner, -reach}, {reach, kInner}}
             : std::vector<std::pair<float, float>>{{-kInner, kInner}};
    // Beside a door the string course stops 0.1 further out than the lower trim; on a closed wall
    // both run the full width.
    const std::vector<std::pair<float, float>> courses =
        door ? std::vector<std::pair<float, float>>{{-kInner, -reach - 0.1f}, {reach + 0.1f, kInner}} : runs;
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
    // The sconces hang on the pilasters, so leaving here drops both. The cornice above is made for
    // every wall, across doorways too.
    if (!mPilasters) {
        return;
    }
    // Uses the same offset as the beams in roof(), which is what makes them rest on the pilasters.
    // The sconce arm ends at kInner - 0.25, the pilaster's face, and the capital stops at h -
    // 0.42, where the lower cornice moulding begins.
    for (float a : {-kPilaster, kPilaster}) {
        // Iron sconce with a burnt-out torch on the pilaster's face.
        addFrameBox(ironwork(), f, {a - 0.06f, 2.3f, kInner - 0.45f}, {a + 0.06f, 2.4f, kInner - 0.25f});
        addPrism(ironwork(), f.at(a, 2.4f, kInner - 0.45f), 0.05f, 0.09f, 0.12f, 6);
        addRod(woodwork(), f.at(a, 2.35f, kInner - 0.45f), f.at(a, 2.75f, kInner - 0.5f), 0.03f, 0.04f, 6);
        addFrameBox(trim(), f, {a - 0.3f, 0.0f, kInner - 0.25f}, {a + 0.3f, h, kInner});
        addFrameBox(trim(), f, {a - 0.38f, 0.0f, kInner - 0.33f}, {a + 0.38f, 0.35f, kInner});
        addFrameBox(trim(), f, {a - 0.4f, h - 0.65f, kInner - 0.38f}, {a + 0.4f, h - 0.42f, kInner});
    }
}

void RoomBuilder::cornerPillar(float sx, float sz) {
    const float h = height();
    // Makes a square block from the inner coordinate out to kOuter in the corner that sx and sz
    // select. A smaller inner value therefore gives a thicker block: 5.38 makes the base project
    // 0.12 beyond the shaft at 5.5. Base and capital heights match those of the pilasters in
    // wallTrim().
    auto box = [&](float inner, float y0, float y1) {
        addBox(trim(), {std::min(sx * inner, sx * kOuter), y0, std::min(sz * inner, sz * kOuter)},
               {std::max(sx * inner, sx * kOuter), y1, std::max(sz * inner, sz * kOuter)});
    };
    box(5.5f, 0.0f, h);
    box(5.38f, 0.0f, 0.35f);
    box(5.36f, h - 0.65f, h - 0.42f);
}

void RoomBuilder::roof() {
    const float h = height();
    if (mSpec.openRoof) {
        // An open square over the middle lets the sky and the directional light in.
        const float hole = kPilaster - 0.25f;
        // Two strips cover the full width and two shorter ones fill in between them, so the slabs
        // meet without overlapping. The hole's edge lies 0.25 inside the beam lines, and as the
        // beams reach at most 0.2 to either side, none juts into the opening.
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
    // Style 1 lays beams along x, style 2 along z and style 3 both ways. The ones along x hang to
    // h - 0.45 and the others to h - 0.38, which keeps their undersides apart where they cross.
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
