#pragma once

#include "RenderHarness.hpp"
#include "RenderStage.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace test {

// The renderer tests' fixture: one 320 x 240 GPU context under the validation layer for the whole suite,
// and for each test a RenderStage whose validation errors fail the test at its end. A suite whose
// `requiredAsset` is not there yet (assetgen has not run) skips every test.
template <const char* requiredAsset> class StageTest : public testing::Test {
public:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

protected:
    static bool assetsPresent() { return std::filesystem::exists(requiredAsset); }

    static void SetUpTestSuite() {
        if (assetsPresent()) {
            requestValidationLayer();
            sContext = makeGpuContext(kWidth, kHeight);
        }
    }
    static void TearDownTestSuite() { sContext.reset(); }

    // The stage with a 20 x 20 floor at height 0, for a test whose assets are there.
    void SetUp() override {
        if (!sContext) {
            GTEST_SKIP() << requiredAsset << " is not there yet: run assetgen";
        }
        mStage = std::make_unique<RenderStage>(sContext, stageSetup());
        mStage->addBox("floor", {0.0f, -0.1f, 0.0f}, {20.0f, 0.2f, 20.0f});
    }

    void TearDown() override {
        if (mStage) {
            EXPECT_EQ(mStage->validation().reports(), 0) << mStage->validation().firstReport();
        }
        mStage.reset();
    }

    // Where the suite's camera and light stand.
    virtual StageSetup stageSetup() const = 0;

    static inline std::shared_ptr<vesk::rhi::VulkanContext> sContext;
    std::unique_ptr<RenderStage> mStage;
};

} // namespace test
