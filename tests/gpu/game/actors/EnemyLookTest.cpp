// The enemy as the renderer draws it: its posed parts move when it walks and keep still when it stands,
// and a landed blow makes it flash. Screenshots land in the build directory.
#include "RenderHarness.hpp"
#include "RenderStage.hpp"
#include "StageTest.hpp"

#include "actors/EnemyBody.hpp"
#include "actors/EnemyBrain.hpp"
#include "actors/EnemyGameObject.hpp"
#include "actors/EnemyKinds.hpp"
#include "actors/EnemyPose.hpp"
#include "actors/EnemySpawn.hpp"
#include "physics/PhysicsEngine.hpp"

#include "scene/Model.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace mirefell {
namespace {

// Seen from the side, so the legs' swing shows in the silhouette, with the torch in front of it.
const glm::vec3 kEye{4.5f, 1.4f, 0.0f};
const glm::vec3 kLookAt{0.0f, 1.0f, 0.0f};
const glm::vec3 kLight{2.0f, 2.2f, 0.8f};

inline constexpr char kEnemyLookTestAsset[] = "assets/models/rooms/enemy.obj";

class EnemyLookTest : public test::StageTest<kEnemyLookTestAsset> {
protected:
    test::StageSetup stageSetup() const override {
        return test::StageSetup{.eye = kEye, .target = kLookAt, .light = kLight};
    }

    void SetUp() override {
        StageTest::SetUp();
        if (!IsSkipped()) {
            mStage->addBox("wall", {-3.0f, 3.0f, 0.0f}, {0.2f, 6.0f, 20.0f});
        }
    }

    // An enemy standing at the origin, turned by `yawDegrees` from facing -Z. No player, and a physics
    // world of its own that never steps: the test drives its pose itself.
    EnemyGameObject* addEnemy(const EnemyKind& kind, float yawDegrees) {
        vesk::GameObjectCreateInfo placed;
        placed.pipeline = mStage->renderer().getObjectPipeline();
        placed.name = std::string(kind.name);
        auto spawn = prepareEnemySpawn(*mPhysics, kind, glm::vec3{0.0f},
                                       mPhysics->createMaterial(0.6f, 0.6f, 0.0f), placed);
        EXPECT_TRUE(spawn.has_value()) << spawn.error();
        vesk::GameObjectCreateInfo info = spawn->info;
        info.transform.rotation = glm::angleAxis(glm::radians(yawDegrees), glm::vec3{0.0f, 1.0f, 0.0f});
        const auto parts = vesk::loadObjModels(std::string(kind.model), mStage->sharedContext());
        for (const auto& part : parts) {
            part.material->loadTextures();
        }
        return mStage->scene().addGameObject<EnemyGameObject>(info, nullptr, std::move(spawn->controller),
                                                              std::move(spawn->hurtbox), kind, mEvents,
                                                              enemyBodyFrom(parts, kind.glowingEyes));
    }

    // Frames of the enemy walking (or standing) on the spot, `seconds` long.
    void animate(float seconds, bool walking) {
        constexpr float kDt = 1.0f / 64.0f;
        const float speed = mBrain.getStats().speed;
        for (float t = 0.0f; t < seconds; t += kDt) {
            mEnemy->getAnimator().advance(kDt, mBrain, walking ? speed * kDt : 0.0f, walking);
        }
    }

    // Pixels that differ clearly between two pictures.
    static int changedPixels(const test::Picture& a, const test::Picture& b) {
        int changed = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                changed += std::abs(a.luminance(x, y) - b.luminance(x, y)) > 0.1f ? 1 : 0;
            }
        }
        return changed;
    }

    // Mean luminance over the figure's box on the screen.
    float figureLuminance(const test::Picture& picture) const {
        const glm::ivec2 top = mStage->pixelOf({0.0f, 2.0f, 0.0f});
        const glm::ivec2 bottom = mStage->pixelOf({0.0f, 0.1f, 0.0f});
        const int halfWidth = (bottom.y - top.y) / 6;
        float sum = 0.0f;
        int count = 0;
        for (int y = std::max(top.y, 0); y <= std::min(bottom.y, kHeight - 1); ++y) {
            for (int x = std::max(top.x - halfWidth, 0); x <= std::min(top.x + halfWidth, kWidth - 1); ++x) {
                sum += picture.luminance(x, y);
                ++count;
            }
        }
        return count > 0 ? sum / static_cast<float>(count) : 0.0f;
    }

    // The stage (and the enemies in it) goes in TearDown, before this world.
    std::unique_ptr<PhysicsEngine> mPhysics = PhysicsEngine::create().value();
    GameEvents mEvents;
    EnemyGameObject* mEnemy = nullptr;
    EnemyBrain mBrain{ghoulKind()};
};

TEST_F(EnemyLookTest, TheSilhouetteChangesWhileWalkingAndNotWhileStanding) {
    mEnemy = addEnemy(ghoulKind(), 0.0f);
    animate(1.0f, true);
    const test::Picture stride = mStage->render();
    animate(0.13f, true); // about a quarter of a gait cycle later
    const test::Picture nextStride = mStage->render();
    test::savePicture(stride, "enemy_walking");
    const int walkingChange = changedPixels(stride, nextStride);

    animate(1.0f, false);
    const test::Picture standing = mStage->render();
    animate(0.13f, false);
    const int standingChange = changedPixels(standing, mStage->render());

    EXPECT_GT(walkingChange, 150) << "the legs hardly move";
    EXPECT_LT(standingChange * 10, walkingChange) << "standing " << standingChange << " pixels changed";
}

TEST_F(EnemyLookTest, TheStruckEnemyFlashesAndTheFlashPasses) {
    mEnemy = addEnemy(ghoulKind(), 0.0f);
    animate(0.5f, false);
    const float before = figureLuminance(mStage->render());
    mEnemy->takeDamage(0.25f);
    const test::Picture struck = mStage->render();
    test::savePicture(struck, "enemy_struck");
    const float flashing = figureLuminance(struck);
    mEnemy->getAnimator().consumeHitStop(EnemyAnimator::kFlashTime);
    animate(EnemyAnimator::kRecoilTime, false);
    const float after = figureLuminance(mStage->render());

    EXPECT_GT(flashing, before + 0.08f) << "before " << before << ", flashing " << flashing;
    EXPECT_LT(after, before + 0.02f) << "the flash lingers: " << after;
}

// The boss, facing the camera: its eyes glow brighter than the face around them.
TEST_F(EnemyLookTest, TheBossEyesGlow) {
    mEnemy = addEnemy(bossKind(), -90.0f);
    // Farther back than the ghoul, so the taller figure fits the picture.
    const glm::vec3 place{-2.2f, 0.0f, 0.0f};
    mEnemy->getTransform().position = place;
    const test::Picture picture = mStage->render();
    test::savePicture(picture, "boss");
    const float scale = bossKind().gait.scale;
    // Turned to face +X, a model point (x, y, z) stands at (-z, y, x): the right eye's front at model
    // (0.075, 1.83, -0.19), the cheek below it on the face at z = -0.17.
    const glm::ivec2 eye = mStage->pixelOf(place + glm::vec3{0.18f, 1.83f, 0.075f} * scale);
    const glm::ivec2 cheek = mStage->pixelOf(place + glm::vec3{0.17f, 1.76f, 0.12f} * scale);
    EXPECT_GT(picture.luminance(eye.x, eye.y), picture.luminance(cheek.x, cheek.y) + 0.15f);
}

} // namespace
} // namespace mirefell
