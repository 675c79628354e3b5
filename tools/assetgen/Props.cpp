/*
 * Generates props in code and writes them as OBJ models, MTL libraries and PNG textures. One
 * function per prop assembles Parts from the Mesh primitives in that prop's own model units, and
 * writeProps writes them together with their materials. The link between a Part and its look is
 * text only: Part::material has to equal a name passed to material() for the library its OBJ uses,
 * and that entry's map path has to lead to a saved image. Neighbouring pieces of a prop mostly
 * overlap a little or share a plane, so that no gaps show.
 */
#include "Props.hpp"

#include "EnemyModels.hpp"
#include "ObjFile.hpp"
#include "Texture.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace {

namespace fs = std::filesystem;

// The numbers go to paletteUv as they stand, so the order here belongs to the palette's layout: a
// name added in the middle shifts those after it.
enum Swatch { Skin, Cloth, Armour, Eyes, Bone, Belt, ClubWood, Dark };

} // namespace

// The ghoul as one piece, as the statues of the rooms show it (the game's enemies are built of the rig's
// separate parts, see EnemyModels).
Part enemyFigure() {
    Part p{.name = "Enemy", .material = "enemy"};
    // Changes the projection only for what is added next; boxes already in the part keep their
    // coordinates. Each call therefore has to come before the geometry it colours.
    auto use = [&](Swatch s) { p.uv = solidUv(paletteUv(s, 4)); };
    use(Cloth);
    // The half widths are applied after mirroring, so min stays below max on both sides: the foot
    // at side -1 spans -0.15 - 0.1 = -0.25 to -0.15 + 0.1 = -0.05.
    for (float side : {-1.0f, 1.0f}) {
        addBox(p, {side * 0.15f - 0.1f, 0.0f, -0.2f}, {side * 0.15f + 0.1f, 0.1f, 0.1f});     // foot
        addBox(p, {side * 0.15f - 0.09f, 0.1f, -0.09f}, {side * 0.15f + 0.09f, 0.9f, 0.09f}); // leg
    }
    addBox(p, {-0.32f, 1.0f, -0.17f}, {0.32f, 1.55f, 0.17f}); // torso
    use(Belt);
    addBox(p, {-0.3f, 0.85f, -0.15f}, {0.3f, 1.0f, 0.15f});
    use(Armour);
    addBox(p, {-0.26f, 1.15f, -0.21f}, {0.26f, 1.5f, -0.17f}); // breastplate
    for (float side : {-1.0f, 1.0f}) {
        addBox(p, {side * 0.42f - 0.13f, 1.45f, -0.16f}, {side * 0.42f + 0.13f, 1.63f, 0.16f}); // pauldron
    }
    use(Skin);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.43f;
        addBox(p, {x - 0.07f, 1.05f, -0.08f}, {x + 0.07f, 1.47f, 0.08f});   // upper arm
        // The rod's axis starts inside the upper arm, which ends at y 1.05, and finishes inside
        // the hand's box, so the elbow and wrist overlap instead of gaping.
        addRod(p, {x, 1.09f, 0.0f}, {x, 0.86f, -0.26f}, 0.065f, 0.055f, 6); // forearm reaching forward
        addBox(p, {x - 0.065f, 0.77f, -0.35f}, {x + 0.065f, 0.9f, -0.22f}); // hand
    }
    addBox(p, {-0.08f, 1.54f, -0.08f}, {0.08f, 1.66f, 0.08f}); // neck
    addBox(p, {-0.16f, 1.64f, -0.17f}, {0.16f, 1.98f, 0.16f}); // head
    addBox(p, {-0.1f, 1.64f, -0.2f}, {0.1f, 1.72f, -0.15f});   // jaw
    use(Eyes);
    for (float side : {-1.0f, 1.0f}) {
        // The eyes reach 0.02 beyond the head's front at z -0.17; flush with it, the two surfaces
        // would compete for the same depth.
        addBox(p, {side * 0.075f - 0.035f, 1.81f, -0.19f}, {side * 0.075f + 0.035f, 1.85f, -0.16f});
    }
    use(Bone);
    for (float side : {-1.0f, 1.0f}) {
        addRod(p, {side * 0.12f, 1.93f, 0.02f}, {side * 0.27f, 2.13f, 0.08f}, 0.04f, 0.008f, 5); // horn
    }
    use(ClubWood);
    addRod(p, {0.43f, 0.83f, -0.29f}, {0.43f, 1.45f, -0.62f}, 0.035f, 0.085f, 6); // club, raised forwards
    return p;
}

namespace {

Part column() {
    Part p{.name = "Column", .material = "column_stone", .uv = boxProjection(1.5f)};
    // The pieces are stacked, each starting where the one below ends: 0.25, 0.4, 4.5 and 4.7.
    // Changing one height means moving those above it.
    addBox(p, {-0.45f, 0.0f, -0.45f}, {0.45f, 0.25f, 0.45f});
    addPrism(p, {0, 0.25f, 0}, 0.4f, 0.34f, 0.15f, 12);
    addPrism(p, {0, 0.4f, 0}, 0.32f, 0.28f, 4.1f, 12);
    addPrism(p, {0, 4.5f, 0}, 0.3f, 0.4f, 0.2f, 12);
    addBox(p, {-0.45f, 4.7f, -0.45f}, {0.45f, 4.98f, 0.45f});
    return p;
}

// 1 x 1 x 1 around the origin, so the physics box of half extents 0.5 matches what is drawn.
Part crate() {
    Part p{.name = "Crate", .material = "crate_wood", .uv = boxProjection(1.0f)};
    // The core stops at 0.44, which sets the panels 0.06 behind the battens' outer faces.
    addBox(p, glm::vec3(-0.44f), glm::vec3(0.44f));
    const float e = 0.5f, b = 0.1f;
    // Three axes times four edges give 12 battens. For axis 1 with s1 = 1 and s2 = -1 the batten
    // stands along y at z 0.4 to 0.5 and x -0.5 to -0.4. Each runs the full length, so three share
    // every corner; the projection depends only on position and normal, so their coinciding faces
    // show the same texture.
    for (int axis = 0; axis < 3; ++axis) {
        for (float s1 : {-1.0f, 1.0f}) {
            for (float s2 : {-1.0f, 1.0f}) {
                glm::vec3 lo, hi;
                const int a1 = (axis + 1) % 3, a2 = (axis + 2) % 3;
                lo[axis] = -e;
                hi[axis] = e;
                lo[a1] = s1 > 0 ? e - b : -e;
                hi[a1] = s1 > 0 ? e : -e + b;
                lo[a2] = s2 > 0 ? e - b : -e;
                hi[a2] = s2 > 0 ? e : -e + b;
                addBox(p, lo, hi); // edge batten
            }
        }
    }
    return p;
}

// Chest in model units (the game draws it at scale 0.25), front towards +X. The lid's back edge runs along Z
// through (-1.7, 2.31): the fixed point of the opening motion (shift (0.9, 1.1, 0), turn 0.5 rad about Z), so
// the lid swings open about its hinge.
constexpr float kChestBack = -1.7f, kChestFront = 0.8f, kChestHalfWidth = 1.8f, kChestTop = 2.31f;

Part chestBase() {
    Part p{.name = "ChestBase", .material = "chest_wood", .uv = boxProjection(2.0f)};
    addBox(p, {kChestBack, 0.2f, -kChestHalfWidth}, {kChestFront, kChestTop, kChestHalfWidth});
    for (float x : {kChestBack + 0.05f, kChestFront - 0.35f}) {
        // The 0.35 is the foot's width of 0.3 plus the inset of 0.05, so the feet sit equally far
        // in from all four sides: in x they span -1.65 to -1.35 and 0.45 to 0.75.
        for (float z : {-kChestHalfWidth + 0.05f, kChestHalfWidth - 0.35f}) {
            addBox(p, {x, 0.0f, z}, {x + 0.3f, 0.2f, z + 0.3f}); // feet
        }
    }
    // The bands stand 0.05 proud at front and back and stop 0.02 under the rim, so their tops do
    // not coincide with the lid's underside. Their z positions must match the bands in chestTop.
    for (float z : {-1.2f, 1.2f}) {
        addBox(p, {kChestBack - 0.05f, 0.2f, z - 0.14f}, {kChestFront + 0.05f, kChestTop - 0.02f, z + 0.14f});
    }
    addBox(p, {kChestFront, 1.55f, -0.28f}, {kChestFront + 0.1f, 2.25f, 0.28f}); // lock plate
    return p;
}

Part chestTop() {
    Part p{.name = "ChestTop", .material = "chest_wood", .uv = boxProjection(2.0f)};
    const float lidBox = kChestTop + 0.3f;
    // The lower back edge is the hinge: turning (-1.7, 2.31) by 0.5 rad gives about (-2.60, 1.21),
    // and the shift (0.9, 1.1) brings it back to its place. Changing kChestBack or kChestTop
    // without the opening motion would make the lid drift off its hinge.
    addBox(p, {kChestBack, kChestTop, -kChestHalfWidth}, {kChestFront, lidBox, kChestHalfWidth});
    // Curved top: a half ellipse across X, extruded along Z; bands follow it slightly proud of the surface.
    auto arch = [&](float halfDepth, float grow, float z0, float z1) {
        // The grow value widens the ellipse in both directions. The lid has centre -0.45, half
        // 1.25 and its peak at 2.61 + 0.55 = 3.16; the bands, with grow 0.05, peak at 3.21.
        const float centre = (kChestBack + kChestFront) / 2.0f,
                    half = (kChestFront - kChestBack) / 2.0f + grow;
        const int steps = 8;
        // Runs from the front edge at angle 0 over the top to the back at pi. Each step adds a
        // strip of roof and a triangle of both end walls. No underside is made, since the lid's
        // flat box lies there.
        for (int i = 0; i < steps; ++i) {
            const float t0 = glm::pi<float>() * static_cast<float>(i) / steps;
            const float t1 = glm::pi<float>() * static_cast<float>(i + 1) / steps;
            const glm::vec3 a(centre + half * std::cos(t0), lidBox + (halfDepth + grow) * std::sin(t0), 0);
            const glm::vec3 b(centre + half * std::cos(t1), lidBox + (halfDepth + grow) * std::sin(t1), 0);
            const glm::vec3 mid(centre, lidBox, 0);
            const glm::vec3 out = (a + b) / 2.0f - mid;
            addQuad(p, a + glm::vec3(0, 0, z0), b + glm::vec3(0, 0, z0), b + glm::vec3(0, 0, z1),
                    a + glm::vec3(0, 0, z1), out);
            addTriangle(p, mid + glm::vec3(0, 0, z0), a + glm::vec3(0, 0, z0), b + glm::vec3(0, 0, z0),
                        {0, 0, -1});
            addTriangle(p, mid + glm::vec3(0, 0, z1), a + glm::vec3(0, 0, z1), b + glm::vec3(0, 0, z1),
                        {0, 0, 1});
        }
    };
    arch(0.55f, 0.0f, -kChestHalfWidth, kChestHalfWidth);
    for (float z : {-1.2f, 1.2f}) {
        arch(0.55f, 0.05f, z - 0.14f, z + 0.14f);
    }
    addBox(p, {kChestFront, kChestTop + 0.02f, -0.2f}, {kChestFront + 0.1f, lidBox - 0.02f, 0.2f}); // hasp
    return p;
}

// A blade of diamond cross-section along +Y from y0, full width up to yShoulder, then a point at yTip.
void addBlade(Part& p, float y0, float yShoulder, float yTip, float halfWidth, float halfThickness) {
    // The corners go round the section, so neighbours form the four flats. Width lies along Z and
    // thickness along X, which puts the cutting edges at +Z and -Z.
    const std::array<glm::vec3, 4> section = {glm::vec3(0, 0, halfWidth), glm::vec3(halfThickness, 0, 0),
                                              glm::vec3(0, 0, -halfWidth), glm::vec3(-halfThickness, 0, 0)};
    const glm::vec3 tip(0, yTip, 0);
    for (size_t i = 0; i < 4; ++i) {
        const glm::vec3 a = section[i], b = section[(i + 1) % 4];
        // This direction is level, yet it serves the slanted tip faces too, since addTriangle only
        // tests which side a normal is on.
        const glm::vec3 out = (a + b) / 2.0f;
        addQuad(p, a + glm::vec3(0, y0, 0), b + glm::vec3(0, y0, 0), b + glm::vec3(0, yShoulder, 0),
                a + glm::vec3(0, yShoulder, 0), out);
        addTriangle(p, a + glm::vec3(0, yShoulder, 0), b + glm::vec3(0, yShoulder, 0), tip, out);
        addTriangle(p, glm::vec3(0, y0, 0), a + glm::vec3(0, y0, 0), b + glm::vec3(0, y0, 0), {0, -1, 0});
    }
}

// Drawn at scale 0.03: the blade spans local y 6.7 .. 40, i.e. 0.2 .. 1.2 world units from the hand, the box
// the sword sweeps (centre 0.7, half length 0.5, half width 0.05).
std::vector<Part> sword() {
    // Tile sizes are in model units: 20 at scale 0.03 is 0.6 in the world, the same as for the
    // blade in upgradedSword, which is drawn at scale 1.
    Part blade{.name = "Blade", .material = "sword_blade", .uv = boxProjection(20.0f)};
    addBlade(blade, 6.7f, 34.0f, 40.0f, 1.6f, 0.25f);
    Part guard{.name = "Guard", .material = "sword_guard", .uv = boxProjection(8.0f)};
    // The guard's top at 6.7 meets the blade and its bottom at 5.7 meets the grip, which rises 5.5
    // from y 0.2.
    addBox(guard, {-0.55f, 5.7f, -4.0f}, {0.55f, 6.7f, 4.0f});
    addOctahedron(guard, {0, 6.2f, -4.35f}, {0.7f, 0.8f, 0.6f});
    addOctahedron(guard, {0, 6.2f, 4.35f}, {0.7f, 0.8f, 0.6f});
    addOctahedron(guard, {0, -0.3f, 0}, {0.9f, 0.7f, 0.9f}); // pommel
    Part grip{.name = "Grip", .material = "sword_grip", .uv = boxProjection(4.0f)};
    addPrism(grip, {0, 0.2f, 0}, 0.5f, 0.55f, 5.5f, 8);
    return {blade, guard, grip};
}

// Drawn at scale 1: the longer blade spans y 0.1 .. 1.3, the upgraded sweep box (half length 0.6).
std::vector<Part> upgradedSword() {
    Part blade{.name = "Blade", .material = "upgrade_blade", .uv = boxProjection(0.6f)};
    addBlade(blade, 0.1f, 1.14f, 1.3f, 0.055f, 0.009f);
    // Thicker but narrower than the main blade, 0.012 against 0.009 in the middle, so only a ridge
    // reaching about 0.007 to either side of the centre line shows through.
    addBlade(blade, 0.1f, 0.9f, 1.0f, 0.02f, 0.012f); // raised fuller along the middle
    Part guard{.name = "Guard", .material = "upgrade_guard", .uv = boxProjection(0.2f)};
    addBox(guard, {-0.022f, 0.055f, -0.12f}, {0.022f, 0.1f, 0.12f});
    for (float side : {-1.0f, 1.0f}) {
        addRod(guard, {0, 0.078f, side * 0.11f}, {0, 0.13f, side * 0.19f}, 0.02f, 0.004f,
               6); // swept quillons
    }
    addOctahedron(guard, {0, -0.165f, 0}, {0.028f, 0.03f, 0.028f}); // pommel
    Part grip{.name = "Grip", .material = "upgrade_grip", .uv = boxProjection(0.15f)};
    addPrism(grip, {0, -0.14f, 0}, 0.016f, 0.018f, 0.2f, 8);
    Part gem{.name = "Gem", .material = "gem", .uv = boxProjection(0.1f)};
    // Centred inside the guard but 0.01 thicker on each side, 0.032 against 0.022, so the gem
    // shows on both faces.
    addOctahedron(gem, {0, 0.078f, 0}, {0.032f, 0.036f, 0.03f});
    return {blade, guard, grip, gem};
}

// World size; the flame sits on the origin, where the game puts the point light.
std::vector<Part> torch() {
    Part handle{.name = "Handle", .material = "torch_wood", .uv = boxProjection(0.3f)};
    addRod(handle, {0, -0.42f, 0.01f}, {0, -0.07f, 0}, 0.014f, 0.019f, 8);
    Part cup{.name = "Cup", .material = "torch_metal", .uv = boxProjection(0.1f)};
    addPrism(cup, {0, -0.09f, 0}, 0.022f, 0.04f, 0.06f, 12);
    Part flame{.name = "Flame", .material = "torch_flame", .uv = boxProjection(0.1f)};
    // Two cones meet at y -0.005 with the same radius and side count, so their rings coincide and
    // caps there would only add hidden discs. The ends of zero radius close by themselves.
    addPrism(flame, {0, -0.035f, 0}, 0.0f, 0.03f, 0.03f, 8, 0.0f, false, false);
    addPrism(flame, {0, -0.005f, 0}, 0.03f, 0.0f, 0.08f, 8, 0.0f, false, false);
    return {handle, cup, flame};
}

Part skyPlane() {
    Part p{.name = "SkyPlane", .material = "sky"};
    // Maps -1..1 to 0..1 so that the image covers the plane exactly once; the default projection
    // would give -0.5..0.5. It has to be set before addQuad reads it.
    p.uv = [](const glm::vec3& pos, const glm::vec3&) { return glm::vec2(pos.x, pos.z) * 0.5f + 0.5f; };
    addQuad(p, {-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0});
    return p;
}

MaterialDef material(std::string name, glm::vec3 colour, std::string map, float specular = 0.25f,
                     float shininess = 16.0f) {
    return {.name = std::move(name),
            .diffuse = colour,
            .ambient = glm::vec3(0.5f),
            .specular = glm::vec3(specular),
            .shininess = shininess,
            .diffuseMap = std::move(map)};
}

} // namespace

void writeProps(const fs::path& assets) {
    const fs::path rooms = assets / "models/rooms";
    const fs::path models = assets / "models";

    // Map paths are relative to the folder of the OBJ files, so these lead into rooms/textures,
    // where the column and crate images are saved below.
    writeMtl(rooms / "props.mtl",
             {
                 material("enemy", glm::vec3(1.0f), "textures/enemy.png", 0.2f),
                 material("boss", glm::vec3(1.0f), "textures/boss.png", 0.3f, 24.0f),
                 material("column_stone", glm::vec3(1.0f), "textures/stone_column.png", 0.15f),
                 material("crate_wood", glm::vec3(1.0f), "textures/wood_crate.png", 0.1f),
             });
    writeEnemyModels(rooms);
    writeObj(rooms / "column.obj", "props.mtl", {column()});
    writeObj(rooms / "crate.obj", "props.mtl", {crate()});
    stoneTexture(128, 21, glm::vec3(0.62f, 0.6f, 0.56f), false).save(rooms / "textures/stone_column.png");
    woodTexture(128, 22, glm::vec3(0.55f, 0.4f, 0.25f)).save(rooms / "textures/wood_crate.png");

    // One library serves the chest, both swords, the torch and the sky, so the two swords need
    // separate names for their blades, guards and grips.
    writeMtl(
        models / "models.mtl",
        {
            material("chest_wood", glm::vec3(1.0f), "textures/wood_chest.png", 0.15f),
            material("sword_blade", glm::vec3(0.86f, 0.88f, 0.92f), "textures/metal_blade.png", 0.9f, 64.0f),
            material("sword_guard", glm::vec3(0.6f, 0.47f, 0.3f), "textures/metal_guard.png", 0.7f, 48.0f),
            material("sword_grip", glm::vec3(1.0f), "textures/sword_grip.png", 0.1f),
            material("upgrade_blade", glm::vec3(0.72f, 0.86f, 1.0f), "textures/metal_rune.png", 1.0f, 96.0f),
            material("upgrade_guard", glm::vec3(0.95f, 0.75f, 0.3f), "textures/metal_gold.png", 0.9f, 64.0f),
            material("upgrade_grip", glm::vec3(1.0f), "textures/sword_grip_red.png", 0.1f),
            material("gem", glm::vec3(0.35f, 0.9f, 1.0f), "textures/gem.png", 1.0f, 128.0f),
            material("torch_wood", glm::vec3(1.0f), "textures/wood_torch.png", 0.1f),
            material("torch_metal", glm::vec3(0.5f, 0.48f, 0.45f), "textures/metal_torch.png", 0.6f, 32.0f),
            material("torch_flame", glm::vec3(1.0f, 0.75f, 0.35f), "textures/flame.png", 0.0f),
            material("sky", glm::vec3(1.0f), "textures/sky.png", 0.0f),
        });
    writeObj(models / "chest_base.obj", "models.mtl", {chestBase()});
    writeObj(models / "chest_top.obj", "models.mtl", {chestTop()});
    writeObj(models / "sword.obj", "models.mtl", sword());
    writeObj(models / "sword_upgrade.obj", "models.mtl", upgradedSword());
    writeObj(models / "torch.obj", "models.mtl", torch());
    writeObj(models / "skyplane.obj", "models.mtl", {skyPlane()});

    // This folder must match the textures/ prefix in models.mtl. Each of the 12 maps named there
    // is saved once below, so renaming an image means changing both places.
    const fs::path tex = models / "textures";
    woodTexture(128, 31, glm::vec3(0.5f, 0.33f, 0.18f)).save(tex / "wood_chest.png");
    metalTexture(128, 32, glm::vec3(0.85f, 0.87f, 0.9f)).save(tex / "metal_blade.png");
    metalTexture(64, 33, glm::vec3(0.6f, 0.47f, 0.3f)).save(tex / "metal_guard.png");
    leatherTexture(64, 34, glm::vec3(0.35f, 0.22f, 0.12f)).save(tex / "sword_grip.png");
    metalTexture(128, 35, glm::vec3(0.72f, 0.86f, 1.0f)).save(tex / "metal_rune.png");
    metalTexture(64, 36, glm::vec3(0.95f, 0.75f, 0.3f)).save(tex / "metal_gold.png");
    leatherTexture(64, 37, glm::vec3(0.45f, 0.08f, 0.08f)).save(tex / "sword_grip_red.png");
    gemTexture(64, glm::vec3(0.35f, 0.9f, 1.0f)).save(tex / "gem.png");
    woodTexture(64, 38, glm::vec3(0.4f, 0.28f, 0.16f)).save(tex / "wood_torch.png");
    metalTexture(64, 39, glm::vec3(0.5f, 0.48f, 0.45f)).save(tex / "metal_torch.png");
    flameTexture(32).save(tex / "flame.png");
    skyTexture(512, 40).save(tex / "sky.png");
}
