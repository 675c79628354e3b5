/*
 * Generates the dungeon's room models from a table of specs held in code. writeRooms writes the
 * shared material library, then the textures its entries name, then runs each RoomSpec through its
 * own RoomBuilder and saves the result as an OBJ file. These steps are tied together only by
 * strings: a material name used while building a room has to exist in the library, and a texture
 * name in the library has to match a file saved by writeRoomTextures.
 */
#include "Rooms.hpp"

#include "ObjFile.hpp"
#include "RoomBuilder.hpp"
#include "RoomSpec.hpp"
#include "Texture.hpp"

#include <algorithm>
#include <cstddef>
#include <format>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Yields 42 specs: 34 from the shape table (9 + 9 + 8 + 8), four dead ends and four special rooms.
// Each path has exactly one folder in front of the file name, which the relative "../" references
// in writeRooms depend on.
std::vector<RoomSpec> roomSpecs() {
    std::vector<RoomSpec> specs;
    const std::vector<Theme> themes = {Theme::Hall,    Theme::Storage, Theme::Garden, Theme::Crypt,
                                       Theme::Library, Theme::Ruin,    Theme::Shrine};
    // Doorways are side numbers. Side 0 is +X and side 2 lies opposite, so {0, 2} runs straight
    // through while {0, 1} turns a corner.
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
            // The offset of 3 per shape makes equal numbers differ between shapes: room 1 is
            // Storage for I (1), Library for L (4), Hall for T (7 % 7 = 0) and Crypt for X (10 % 7
            // = 3). With seven themes and at least eight rooms, every shape goes through the whole
            // list.
            spec.theme = themes[(static_cast<size_t>(i) + s * 3) % themes.size()];
            // Converting to std::string compares the text; two const char* would compare
            // addresses. The rotation would give this room Ruin, (3 + 9) % 7 = 5, and can't
            // produce Courtyard, which is not in its list.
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
    // Designated initialisers have to keep the member order of RoomSpec. Theme stays at its
    // default here, and the treasure and healing rooms also keep the default height of 5.
    specs.push_back(
        {.path = "special_rooms/spawn_room.obj", .doorways = {0}, .kind = RoomKind::Spawn, .height = 8.5f});
    specs.push_back(
        {.path = "special_rooms/boss_room.obj", .doorways = {0}, .kind = RoomKind::Boss, .height = 6.5f});
    specs.push_back({.path = "special_rooms/treasure_room.obj", .doorways = {0}, .kind = RoomKind::Treasure});
    specs.push_back({.path = "special_rooms/healing_room.obj", .doorways = {0}, .kind = RoomKind::Healing});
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

    // The halves have to agree with RoomBuilder::healingRoom, which maps the water to u from 0 to
    // 0.5 and the rim to u from 0.5 to 1.
    Image pool(256, 256); // left half water, right half the stone rim
    const Image water = waterTexture(128, 12);
    const Image rim = stoneTexture(128, 13, glm::vec3(0.7f, 0.68f, 0.64f), false);
    for (int y = 0; y < 256; ++y) {
        for (int x = 0; x < 128; ++x) {
            // The sources are 128 pixels square, so y wraps and each is stacked twice to fill the
            // height of 256.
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
            // Distance to the nearest edge, measured in banner widths. The image is twice as tall
            // as wide, so v is doubled to give the border the same thickness on all sides: 0.08 x
            // 64 is about 5 pixels.
            const float border = std::min({uv.x, 1.0f - uv.x, uv.y * 2.0f, (1.0f - uv.y) * 2.0f});
            // The same doubling keeps the emblem circular: a ring between radius 0.2 and 0.26,
            // roughly 13 to 17 pixels, centred slightly off the middle at v = 0.45.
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
        // The library reference is relative to the OBJ file: from I_rooms/room_I_1.obj,
        // "../rooms.mtl" leads back to the folder that holds it.
        writeObj(rooms / spec.path, "../rooms.mtl", RoomBuilder(spec).build());
    }
}
