// What the fight adds to the picture, on the software device: the torch's wavering light, the red edge
// after a hit, and the sparks of a blow, hidden behind what stands in front of them.
#include "RenderHarness.hpp"
#include "RenderStage.hpp"
#include "StageTest.hpp"

#include "actors/Torch.hpp"
#include "flow/GameEvents.hpp"
#include "flow/GameStatus.hpp"
#include "render/Sparks.hpp"
#include "render/VignetteLayer.hpp"

#include "rhi/FrameInfo.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace mirefell {

namespace {

const glm::vec3 kEye{0.0f, 4.0f, 6.0f};
const glm::vec3 kLookAt{0.0f, 0.0f, 0.0f};
const glm::vec3 kLight{-1.5f, 2.5f, 0.0f};

// The largest difference of one colour channel between two pictures, in 0..1.
float largestDifference(const test::Picture& a, const test::Picture& b) {
    float largest = 0.0f;
    for (int y = 0; y < static_cast<int>(a.height); ++y) {
        for (int x = 0; x < static_cast<int>(a.width); ++x) {
            const glm::vec3 d = glm::abs(a.at(x, y) - b.at(x, y));
            largest = std::max({largest, d.r, d.g, d.b});
        }
    }
    return largest;
}

// How much redder than grey the columns [first, last) are: red minus the mean of green and blue.
float columnRedness(const test::Picture& picture, int first, int last) {
    float sum = 0.0f;
    int count = 0;
    for (int y = 0; y < static_cast<int>(picture.height); ++y) {
        for (int x = first; x < last; ++x) {
            const glm::vec3 c = picture.at(x, y);
            sum += c.r - 0.5f * (c.g + c.b);
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

// How much redder than grey the screen's edge is: red minus the mean of green and blue, averaged over
// a band a tenth of the height wide around the whole edge.
float edgeRedness(const test::Picture& picture) {
    const int width = static_cast<int>(picture.width);
    const int height = static_cast<int>(picture.height);
    const int band = height / 10;
    float sum = 0.0f;
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (x >= band && x < width - band && y >= band && y < height - band) {
                continue;
            }
            const glm::vec3 c = picture.at(x, y);
            sum += c.r - 0.5f * (c.g + c.b);
            ++count;
        }
    }
    return sum / static_cast<float>(count);
}

inline constexpr char kFightFeedbackTestAsset[] = "assets/shaders/sparks.frag.glsl";

class FightFeedbackTest : public test::StageTest<kFightFeedbackTestAsset> {
protected:
    test::StageSetup stageSetup() const override {
        return test::StageSetup{.eye = kEye, .target = kLookAt, .light = kLight};
    }

    void SetUp() override {
        StageTest::SetUp();
        if (!IsSkipped()) {
            mStage->addBox("wall", {0.0f, 3.0f, -3.1f}, {20.0f, 6.0f, 0.2f});
        }
    }

    // The stage's frame with the torch's light where the torch hangs it, `dt` seconds on.
    test::Picture renderTorch(Torch& torch, float dt) {
        torch.advanceFlame(dt);
        mStage->setLight(torch.getLightPosition(), torch.getLightIntensity());
        return mStage->render();
    }

    test::Picture renderWithVignette(VignetteLayer& vignette, float dt) {
        vignette.onUpdate(dt, vesk::rhi::FrameInfo{});
        return test::renderFrame(*sContext, [&](const vesk::rhi::FrameInfo& frame) {
            mStage->record(frame);
            vignette.onRender(frame);
        });
    }
};

vesk::GameObjectCreateInfo torchAt(const glm::vec3& position) {
    vesk::GameObjectCreateInfo info;
    info.name = "torch";
    info.transform.position = position;
    return info;
}

// With the camera and the torch's holder still, the lit picture changes from frame to frame while
// the torch flickers, and not at all with the flicker off.
TEST_F(FightFeedbackTest, TheTorchLightWaversOnlyWhileItFlickers) {
    for (const bool flicker : {true, false}) {
        Torch torch(torchAt(kLight), nullptr, {}, flicker);
        const test::Picture first = renderTorch(torch, 0.0f);
        float largest = 0.0f;
        for (int frame = 0; frame < 4; ++frame) {
            largest = std::max(largest, largestDifference(first, renderTorch(torch, 0.04f)));
        }
        if (flicker) {
            EXPECT_GT(largest, 0.02f) << "the lit floor should follow the flame";
        } else {
            EXPECT_EQ(largest, 0.0f) << "a steady torch lights every frame alike";
        }
    }
}

// The edge turns red in the frame after the player is hit, and is back as it was within a second.
TEST_F(FightFeedbackTest, TheEdgeIsRedderAfterAHitAndBackWithinASecond) {
    GameStatus status;
    VignetteLayer vignette(sContext, status);
    const test::Picture before = renderWithVignette(vignette, 0.016f);
    status.playerHealth = 0.75f;
    const test::Picture hit = renderWithVignette(vignette, 0.016f);
    test::savePicture(hit, "feedback_damage_vignette");
    EXPECT_GT(edgeRedness(hit), edgeRedness(before) + 0.1f);
    const glm::ivec2 centre{kWidth / 2, kHeight / 2};
    EXPECT_NEAR(hit.meanLuminance(centre.x, centre.y, 3), before.meanLuminance(centre.x, centre.y, 3), 0.01f)
        << "the middle of the view stays clear";
    vignette.onUpdate(1.0f - 0.032f, vesk::rhi::FrameInfo{});
    const test::Picture later = renderWithVignette(vignette, 0.016f);
    EXPECT_EQ(largestDifference(later, before), 0.0f);
}

// A blow from the player's left reddens the left edge more than the right, and one from the right the
// right edge: the side of a blow shows to a player who cannot hear it.
TEST_F(FightFeedbackTest, TheEdgeOnTheSideOfTheBlowIsTheRedder) {
    struct Blow {
        const char* name;
        float fromX; // the enemy's place on the viewer's right axis
    };
    for (const Blow& blow : {Blow{"left", -3.0f}, Blow{"right", 3.0f}}) {
        GameStatus status;
        GameEvents events;
        VignetteLayer vignette(sContext, status, &events, [] {
            return std::optional<VignetteViewer>(
                VignetteViewer{.eye = glm::vec3(0.0f), .right = glm::vec3(1.0f, 0.0f, 0.0f)});
        });
        renderWithVignette(vignette, 0.016f);
        status.playerHealth = 0.75f;
        events = {PlayerHurt{.from = glm::vec3(blow.fromX, 0.0f, -1.0f)}};
        const test::Picture hit = renderWithVignette(vignette, 0.016f);
        test::savePicture(hit, std::string("feedback_blow_from_") + blow.name);
        const int band = static_cast<int>(hit.width) / 10;
        const float left = columnRedness(hit, 0, band);
        const float right =
            columnRedness(hit, static_cast<int>(hit.width) - band, static_cast<int>(hit.width));
        if (blow.fromX < 0.0f) {
            EXPECT_GT(left, right + 0.1f) << "blow from the " << blow.name;
        } else {
            EXPECT_GT(right, left + 0.1f) << "blow from the " << blow.name;
        }
    }
}

// A blow's sparks brighten the picture where they fly; behind the wall, the scene's depth hides them.
TEST_F(FightFeedbackTest, SparksShowInFrontOfTheWallAndHideBehindIt) {
    const test::Picture plain = mStage->render();
    const glm::vec3 inFront{0.5f, 2.5f, 3.0f};
    mStage->setSparks(sparkBurst(inFront, {0.0f, 0.0f, 1.0f}, 3));
    const test::Picture sparks = mStage->render();
    test::savePicture(sparks, "feedback_sparks");
    const glm::ivec2 at = mStage->pixelOf(inFront);
    EXPECT_GT(sparks.meanLuminance(at.x, at.y, 2), plain.meanLuminance(at.x, at.y, 2) + 0.1f);

    // Behind the wall, seen from the camera: the same burst draws nothing.
    mStage->setSparks(sparkBurst({0.5f, 1.5f, -4.0f}, {0.0f, 0.0f, 1.0f}, 3));
    EXPECT_EQ(largestDifference(mStage->render(), plain), 0.0f);
    mStage->setSparks({});
}

} // namespace

} // namespace mirefell
