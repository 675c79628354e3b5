#include "actors/EnemyKinds.hpp"
#include "dungeon/RoomRules.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace mirefell {

namespace {

struct MarkerCase {
    const char* part;
    const EnemyKind* kind; // none: the part places no enemy
};

class EnemyMarkers : public testing::TestWithParam<MarkerCase> {};

TEST_P(EnemyMarkers, APartPlacesTheKindWhoseMarkerItStartsWith) {
    const MarkerCase& c = GetParam();
    EXPECT_EQ(enemyKindSpawnedBy(c.part), c.kind) << c.part;
    EXPECT_EQ(classifyRoomPart(c.part) == RoomPartKind::EnemySpawner, c.kind != nullptr) << c.part;
}

INSTANTIATE_TEST_SUITE_P(
    Table, EnemyMarkers,
    testing::Values(MarkerCase{"EnemySpawner", &ghoulKind()}, MarkerCase{"EnemySpawner.002", &ghoulKind()},
                    MarkerCase{"BossSpawner", &bossKind()}, MarkerCase{"BossSpawner_Cube", &bossKind()},
                    MarkerCase{"enemySpawner", nullptr}, MarkerCase{"MyBossSpawner", nullptr},
                    MarkerCase{"Chest", nullptr}, MarkerCase{"", nullptr}),
    [](const auto& info) {
        std::string name = info.param.part;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return "n" + std::to_string(info.index) + "_" + name;
    });

// Every kind the rooms place is reached by its own marker: a marker that began with another kind's
// would be taken for that kind, and its own kind would never spawn.
TEST(EnemyKinds, EveryKindIsPlacedByItsOwnMarker) {
    ASSERT_FALSE(enemyKinds().empty());
    for (const EnemyKind* kind : enemyKinds()) {
        EXPECT_EQ(enemyKindSpawnedBy(std::string(kind->spawnMarker) + ".001"), kind) << kind->name;
    }
}

// Exactly one kind's death wins the game: the game can be won, and only at its end.
TEST(EnemyKinds, OneKindEndsTheGame) {
    int winners = 0;
    for (const EnemyKind* kind : enemyKinds()) {
        winners += kind->deathWinsGame ? 1 : 0;
    }
    EXPECT_EQ(winners, 1);
}

} // namespace

} // namespace mirefell
