/*
 * Pins down how scene queries treat the kinds of shape in the game: block, touch or ignore.
 * FilterRules builds a real actor for each row, tags it where the row asks for it, and passes it
 * to classifyCandidate() with the filter data and callback of one query. FilterDataTest checks the
 * bit matching by itself through filterDataMatches(), without a physics world. A new shape or
 * query needs an enumerator, a name, a branch in the test body and rows in the table.
 */
#include "physics/QueryFilters.hpp"
#include "PhysicsTestWorld.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mirefell {

namespace {

// Untagged stands for a controller capsule whose query filter data was left as created.
enum class Shape { World, Hurtbox, Player, Enemy, Untagged };

// The switch has no default, so compilers can warn about an enumerator without a name. The return
// after it covers values outside the enum.
const char* shapeName(Shape shape) {
    switch (shape) {
    case Shape::World:
        return "World";
    case Shape::Hurtbox:
        return "Hurtbox";
    case Shape::Player:
        return "Player";
    case Shape::Enemy:
        return "Enemy";
    case Shape::Untagged:
        return "Untagged";
    }
    return "";
}

enum class Query { PlayerMove, EnemyMove, Sword };

const char* queryName(Query query) {
    switch (query) {
    case Query::PlayerMove:
        return "PlayerMove";
    case Query::EnemyMove:
        return "EnemyMove";
    case Query::Sword:
        return "Sword";
    }
    return "";
}

struct FilterRuleCase {
    Query query;
    Shape shape;
    QueryHitType expected;
};

// Builds test names such as "SwordSeesHurtbox". GoogleTest needs them unique, so a pair of query
// and shape may appear in the table only once.
std::string ruleName(const FilterRuleCase& rule) {
    return std::string(queryName(rule.query)) + "Sees" + shapeName(rule.shape);
}

class FilterRules : public testing::TestWithParam<FilterRuleCase> {};

// The tags the game gives each kind of shape, and what each of its three queries makes of them.
TEST_P(FilterRules, ClassifyEveryTaggedShape) {
    PhysicsTestWorld world;
    PhysicsActor* actor = nullptr;
    switch (GetParam().shape) {
    case Shape::World:
        actor = world.addCrate({0, 3, 0});
        break;
    case Shape::Hurtbox:
        actor = world.keep(
            world.physics.createEnemyHurtbox({}, glm::quat(1, 0, 0, 0), 2.0f, 0.3f, world.material));
        break;
    case Shape::Player:
    case Shape::Enemy:
    case Shape::Untagged:
        // These three shapes are the same capsule and differ only in the tag set below, so a
        // different result can come only from the filter data.
        actor = world.addController({})->getActor();
        if (GetParam().shape != Shape::Untagged) {
            actor->setQueryFilterData(
                {GetParam().shape == Shape::Player ? PhysicsGroup::Player : PhysicsGroup::Enemy});
        }
        break;
    }
    ASSERT_NE(actor, nullptr);
    QueryHitType type = QueryHitType::None;
    switch (GetParam().query) {
    case Query::PlayerMove:
        // The player's move passes neither filter data nor a callback, and the table expects it to
        // be blocked by each shape it is tried on.
        type = classifyCandidate({}, nullptr, *actor);
        break;
    case Query::EnemyMove: {
        // Takes data and callback from the function itself, so a change to the enemy filters shows
        // up in this table.
        const ControllerFilters filters = enemyControllerFilters();
        type = classifyCandidate(filters.filterData, filters.filterCallback, *actor);
        break;
    }
    case Query::Sword:
        // The data selects hurtboxes, and the result is a touch rather than a block, which lets
        // one sweep report several of them.
        type = classifyCandidate({PhysicsGroup::Hurtbox}, &SwordQueryFilter::instance(), *actor);
        break;
    }
    EXPECT_EQ(type, GetParam().expected);
}

constexpr auto None = QueryHitType::None;
constexpr auto Touch = QueryHitType::Touch;
constexpr auto Block = QueryHitType::Block;

// The untagged capsule blocks the player's move but is ignored by an enemy's, so a controller must
// be tagged before enemies collide with it. Hurtboxes block the player and let enemies pass.
INSTANTIATE_TEST_SUITE_P(Table, FilterRules,
                         testing::Values(FilterRuleCase{Query::PlayerMove, Shape::World, Block},
                                         FilterRuleCase{Query::PlayerMove, Shape::Hurtbox, Block},
                                         FilterRuleCase{Query::PlayerMove, Shape::Enemy, Block},
                                         FilterRuleCase{Query::PlayerMove, Shape::Untagged, Block},
                                         FilterRuleCase{Query::EnemyMove, Shape::World, Block},
                                         FilterRuleCase{Query::EnemyMove, Shape::Hurtbox, None},
                                         FilterRuleCase{Query::EnemyMove, Shape::Player, Block},
                                         FilterRuleCase{Query::EnemyMove, Shape::Enemy, Block},
                                         FilterRuleCase{Query::EnemyMove, Shape::Untagged, None},
                                         FilterRuleCase{Query::Sword, Shape::World, None},
                                         FilterRuleCase{Query::Sword, Shape::Hurtbox, Touch},
                                         FilterRuleCase{Query::Sword, Shape::Player, None},
                                         FilterRuleCase{Query::Sword, Shape::Enemy, None}),
                         [](const auto& info) { return ruleName(info.param); });

struct MatchCase {
    const char* name;
    PhysicsFilterData query;
    PhysicsFilterData shape;
    bool matches;
};

class FilterDataTest : public testing::TestWithParam<MatchCase> {};

TEST_P(FilterDataTest, NeedsASharedBitUnlessTheQueryHasNoData) {
    EXPECT_EQ(filterDataMatches(GetParam().query, GetParam().shape), GetParam().matches);
}

// Words are compared position by position, and one shared bit in any of them is enough. 25 is
// binary 11001: it shares the lowest bit with 1 but none with 4, which is 00100. Emptiness is not
// symmetric: an empty query matches everything, an empty shape only an empty query.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilterDataTest,
    testing::Values(MatchCase{"BothEmpty", {}, {}, true},
                    MatchCase{"EmptyQueryTakesAnything", {}, {4, 2, 0, 0}, true},
                    MatchCase{"SharedBitInFirstWord", {25}, {1, 25}, true},
                    MatchCase{"NoSharedBit", {25}, {4, 2}, false}, MatchCase{"EmptyShape", {25}, {}, false},
                    MatchCase{"SharedBitInSecondWord", {0, 2}, {4, 2}, true},
                    MatchCase{"SharedBitInFourthWord", {0, 0, 0, 8}, {0, 0, 0, 8}, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

} // namespace mirefell
