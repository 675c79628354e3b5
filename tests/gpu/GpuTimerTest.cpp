// GPU pass timings on the software device: every pass the frame records gets a time once its slot
// comes round again, and a pass the frame leaves out gets none.
#include "RenderHarness.hpp"

#include "GameLayer.hpp"
#include "actors/MeshGameObject.hpp"
#include "flow/GameStatus.hpp"
#include "render/UILayer.hpp"

#include "rhi/GpuTimer.hpp"
#include "scene/Material.hpp"
#include "scene/Scene.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using vesk::rhi::GpuPass;
using vesk::rhi::GpuTimer;

class GpuTimerTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists("assets/textures/spritesheet.png")) {
            GTEST_SKIP() << "the game's textures are not in assets/ yet";
        }
        test::requestValidationLayer();
        mContext = test::makeGpuContext(160, 120);
        mValidation = std::make_unique<test::ValidationCounter>(*mContext);
        mScene = std::make_unique<vesk::Scene>(mContext);
        mScene->setCamera(0, std::make_unique<test::FixedCamera>(glm::vec3(0, 3, 5), glm::vec3(0)));
        mScene->setActiveCamera(0);
        mGame = std::make_unique<GameLayer>(mContext, mScene.get());
        mGame->placeLight({0.0f, 2.0f, 0.0f});
        mUi = std::make_unique<UILayer>(mContext, mStatus);
        auto material = std::make_shared<vesk::Material>(glm::vec3(0.8f), glm::vec4(0.5f, 0.8f, 0.3f, 16.0f),
                                                         "", "", mContext);
        material->loadTextures();
        vesk::GameObjectCreateInfo info;
        info.pipeline = mGame->getObjectPipeline();
        info.geometry = mGame->getCubeGeometry();
        info.material = material;
        info.transform.scale = {4.0f, 0.2f, 4.0f};
        mScene->addGameObject<MeshGameObject>(info);
    }

    void TearDown() override {
        if (mValidation) {
            EXPECT_EQ(mValidation->errors(), 0) << mValidation->firstError();
        }
        mUi.reset();
        mGame.reset();
        mScene.reset();
        mValidation.reset();
        mContext.reset();
    }

    // Enough frames that every slot has been read back after the last change.
    void renderFrames() {
        for (std::uint32_t i = 0; i <= mContext->getFrameCount(); ++i) {
            test::renderFrame(*mContext, [&](const vesk::rhi::FrameInfo& frame) {
                mScene->onUpdate(0.016f, frame);
                mGame->onRender(frame);
                mUi->onRender(frame);
            });
        }
    }

    std::shared_ptr<vesk::rhi::VulkanContext> mContext;
    std::unique_ptr<test::ValidationCounter> mValidation;
    std::unique_ptr<vesk::Scene> mScene;
    std::unique_ptr<GameLayer> mGame;
    GameStatus mStatus;
    std::unique_ptr<UILayer> mUi;
};

TEST_F(GpuTimerTest, TimesEveryRecordedPassAndNoOther) {
    GpuTimer* timer = mContext->getGpuTimer();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->isAvailable()) << "the software device writes timestamps";
    renderFrames();
    EXPECT_GE(timer->completedFrames(), 1u);
    const GpuTimer::PassTimes& times = timer->latest();
    for (GpuPass pass :
         {GpuPass::Shadow, GpuPass::GBuffer, GpuPass::Ssao, GpuPass::Blur, GpuPass::Lighting, GpuPass::Hud}) {
        const auto index = static_cast<std::size_t>(pass);
        ASSERT_TRUE(times[index].has_value()) << GpuTimer::passName(pass);
        EXPECT_GE(*times[index], 0.0) << GpuTimer::passName(pass);
        EXPECT_LT(*times[index], 10'000.0) << GpuTimer::passName(pass) << ": ticks were not scaled";
    }
    // The test records no ImGui overlay.
    EXPECT_FALSE(times[static_cast<std::size_t>(GpuPass::ImGui)].has_value());
}

TEST_F(GpuTimerTest, APassLeftOutLosesItsTimeButKeepsItsLastMeasurement) {
    GpuTimer* timer = mContext->getGpuTimer();
    ASSERT_TRUE(timer->isAvailable());
    renderFrames();
    mGame->setShadowPassEnabled(false);
    renderFrames();
    const auto shadow = static_cast<std::size_t>(GpuPass::Shadow);
    EXPECT_FALSE(timer->latest()[shadow].has_value());
    EXPECT_TRUE(timer->lastMeasured()[shadow].has_value());
    EXPECT_TRUE(timer->latest()[static_cast<std::size_t>(GpuPass::Lighting)].has_value());
}

} // namespace
