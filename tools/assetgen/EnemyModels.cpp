#include "EnemyModels.hpp"

#include "ObjFile.hpp"
#include "Texture.hpp"

#include "actors/EnemyRig.hpp"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace {

namespace fs = std::filesystem;
using mirefell::EnemyPart;

enum Swatch { Skin, Cloth, Armour, Eyes, Bone, Belt, ClubWood, Crown };

// A part of the rig, named as the game looks it up, coloured from the figure's palette.
struct PartBuilder {
    Part part;
    void use(Swatch swatch) { part.uv = solidUv(paletteUv(swatch, 4)); }
};

PartBuilder begin(EnemyPart which, const FigureStyle& style) {
    PartBuilder b{Part{.name = std::string(mirefell::kEnemyPartNames[mirefell::partIndex(which)]),
                       .material = style.material}};
    b.use(Cloth);
    return b;
}

// Foot and leg hang from the hip joint at side * 0.15.
Part leg(EnemyPart which, float side, const FigureStyle& style) {
    PartBuilder b = begin(which, style);
    const float x = side * 0.15f;
    addBox(b.part, {x - 0.1f, 0.0f, -0.2f}, {x + 0.1f, 0.1f, 0.1f});      // foot
    addBox(b.part, {x - 0.09f, 0.1f, -0.09f}, {x + 0.09f, 0.95f, 0.09f}); // leg, into the hip
    return b.part;
}

// Upper arm from the shoulder joint, forearm reaching forward; the right hand holds the club.
Part arm(EnemyPart which, float side, const FigureStyle& style) {
    PartBuilder b = begin(which, style);
    b.use(Skin);
    const float x = side * 0.43f;
    addBox(b.part, {x - 0.07f, 1.05f, -0.08f}, {x + 0.07f, 1.47f, 0.08f});   // upper arm
    addRod(b.part, {x, 1.09f, 0.0f}, {x, 0.86f, -0.26f}, 0.065f, 0.055f, 6); // forearm
    addBox(b.part, {x - 0.065f, 0.77f, -0.35f}, {x + 0.065f, 0.9f, -0.22f}); // hand
    if (side > 0.0f) {
        b.use(ClubWood);
        const glm::vec3 grip{x, 0.83f, -0.29f};
        addRod(b.part, grip, mirefell::kEnemyClubTip, 0.035f, style.clubEnd, 6);
    }
    return b.part;
}

Part torso(const FigureStyle& style) {
    PartBuilder b = begin(EnemyPart::Torso, style);
    addBox(b.part, {-0.32f, 1.0f, -0.17f}, {0.32f, 1.55f, 0.17f});
    b.use(Belt);
    addBox(b.part, {-0.3f, 0.85f, -0.15f}, {0.3f, 1.0f, 0.15f});
    b.use(Armour);
    addBox(b.part, {-0.26f, 1.15f, -0.21f}, {0.26f, 1.5f, -0.17f}); // breastplate
    for (float side : {-1.0f, 1.0f}) {
        addBox(b.part, {side * 0.42f - 0.13f, 1.45f, -0.16f}, {side * 0.42f + 0.13f, 1.63f, 0.16f});
    }
    return b.part;
}

// A ring of gold spikes around the crown of the head.
void addCrown(PartBuilder& b) {
    b.use(Crown);
    addPrism(b.part, {0.0f, 1.9f, 0.0f}, 0.21f, 0.21f, 0.08f, 8);
    for (int i = 0; i < 6; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / 6.0f;
        const glm::vec3 base{0.19f * std::cos(angle), 1.97f, 0.19f * std::sin(angle)};
        addRod(b.part, base, base + glm::vec3{0.0f, 0.14f, 0.0f}, 0.04f, 0.005f, 4);
    }
}

Part head(const FigureStyle& style) {
    PartBuilder b = begin(EnemyPart::Head, style);
    b.use(Skin);
    addBox(b.part, {-0.08f, 1.54f, -0.08f}, {0.08f, 1.66f, 0.08f}); // neck
    addBox(b.part, {-0.16f, 1.64f, -0.17f}, {0.16f, 1.98f, 0.16f}); // head
    addBox(b.part, {-0.1f, 1.64f, -0.2f}, {0.1f, 1.72f, -0.15f});   // jaw
    b.use(Bone);
    for (float side : {-1.0f, 1.0f}) {
        addRod(b.part, {side * 0.12f, 1.93f, 0.02f}, {side * style.hornReach, style.hornRise, 0.08f},
               style.hornRoot, 0.008f, 5);
    }
    if (style.crown) {
        addCrown(b);
    }
    return b.part;
}

Part eyes(const FigureStyle& style) {
    PartBuilder b = begin(EnemyPart::Eyes, style);
    b.use(Eyes);
    for (float side : {-1.0f, 1.0f}) {
        addBox(b.part, {side * 0.075f - 0.035f, 1.81f, -0.19f}, {side * 0.075f + 0.035f, 1.85f, -0.16f});
    }
    return b.part;
}

} // namespace

std::vector<Part> enemyRigParts(const FigureStyle& style) {
    return {torso(style),
            head(style),
            eyes(style),
            arm(EnemyPart::ArmLeft, -1.0f, style),
            arm(EnemyPart::ArmRight, 1.0f, style),
            leg(EnemyPart::LegLeft, -1.0f, style),
            leg(EnemyPart::LegRight, 1.0f, style)};
}

void writeEnemyModels(const fs::path& rooms) {
    writeObj(rooms / "enemy.obj", "props.mtl", enemyRigParts(kGhoulFigure));
    writeObj(rooms / "boss.obj", "props.mtl", enemyRigParts(kBossFigure));
    // Swatches in the order of Swatch: skin, cloth, armour, eyes, bone, belt, club, crown.
    paletteTexture(64,
                   {{0.42f, 0.5f, 0.36f},
                    {0.25f, 0.18f, 0.14f},
                    {0.45f, 0.45f, 0.5f},
                    {1.0f, 0.3f, 0.1f},
                    {0.86f, 0.8f, 0.66f},
                    {0.4f, 0.25f, 0.12f},
                    {0.42f, 0.28f, 0.16f},
                    {0.08f, 0.08f, 0.08f}},
                   4, 11)
        .save(rooms / "textures/enemy.png");
    // The boss: ash-grey hide, a blood-red robe, blackened armour, eyes that burn red, a gold crown.
    paletteTexture(64,
                   {{0.38f, 0.34f, 0.4f},
                    {0.42f, 0.06f, 0.06f},
                    {0.14f, 0.13f, 0.15f},
                    {1.0f, 0.12f, 0.05f},
                    {0.92f, 0.88f, 0.78f},
                    {0.3f, 0.2f, 0.1f},
                    {0.22f, 0.16f, 0.12f},
                    {0.95f, 0.75f, 0.3f}},
                   4, 12)
        .save(rooms / "textures/boss.png");
}
