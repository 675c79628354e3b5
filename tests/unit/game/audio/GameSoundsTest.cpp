// The game's rules report their moments into the tick's events, and every kind of event reaches the
// mix: the game's audio plays it on the engine's offline output.
#include "actors/ChestGameObject.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/EnemyKinds.hpp"
#include "actors/HealingPool.hpp"
#include "actors/Sword.hpp"
#include "actors/SwordSwing.hpp"
#include "audio/AudioEngine.hpp"
#include "audio/GameAudio.hpp"
#include "flow/GameEvents.hpp"
#include "flow/GameStatus.hpp"
#include "physics/PhysicsEngine.hpp"
#include "rhi/FrameInfo.hpp"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace mirefell {

namespace {

// One word for each event, and where it happened (the events that have a place).
std::string nameOf(const GameEvent& event) {
    return std::visit(
        [](const auto& moment) -> std::string {
            using Moment = std::decay_t<decltype(moment)>;
            if constexpr (std::is_same_v<Moment, SwordSwung>) {
                return moment.upgraded ? "swing heavy" : "swing";
            } else if constexpr (std::is_same_v<Moment, BlowLanded>) {
                return "hit";
            } else if constexpr (std::is_same_v<Moment, PlayerHurt>) {
                return "hurt";
            } else if constexpr (std::is_same_v<Moment, EnemyDied>) {
                return std::string(moment.kind->name) + " death";
            } else if constexpr (std::is_same_v<Moment, Footstep>) {
                return "step";
            } else if constexpr (std::is_same_v<Moment, ChestOpened>) {
                return "chest";
            } else if constexpr (std::is_same_v<Moment, Healed>) {
                return "healing";
            } else {
                return moment.victory ? "victory" : "defeat";
            }
        },
        event);
}

std::vector<std::string> namesOf(const GameEvents& events) {
    std::vector<std::string> names;
    for (const GameEvent& event : events) {
        names.push_back(nameOf(event));
    }
    return names;
}

vesk::GameObjectCreateInfo at(const glm::vec3& position) {
    vesk::GameObjectCreateInfo info;
    info.transform.position = position;
    return info;
}

class GameEventReports : public testing::Test {
protected:
    // Bodies for the player and the enemies in a world that never steps: only their reports count here.
    ControllerHandle body(float radius, float height) {
        return physics->createCharacterController({}, radius, height, material);
    }
    ActorHandle hurtbox(const EnemyKind& kind) {
        return physics->createEnemyHurtbox({}, {1.0f, 0.0f, 0.0f, 0.0f}, kind.capsule.height,
                                           kind.capsule.radius, material);
    }

    std::unique_ptr<PhysicsEngine> physics = PhysicsEngine::create().value();
    PhysicsMaterial* material = physics->createMaterial(0.5f, 0.5f, 0.0f);
    GameEvents events;
    GameStatus status;
    ControllableGameObject player{at({0.0f, 0.0f, 0.0f}), body(0.3f, 1.8f), 1.8f, status, events};
    vesk::rhi::FrameInfo frame{};
};

TEST_F(GameEventReports, SwingStartsOncePerSwing) {
    Sword sword(at({}), &player, *physics, nullptr, {}, {}, events);
    SDL_Event click{};
    click.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    sword.onEvent(click);
    sword.onEvent(click); // still swinging: no new swing, no new whoosh
    EXPECT_EQ(namesOf(events), (std::vector<std::string>{"swing"}));
    // The first update only places the blade; the next one runs the swing to its end.
    sword.onUpdate(0.01f, frame);
    sword.onUpdate(SwordSwing::kDuration, frame);
    ASSERT_FALSE(sword.isSwinging());
    sword.upgrade();
    sword.onEvent(click);
    EXPECT_EQ(namesOf(events), (std::vector<std::string>{"swing", "swing heavy"}));
}

TEST_F(GameEventReports, DeathsAreReportedWhereTheEnemyFellWithItsKind) {
    EnemyGameObject wounded(at({1.0f, 0.0f, -2.0f}), &player,
                            body(ghoulKind().capsule.radius, ghoulKind().capsule.height),
                            hurtbox(ghoulKind()), ghoulKind(), events);
    wounded.takeDamage(0.25f);
    EXPECT_TRUE(events.empty());
    EnemyGameObject enemy(at({4.0f, 0.0f, -2.0f}), &player,
                          body(ghoulKind().capsule.radius, ghoulKind().capsule.height), hurtbox(ghoulKind()),
                          ghoulKind(), events);
    enemy.takeDamage(5.0f);
    ASSERT_EQ(namesOf(events), (std::vector<std::string>{"ghoul death"}));
    const auto& death = std::get<EnemyDied>(events[0]);
    EXPECT_EQ(death.position, glm::vec3(4.0f, 0.0f, -2.0f));
    EXPECT_FALSE(death.kind->deathWinsGame);
}

// The boss reports its death like any enemy; its kind says the death wins the game, which the
// session decides, not the enemy.
TEST_F(GameEventReports, TheBossDiesAsAKindWhoseDeathWins) {
    EnemyGameObject boss(at({0.0f, 0.0f, -8.0f}), &player,
                         body(bossKind().capsule.radius, bossKind().capsule.height), hurtbox(bossKind()),
                         bossKind(), events);
    boss.takeDamage(100.0f);
    ASSERT_EQ(namesOf(events), (std::vector<std::string>{"boss death"}));
    EXPECT_TRUE(std::get<EnemyDied>(events[0]).kind->deathWinsGame);
    EXPECT_FALSE(status.victory) << "the enemy changed the game's status itself";
}

TEST_F(GameEventReports, DefeatIsReportedOnceWhenHealthRunsOut) {
    player.takeDamage(0.5f);
    EXPECT_TRUE(events.empty());
    player.takeDamage(0.5f);
    player.takeDamage(0.5f); // already over
    EXPECT_EQ(namesOf(events), (std::vector<std::string>{"defeat"}));
}

TEST_F(GameEventReports, ChestOpensOnceAtTheChest) {
    ChestGameObject chest(at({1.0f, 0.0f, 0.0f}), &player, events, nullptr);
    chest.open();
    chest.open();
    ASSERT_EQ(namesOf(events), (std::vector<std::string>{"chest"}));
    EXPECT_EQ(std::get<ChestOpened>(events[0]).position, glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(GameEventReports, PoolReportsHealingOnlyWhileItHeals) {
    HealingPool near(at({0.5f, 0.0f, 0.0f}), &player, events);
    HealingPool far(at({30.0f, 0.0f, 0.0f}), &player, events);
    near.onUpdate(0.016f, frame);
    far.onUpdate(0.016f, frame);
    ASSERT_EQ(namesOf(events), (std::vector<std::string>{"healing"}));
    EXPECT_EQ(std::get<Healed>(events[0]).pool, glm::vec3(0.5f, 0.0f, 0.0f));
}

// One event of every kind, a little to the listener's front.
const std::array<GameEvent, std::variant_size_v<GameEvent>> kOneOfEach{
    SwordSwung{.upgraded = false},
    BlowLanded{.point = {0.2f, 1.0f, -1.5f}, .enemyPosition = {0.0f, 0.0f, -1.5f}},
    PlayerHurt{.from = {0.0f, 0.0f, -1.5f}},
    EnemyDied{.kind = &ghoulKind(), .position = {0.0f, 0.0f, -1.5f}},
    Footstep{},
    ChestOpened{.position = {1.0f, 0.0f, -1.0f}},
    Healed{.pool = {0.0f, 0.0f, -1.0f}},
    GameEnded{.victory = true},
};

class EveryEventReachesTheMix : public testing::TestWithParam<GameEvent> {};

// Each kind of event, alone in a tick, makes the offline mix sound; a kind the audio forgot stays silent.
TEST_P(EveryEventReachesTheMix, ItsSoundIsMixed) {
    auto engine = vesk::audio::AudioEngine::create({.output = vesk::audio::AudioOutput::Offline});
    ASSERT_TRUE(engine.has_value()) << engine.error();
    GameAudio audio(**engine, "assets/sounds");
    audio.play(GameEvents{GetParam()});
    audio.update({0.0f, 1.8f, 0.0f}, {0.0f, 0.0f, -1.0f});
    std::vector<float> buffer(static_cast<std::size_t>((*engine)->getSampleRate() / 4) *
                              (*engine)->getChannels());
    EXPECT_EQ((*engine)->readFrames(buffer), buffer.size() / (*engine)->getChannels());
    EXPECT_GT((*engine)->getMixPeak(), 0.01f) << nameOf(GetParam()) << " was not heard";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryEventReachesTheMix, testing::ValuesIn(kOneOfEach), [](const auto& info) {
    std::string name = nameOf(info.param);
    std::erase(name, ' ');
    return name;
});

// The death's sound is the one its kind's row names: a kind naming no loaded sound dies unheard.
TEST(EnemyDeathSound, IsTheOneTheKindNames) {
    auto engine = vesk::audio::AudioEngine::create({.output = vesk::audio::AudioOutput::Offline});
    ASSERT_TRUE(engine.has_value()) << engine.error();
    GameAudio audio(**engine, "assets/sounds");
    const EnemyKind mute{.name = "mute", .deathSound = "no_such_sound"};
    audio.play(EnemyDied{.kind = &mute});
    EXPECT_EQ((*engine)->getVoiceCount(), 0u);
    audio.play(EnemyDied{.kind = &bossKind()});
    EXPECT_EQ((*engine)->getVoiceCount(), 1u);
}

} // namespace

} // namespace mirefell
