// The game's rules report their moments to the sound sink they were given; a recording sink stands in
// for the audio.
#include "actors/ChestGameObject.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/EnemyKinds.hpp"
#include "actors/HealingPool.hpp"
#include "actors/Sword.hpp"
#include "actors/SwordSwing.hpp"
#include "audio/SoundRelay.hpp"
#include "flow/GameStatus.hpp"
#include "rhi/FrameInfo.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirefell {

namespace {

class RecordingSounds : public IGameSounds {
public:
    void swordSwing(bool upgraded) override { events.push_back(upgraded ? "swing heavy" : "swing"); }
    void bladeHit(const glm::vec3& p) override { record("hit", p); }
    void playerHurt(const glm::vec3& p) override { record("hurt", p); }
    void enemyDied(const glm::vec3& p, bool boss) override { record(boss ? "boss death" : "death", p); }
    void footstep() override { events.push_back("step"); }
    void chestOpened(const glm::vec3& p) override { record("chest", p); }
    void healing(const glm::vec3& p) override { record("healing", p); }
    void gameEnded(bool victory) override { events.push_back(victory ? "victory" : "defeat"); }

    std::vector<std::string> events;
    std::vector<glm::vec3> positions;

private:
    void record(const char* name, const glm::vec3& position) {
        events.push_back(name);
        positions.push_back(position);
    }
};

vesk::GameObjectCreateInfo at(const glm::vec3& position) {
    vesk::GameObjectCreateInfo info;
    info.transform.position = position;
    return info;
}

class GameSoundsHooks : public testing::Test {
protected:
    RecordingSounds sounds;
    GameStatus status;
    ControllableGameObject player{at({0.0f, 0.0f, 0.0f}), nullptr, 1.8f, status, sounds};
    vesk::rhi::FrameInfo frame{};
};

TEST_F(GameSoundsHooks, SwingStartsOncePerSwing) {
    Sword sword(at({}), &player, nullptr, nullptr, {}, {}, sounds);
    SDL_Event click{};
    click.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    sword.onEvent(click);
    sword.onEvent(click); // still swinging: no new swing, no new whoosh
    EXPECT_EQ(sounds.events, (std::vector<std::string>{"swing"}));
    // The first update only places the blade; the next one runs the swing to its end.
    sword.onUpdate(0.01f, frame);
    sword.onUpdate(SwordSwing::kDuration, frame);
    ASSERT_FALSE(sword.isSwinging());
    sword.upgrade();
    sword.onEvent(click);
    EXPECT_EQ(sounds.events, (std::vector<std::string>{"swing", "swing heavy"}));
}

TEST_F(GameSoundsHooks, DeathsPlayWhereTheEnemyFell) {
    EnemyGameObject wounded(at({1.0f, 0.0f, -2.0f}), &player, nullptr, nullptr, ghoulKind(), sounds);
    wounded.takeDamage(0.25f);
    EXPECT_TRUE(sounds.events.empty());
    EnemyGameObject enemy(at({4.0f, 0.0f, -2.0f}), &player, nullptr, nullptr, ghoulKind(), sounds);
    enemy.takeDamage(5.0f);
    ASSERT_EQ(sounds.events, (std::vector<std::string>{"death"}));
    EXPECT_EQ(sounds.positions[0], glm::vec3(4.0f, 0.0f, -2.0f));
    EXPECT_FALSE(status.victory);
}

TEST_F(GameSoundsHooks, BossDeathIsAVictory) {
    EnemyGameObject boss(at({0.0f, 0.0f, -8.0f}), &player, nullptr, nullptr, bossKind(), sounds);
    boss.takeDamage(100.0f);
    EXPECT_EQ(sounds.events, (std::vector<std::string>{"boss death", "victory"}));
    EXPECT_TRUE(status.victory);
}

TEST_F(GameSoundsHooks, DefeatSoundsOnceWhenHealthRunsOut) {
    player.takeDamage(0.5f);
    EXPECT_TRUE(sounds.events.empty());
    player.takeDamage(0.5f);
    player.takeDamage(0.5f); // already over
    EXPECT_EQ(sounds.events, (std::vector<std::string>{"defeat"}));
}

TEST_F(GameSoundsHooks, ChestCreaksOnceAtTheChest) {
    ChestGameObject chest(at({1.0f, 0.0f, 0.0f}), &player, sounds, nullptr);
    chest.open();
    chest.open();
    ASSERT_EQ(sounds.events, (std::vector<std::string>{"chest"}));
    EXPECT_EQ(sounds.positions[0], glm::vec3(1.0f, 0.0f, 0.0f));
}

TEST_F(GameSoundsHooks, PoolShimmersOnlyWhileItHeals) {
    HealingPool near(at({0.5f, 0.0f, 0.0f}), &player, sounds);
    HealingPool far(at({30.0f, 0.0f, 0.0f}), &player, sounds);
    near.onUpdate(0.016f, frame);
    far.onUpdate(0.016f, frame);
    ASSERT_EQ(sounds.events, (std::vector<std::string>{"healing"}));
    EXPECT_EQ(sounds.positions[0], glm::vec3(0.5f, 0.0f, 0.0f));
}

// The objects keep the relay they were made with; the audio comes and goes behind it.
TEST(SoundRelay, ForwardsOnlyWhileASinkIsConnected) {
    SoundRelay relay;
    // Nothing to observe but that it neither crashes nor needs an audio device.
    relay.swordSwing(false);
    relay.gameEnded(true);
    RecordingSounds sounds;
    relay.connect(&sounds);
    relay.footstep();
    relay.chestOpened({1.0f, 2.0f, 3.0f});
    relay.connect(nullptr);
    relay.footstep();
    EXPECT_EQ(sounds.events, (std::vector<std::string>{"step", "chest"}));
    EXPECT_EQ(sounds.positions, (std::vector<glm::vec3>{{1.0f, 2.0f, 3.0f}}));
}

} // namespace

} // namespace mirefell
