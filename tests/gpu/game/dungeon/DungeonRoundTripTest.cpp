// The whole game world on the software device, driven without a window: the player walks into the next
// cell and back, and later restarts. Rooms load and unload on the way; nothing may be created twice and
// nothing may be left behind.
#include "GameLayer.hpp"
#include "GpuContext.hpp"
#include "KeyEvents.hpp"
#include "actors/ControllableGameObject.hpp"
#include "dungeon/DungeonScene.hpp"
#include "physics/CharacterController.hpp"
#include "session/GameSession.hpp"
#include "settings/SettingsMapping.hpp"

#include "rhi/FrameInfo.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace mirefell {

namespace {

constexpr std::uint32_t kSeed = 7;

struct Counts {
    std::size_t actors;  // in the physics world
    std::size_t enemies; // the boss included
    std::size_t chests;
    std::size_t objects; // in the scene
    bool operator==(const Counts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Counts& c) {
    return out << "{actors " << c.actors << ", enemies " << c.enemies << ", chests " << c.chests
               << ", objects " << c.objects << "}";
}

// One game as main() builds it, on the shared test context and without an application window.
struct Game {
    explicit Game(std::uint32_t seed)
        : scene(std::make_unique<DungeonScene>(test::gpuContext())),
          layer(std::make_unique<GameLayer>(test::gpuContext(),
                                            GameSession::create(test::gpuContext(), *scene, nullptr,
                                                                sessionOptions(defaultGameSettings(), seed))
                                                .value(),
                                            defaultGameSettings())),
          session(layer->getSession()) {}

    Counts counts() const {
        return {session.physics().getActorCount(), scene->getEnemies().size(), scene->getChests().size(),
                scene->getObjects().size()};
    }

    ControllableGameObject* player() const { return session.player(); }

    // Puts the player in the middle of the cell and runs one game frame, in which the game notices
    // the new cell.
    void moveTo(GridCell cell) {
        ControllableGameObject* body = player();
        ASSERT_NE(body, nullptr);
        const double size = scene->getRoomSize();
        body->getController().setPosition({cell.x * size, 1.5, cell.y * size});
        body->onUpdate(1.0f / 60.0f, vesk::rhi::FrameInfo{});
        layer->onUpdate(1.0f / 60.0f, vesk::rhi::FrameInfo{});
    }

    // A room next to the spawn room (0, 0); the layout grows from it, so there is always one.
    GridCell neighbour() const {
        for (GridCell cell : {GridCell{1, 0}, GridCell{0, 1}, GridCell{-1, 0}, GridCell{0, -1}}) {
            if (scene->getRooms().contains(cell)) {
                return cell;
            }
        }
        ADD_FAILURE() << "the spawn room has no neighbour";
        return {};
    }

    // Twice into the neighbouring cell and back. The first trip may meet rooms never loaded before,
    // which spawn their enemies and chests; the second meets only known rooms, so every count must
    // repeat the first trip's.
    void expectRoundTripsRepeat() {
        const GridCell home{0, 0};
        const GridCell next = neighbour();
        // The player stands at the spawn, as in the first frame of a game.
        moveTo(home);
        const Counts start = counts();
        moveTo(next);
        const Counts away = counts();
        moveTo(home);
        const Counts back = counts();
        EXPECT_GE(away.enemies, start.enemies);
        EXPECT_EQ(back.enemies, away.enemies) << "the spawn room's neighbourhood spawned again";
        EXPECT_EQ(back.chests, away.chests) << "the spawn room's neighbourhood spawned again";
        moveTo(next);
        EXPECT_EQ(counts(), away);
        moveTo(home);
        EXPECT_EQ(counts(), back);
    }

    void pressKey(SDL_Keycode key) { layer->onEvent(test::keyEvent(key)); }

    // The sky plane's scale; zero without one.
    glm::vec3 skyScale() const {
        for (const auto& object : scene->getObjects()) {
            if (object->getName() == "Skybox") {
                return object->getTransform().scale;
            }
        }
        return glm::vec3(0.0f);
    }

    std::unique_ptr<DungeonScene> scene;
    std::unique_ptr<GameLayer> layer;
    GameSession& session;
};

TEST(DungeonRoundTrip, WalkingToTheNextCellAndBackCreatesNothingTwice) {
    Game game(kSeed);
    ASSERT_GT(game.counts().enemies + game.counts().chests, 0u) << "pick a seed whose start has something";
    game.expectRoundTripsRepeat();
}

// Return after the end of a game starts the next one (seed + 1): the same world as a game started
// with that seed (its sky too), at full health, and it keeps its rooms as well.
TEST(DungeonRoundTrip, RestartBuildsTheNextGameAfresh) {
    const Counts fresh = Game(kSeed + 1).counts();

    Game game(kSeed);
    const glm::vec3 firstSky = game.skyScale();
    ASSERT_NE(firstSky, glm::vec3(0.0f)) << "the first game has no sky";
    game.moveTo(game.neighbour());
    GameStatus& status = game.session.status();
    status = GameStatus{.playerHealth = 0.0f, .gameOver = true, .victory = true};
    game.pressKey(SDLK_RETURN);
    EXPECT_EQ(game.counts(), fresh);
    EXPECT_FLOAT_EQ(status.playerHealth, 1.0f);
    EXPECT_FALSE(status.gameOver);
    EXPECT_FALSE(status.victory);
    EXPECT_EQ(game.skyScale(), firstSky) << "the sky of the next game is another size";
    game.expectRoundTripsRepeat();
}

} // namespace

} // namespace mirefell
