// The deferred renderer and the HUD on the software device: a floor, a back wall, a cube and the
// point light, checked for what a player would see. Screenshots land in the build directory.
#include "LogCapture.hpp"
#include "RenderHarness.hpp"

#include "RenderStage.hpp"
#include "StageTest.hpp"

#include "flow/GameStatus.hpp"
#include "render/SpriteQuad.hpp"
#include "render/UILayer.hpp"

#include "app/DebugLayer.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/Image.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"
#include "scene/Scene.hpp"
#include "scene/TriangleGeometry.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace mirefell {

namespace {

const glm::vec3 kEye{0.0f, 4.0f, 6.0f};
const glm::vec3 kLookAt{0.0f, 0.0f, 0.0f};
const glm::vec3 kLight{-1.5f, 2.5f, 0.0f};

inline constexpr char kRendererTestAsset[] = "assets/textures/spritesheet.png";

class RendererTest : public test::StageTest<kRendererTestAsset> {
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

    // One full game frame (scene update, game passes, the HUD if given), read back.
    test::Picture render(UILayer* hud = nullptr) { return mStage->render(hud); }
    glm::ivec2 pixelOf(const glm::vec3& world) const { return mStage->pixelOf(world); }

    GameStatus mStatus;
};

TEST_F(RendererTest, FloorIsBrighterNearTheLight) {
    const test::Picture picture = render();
    test::savePicture(picture, "renderer_lit_floor");
    const glm::ivec2 near = pixelOf({-1.5f, 0.0f, 1.0f});
    const glm::ivec2 far = pixelOf({3.5f, 0.0f, 2.5f});
    EXPECT_GT(picture.meanLuminance(near.x, near.y, 2), picture.meanLuminance(far.x, far.y, 2) + 0.1f);
    // The lit floor is clearly visible, not black.
    EXPECT_GT(picture.meanLuminance(near.x, near.y, 2), 0.3f);
}

TEST_F(RendererTest, CubeCastsAShadowOnTheFloor) {
    const glm::ivec2 shadowed = pixelOf({1.2f, 0.0f, 0.0f});
    const test::Picture open = render();
    mStage->addBox("cube", {0.0f, 0.5f, 0.0f}, {1.0f, 1.0f, 1.0f});
    const test::Picture withCube = render();
    test::savePicture(withCube, "renderer_shadow");
    // Behind the cube, seen from the light, the floor darkens; floor the cube does not hide from
    // the light stays as it was.
    EXPECT_LT(withCube.meanLuminance(shadowed.x, shadowed.y, 1),
              open.meanLuminance(shadowed.x, shadowed.y, 1) * 0.6f);
    const glm::ivec2 lit = pixelOf({-1.5f, 0.0f, 1.5f});
    EXPECT_NEAR(withCube.meanLuminance(lit.x, lit.y, 1), open.meanLuminance(lit.x, lit.y, 1), 0.05f);
}

// A caster big enough to be drawn in chunks (one mesh of 32 blocks in a bar six units long, 1 to 1.3
// above the floor) shadows the floor along its whole length, across three faces of the cube: the
// shadow pass draws each face only the chunks in it, and none may go missing. The mesh runs along
// its own z and the object is turned a quarter round, so chunks culled in the mesh's space instead of
// the world's would leave gaps.
TEST_F(RendererTest, ChunkedCasterShadowsAlongItsWholeLength) {
    const vesk::Geometry& cube = mStage->cube();
    std::vector<vesk::Vertex> vertices;
    std::vector<std::uint32_t> indices;
    constexpr int kBlocks = 32;
    constexpr float kBarStart = -3.5f;
    constexpr float kBarLength = 6.0f;
    const glm::vec3 blockSize{0.3f, 0.3f, kBarLength / kBlocks};
    for (int block = 0; block < kBlocks; ++block) {
        const glm::vec3 centre{0.0f, 1.15f, kBarStart + (static_cast<float>(block) + 0.5f) * blockSize.z};
        const auto base = static_cast<std::uint32_t>(vertices.size());
        for (vesk::Vertex vertex : cube.getVertices()) {
            vertex.position = centre + vertex.position * blockSize;
            vertices.push_back(vertex);
        }
        for (const std::uint32_t index : cube.getIndices()) {
            indices.push_back(base + index);
        }
    }
    auto bar = std::make_shared<vesk::TriangleGeometry>("Bar", vertices, indices, sContext);
    ASSERT_GE(bar->getChunks().size(), 3u);

    const test::Picture open = render();
    vesk::Transform turned;
    turned.rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f));
    mStage->addMesh("bar", bar, turned);
    const test::Picture withBar = render();
    test::savePicture(withBar, "renderer_chunked_shadow");
    // Where the light's ray through points along the bar meets the floor.
    for (const float x : {-3.0f, -1.25f, 0.5f}) {
        const glm::vec3 onBar{x, 1.15f, 0.0f};
        const glm::vec3 onFloor = kLight + (onBar - kLight) * (kLight.y / (kLight.y - onBar.y));
        const glm::ivec2 pixel = pixelOf(onFloor);
        SCOPED_TRACE(testing::Message() << "bar x " << x << ", floor x " << onFloor.x);
        EXPECT_LT(withBar.meanLuminance(pixel.x, pixel.y, 1), open.meanLuminance(pixel.x, pixel.y, 1) * 0.6f);
    }
}

// At a render scale of a half the 3D passes run at 160 x 120 and the picture is scaled up to fill
// the window: the same scene, only softer.
TEST_F(RendererTest, RenderScaleFillsTheWindowFromSmallerTargets) {
    const test::Picture full = render();
    mStage->setRenderScale(0.5f);
    const test::Picture scaled = render();
    test::savePicture(scaled, "renderer_render_scale_half");

    EXPECT_EQ(mStage->renderer().getRenderExtent(), (vk::Extent2D{kWidth / 2, kHeight / 2}));
    EXPECT_EQ(mStage->renderer().getOcclusion()->getExtent(), (vk::Extent2D{kWidth / 4, kHeight / 4}));
    ASSERT_EQ(scaled.width, static_cast<std::uint32_t>(kWidth));
    ASSERT_EQ(scaled.height, static_cast<std::uint32_t>(kHeight));
    // Lit floor near the light, the far floor, the wall, and the window's corners all match.
    for (const glm::ivec2 pixel : {pixelOf({-1.5f, 0.0f, 1.0f}), pixelOf({3.5f, 0.0f, 2.5f}),
                                   pixelOf({0.0f, 3.0f, -3.0f}), glm::ivec2(4, 4), glm::ivec2(kWidth - 5, 4),
                                   glm::ivec2(4, kHeight - 5), glm::ivec2(kWidth - 5, kHeight - 5)}) {
        EXPECT_NEAR(scaled.meanLuminance(pixel.x, pixel.y, 2), full.meanLuminance(pixel.x, pixel.y, 2), 0.05f)
            << "at " << pixel.x << ", " << pixel.y;
    }
}

TEST_F(RendererTest, AmbientOcclusionDarkensTheFloorWallCorner) {
    render();
    const auto occlusion = test::readOcclusion(*sContext, *mStage->renderer().getOcclusion());
    const glm::ivec2 corner = pixelOf({2.5f, 0.05f, -2.95f});
    const glm::ivec2 open = pixelOf({2.5f, 0.0f, 1.5f});
    const float cornerVisibility = occlusion.atScreen(corner, kWidth, kHeight);
    const float openVisibility = occlusion.atScreen(open, kWidth, kHeight);
    EXPECT_LT(cornerVisibility, openVisibility - 0.1f);
    EXPECT_GT(openVisibility, 0.85f);
}

// The HUD bar sits in the bottom-left corner and its fill shows the health fraction.
TEST_F(RendererTest, HealthBarShowsTheFillFraction) {
    UILayer ui(sContext, mStatus);
    const test::Picture noUi = render();
    mStatus.playerHealth = 1.0f;
    const test::Picture full = render(&ui);
    mStatus.playerHealth = 0.5f;
    const test::Picture half = render(&ui);
    test::savePicture(half, "renderer_hud_half_health");

    const float aspect = static_cast<float>(kWidth) / static_cast<float>(kHeight);
    const auto bar = makeSpriteQuad({{-1.0f, 1.0f}, {0.05f, 0.05f}, 0.25f, aspect, 0, 0, 5, 1, 1.0f});
    const auto toPixel = [](float ndc, int size) { return static_cast<int>((ndc * 0.5f + 0.5f) * size); };
    const int left = toPixel(bar[0].position.x, kWidth);
    const int right = toPixel(bar[1].position.x, kWidth);
    const int top = toPixel(bar[2].position.y, kHeight);
    const int bottom = toPixel(bar[0].position.y, kHeight);
    ASSERT_LT(left, kWidth / 4);
    ASSERT_GT(top, kHeight * 2 / 3);

    const auto differs = [](const test::Picture& a, const test::Picture& b, int x, int y) {
        return glm::length(a.at(x, y) - b.at(x, y)) > 0.02f;
    };
    // Columns where the half and the full bar differ lie in the right half of the bar only.
    int changedLeft = 0;
    int changedRight = 0;
    int hudPixels = 0;
    for (int y = top + 1; y < bottom - 1; ++y) {
        for (int x = left + 1; x < right - 1; ++x) {
            hudPixels += differs(full, noUi, x, y) ? 1 : 0;
            const bool changed = differs(full, half, x, y);
            (x < (left + right) / 2 - 1 ? changedLeft : changedRight) += changed ? 1 : 0;
        }
    }
    EXPECT_GT(hudPixels, (right - left) * (bottom - top) / 4) << "the bar is drawn bottom-left";
    EXPECT_EQ(changedLeft, 0);
    EXPECT_GT(changedRight, 0);
    // Nothing of the HUD lands outside the bar's corner while the game runs.
    for (int y = 0; y < kHeight / 2; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_FALSE(differs(full, noUi, x, y)) << x << "," << y;
        }
    }
}

TEST_F(RendererTest, GameOverScreenShowsWhenTheFlagIsSet) {
    UILayer ui(sContext, mStatus);
    const test::Picture playing = render(&ui);
    mStatus.gameOver = true;
    const test::Picture over = render(&ui);
    test::savePicture(over, "renderer_game_over");
    int changed = 0;
    for (int y = kHeight / 3; y < kHeight * 2 / 3; ++y) {
        for (int x = kWidth / 4; x < kWidth * 3 / 4; ++x) {
            changed += glm::length(over.at(x, y) - playing.at(x, y)) > 0.05f ? 1 : 0;
        }
    }
    EXPECT_GT(changed, kWidth * kHeight / 100);
}

TEST_F(RendererTest, DebugViewShowsNormalsUnlit) {
    vesk::DebugLayer debug(sContext, &mStage->scene());
    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    key.key.scancode = SDL_SCANCODE_K;
    debug.onEvent(key);
    ASSERT_TRUE(debug.isEnabled());
    const test::Picture picture = test::renderFrame(*sContext, [&](const vesk::rhi::FrameInfo& frame) {
        mStage->scene().writeCameraUniform(frame.frameIndex);
        debug.onRender(frame);
    });
    test::savePicture(picture, "renderer_debug_normals");
    // The floor faces +Y: its normal colour is (0.5, 1.0, 0.5) wherever it is, lit or not.
    for (const glm::vec3& point : {glm::vec3(-1.5f, 0.0f, 1.0f), glm::vec3(3.5f, 0.0f, 2.5f)}) {
        const glm::ivec2 pixel = pixelOf(point);
        const glm::vec3 color = picture.at(pixel.x, pixel.y);
        EXPECT_NEAR(color.r, 0.5f, 0.02f);
        EXPECT_NEAR(color.g, 1.0f, 0.02f);
        EXPECT_NEAR(color.b, 0.5f, 0.02f);
    }
}

// A mesh can be placed before its material has loaded its textures (rooms load their parts lazily).
// Such an object has no descriptor set to bind: it is left out of the frame with one warning, and
// the rest of the frame is drawn as usual.
TEST_F(RendererTest, ObjectWithoutLoadedTexturesIsSkippedWithOneWarning) {
    mStage->addBox("unloaded crate", {0.0f, 0.5f, 0.0f}, glm::vec3(1.0f),
                   std::make_shared<vesk::Material>(glm::vec3(1.0f), glm::vec4(0.5f), "", "", sContext));

    LogCapture log;
    render();
    const test::Picture picture = render();
    const std::string text = log.text();
    std::size_t warnings = 0;
    for (auto at = text.find("Not drawing unloaded crate"); at != std::string::npos;
         at = text.find("Not drawing unloaded crate", at + 1)) {
        ++warnings;
    }
    EXPECT_EQ(warnings, 1u) << text;
    const glm::ivec2 near = pixelOf({-1.5f, 0.0f, 1.0f});
    EXPECT_GT(picture.meanLuminance(near.x, near.y, 2), 0.3f);
}

} // namespace

} // namespace mirefell
