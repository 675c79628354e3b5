// The session's tick on the whole game world (software device, no window): what one frame's order
// guarantees, read from where the objects and the light stand after it.
#include "GameLayer.hpp"
#include "GpuContext.hpp"
#include "actors/ControllableGameObject.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/Sword.hpp"
#include "actors/Torch.hpp"
#include "camera/FirstPersonCamera.hpp"
#include "dungeon/DungeonScene.hpp"
#include "physics/CharacterController.hpp"
#include "session/GameSession.hpp"
#include "settings/SettingsMapping.hpp"

#include "rhi/FrameInfo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <variant>

namespace mirefell {

namespace {

template <typename T> T* findObject(const DungeonScene& scene) {
    for (const auto& object : scene.getObjects()) {
        if (auto* found = dynamic_cast<T*>(object.get())) {
            return found;
        }
    }
    return nullptr;
}

// One game as main() builds it, on the shared test context and without an application window.
class SessionTick : public testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<DungeonScene>(test::gpuContext());
        layer = std::make_unique<GameLayer>(
            test::gpuContext(),
            GameSession::create(test::gpuContext(), *scene, nullptr, sessionOptions(defaultGameSettings(), 7))
                .value(),
            defaultGameSettings());
        ASSERT_NE(session().player(), nullptr);
    }

    GameSession& session() const { return layer->getSession(); }
    void tick() { layer->onUpdate(1.0f / 60.0f, vesk::rhi::FrameInfo{}); }

    std::unique_ptr<DungeonScene> scene;
    std::unique_ptr<GameLayer> layer;
};

// The player moves first and everything held follows in the same frame: the sword at the hand, the
// torch at its anchor, and the light in the torch's flame as it is drawn in that frame, not where the
// flame was a frame before.
TEST_F(SessionTick, TheHeldThingsAndTheLightFollowThePlayerInTheSameFrame) {
    ControllableGameObject& player = *session().player();
    const Torch* torch = findObject<Torch>(*scene);
    const Sword* sword = session().sword();
    ASSERT_NE(torch, nullptr);
    ASSERT_NE(sword, nullptr);
    for (int frame = 0; frame < 5; ++frame) {
        tick();
    }
    for (const glm::dvec3 foot : {glm::dvec3{1.0, 0.0, 0.5}, glm::dvec3{-0.5, 0.0, 1.5}}) {
        const glm::vec3 lightBefore = session().lightPosition();
        player.getController().setFootPosition(foot);
        tick();
        EXPECT_EQ(sword->getTransform().position, player.getSwordAnchor().position)
            << "the sword moved before the player";
        EXPECT_EQ(torch->getTransform().position, player.getLightAnchor().position)
            << "the torch moved before the player";
        EXPECT_EQ(session().lightPosition(), torch->getLightPosition()) << "the light trails the flame";
        EXPECT_GT(glm::distance(session().lightPosition(), lightBefore), 0.5f) << "the light stayed behind";
    }
}

// The tick that reports a blow already holds its sparks, flying from where the blade met the enemy: the
// picture of that frame shows them.
TEST_F(SessionTick, ABlowsSparksFlyInTheFrameOfTheBlow) {
    ASSERT_FALSE(scene->getEnemies().empty()) << "pick a seed whose first rooms hold an enemy";
    const EnemyGameObject& enemy = *scene->getEnemies().front();
    // The player looking down -Z (yaw 0) with the enemy ahead and a little to the right, where the
    // blade passes at mid-swing.
    const glm::vec3 foot = enemy.getTransform().position + glm::vec3{-0.3f, 0.0f, 1.4f};
    session().player()->getController().setFootPosition(glm::dvec3(foot));
    session().firstPersonCamera()->setAngles(0.0f, 0.0f);
    tick();
    SDL_Event click{};
    click.type = SDL_EVENT_MOUSE_BUTTON_DOWN;
    scene->onEvent(click);
    const BlowLanded* blow = nullptr;
    for (int frame = 0; frame < 60 && blow == nullptr; ++frame) {
        tick();
        for (const GameEvent& event : session().events()) {
            blow = blow != nullptr ? blow : std::get_if<BlowLanded>(&event);
        }
    }
    ASSERT_NE(blow, nullptr) << "the swing missed the enemy: it stands at " << enemy.getTransform().position.x
                             << ", " << enemy.getTransform().position.y << ", "
                             << enemy.getTransform().position.z << ", the player at "
                             << session().player()->getPosition().x << ", "
                             << session().player()->getPosition().y << ", "
                             << session().player()->getPosition().z << ", swinging "
                             << session().sword()->isSwinging() << ", health " << enemy.getBrain().getHealth()
                             << ", kind " << enemy.getKind().name;
    const bool fromTheBlow = std::ranges::any_of(session().sparks(), [&](const Spark& spark) {
        return glm::distance(spark.position, blow->point) < 0.1f;
    });
    EXPECT_TRUE(fromTheBlow) << session().sparks().size() << " sparks, none from the blow";
}

} // namespace

} // namespace mirefell
