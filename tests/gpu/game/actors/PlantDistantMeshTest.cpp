// The plant's distant mesh on the software device at 1280 x 720, the largest size the game runs at: just
// beyond the distance it takes over from, the lit and fogged plant looks as it does with the full mesh.
// The pictures (a crop around the plant, enlarged) land in the build directory's screenshots.
#include "RenderHarness.hpp"
#include "RenderStage.hpp"

#include "actors/MeshGameObject.hpp"
#include "actors/PlantMesh.hpp"
#include "actors/PlantModel.hpp"

#include "scene/DetailLevel.hpp"
#include "scene/Geometry.hpp"
#include "scene/Material.hpp"
#include "scene/Scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <format>
#include <iostream>

namespace mirefell {

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
const glm::vec3 kEye{0.0f, 1.6f, 0.0f};
// The torch in the player's hand, a little ahead and to the right of the eye.
const glm::vec3 kTorch{0.3f, 1.4f, -0.3f};
// Out of the camera's sight (behind it) and beyond the torch's shadow reach: where the plant not being
// pictured waits.
const glm::vec3 kParked{0.0f, 0.0f, 60.0f};

// Two pictures "cannot be told apart" over the plant's part of the screen when the mean difference is
// at most kMeanBound levels (of 255, the largest of the three channels per pixel) and at most
// kShareBound of the pixels differ by more than kVisibleLevels. Any other mesh moves some twig edges by
// a pixel (nothing is antialiased), so a few scattered pixels always differ; the same happens between
// two frames of the full plant whenever the camera moves.
constexpr float kMeanBound = 1.0f;
constexpr float kShareBound = 0.03f;
constexpr int kVisibleLevels = 8;

struct Difference {
    float mean = 0.0f;  // levels
    float share = 0.0f; // of the pixels, differing by more than kVisibleLevels
    int differing = 0;  // pixels differing at all
};

struct PixelRect {
    glm::ivec2 min;
    glm::ivec2 max; // inclusive
};

Difference compare(const test::Picture& a, const test::Picture& b, const PixelRect& rect) {
    Difference difference;
    int pixels = 0;
    int visible = 0;
    double sum = 0.0;
    for (int y = rect.min.y; y <= rect.max.y; ++y) {
        for (int x = rect.min.x; x <= rect.max.x; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * a.width + static_cast<std::size_t>(x)) * 4;
            int largest = 0;
            for (std::size_t c = 0; c < 3; ++c) {
                largest = std::max(largest, std::abs(int{a.rgba[at + c]} - int{b.rgba[at + c]}));
            }
            sum += largest;
            visible += largest > kVisibleLevels ? 1 : 0;
            difference.differing += largest > 0 ? 1 : 0;
            ++pixels;
        }
    }
    difference.mean = static_cast<float>(sum / pixels);
    difference.share = static_cast<float>(visible) / static_cast<float>(pixels);
    return difference;
}

// The part of the picture inside `rect`, each pixel drawn `zoom` times as large, for a reader to see.
test::Picture enlarged(const test::Picture& picture, const PixelRect& rect, int zoom) {
    test::Picture out;
    out.width = static_cast<std::uint32_t>((rect.max.x - rect.min.x + 1) * zoom);
    out.height = static_cast<std::uint32_t>((rect.max.y - rect.min.y + 1) * zoom);
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    for (std::uint32_t y = 0; y < out.height; ++y) {
        for (std::uint32_t x = 0; x < out.width; ++x) {
            const auto sx = static_cast<std::size_t>(rect.min.x + static_cast<int>(x) / zoom);
            const auto sy = static_cast<std::size_t>(rect.min.y + static_cast<int>(y) / zoom);
            std::copy_n(&picture.rgba[(sy * picture.width + sx) * 4], 4,
                        &out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4]);
        }
    }
    return out;
}

class PlantDistantMeshTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::filesystem::exists(kPlantDiffusePath)) {
            test::requestValidationLayer();
            sContext = test::makeGpuContext(kWidth, kHeight);
        }
    }
    static void TearDownTestSuite() { sContext.reset(); }

    void SetUp() override {
        if (!sContext) {
            GTEST_SKIP() << kPlantDiffusePath << " is not there yet: run assetgen";
        }
        const PlantMesh grown = growPlantMesh();
        mPlant = buildPlantModel(grown, sContext);
        mPlant->material->loadTextures();
        mDistant = buildPlantDistantMeshes(grown, sContext);
        mShadowStandIn = buildPlantShadowStandIn(grown, sContext);
    }

    void TearDown() override {
        if (mStage) {
            EXPECT_EQ(mStage->validation().reports(), 0) << mStage->validation().firstReport();
        }
        mStage.reset();
    }

    // Where the plant stands for the nearest point of its box to lie `distance` in front of the eye.
    glm::vec3 plantPosition(float distance) const {
        const vesk::Aabb box = mPlant->geometry->getBounds();
        // Mirrored in Y the box keeps its extent in Z; the eye lies within its X and Y extent.
        return {0.0f, 0.0f, -(distance + box.max.z)};
    }

    // A stage looking at a plant `distance` away across a floor, with a wall far behind, and three
    // plants: the full mesh, the distant mesh, and the plant as the game places it (the full mesh with
    // its distant mesh), all waiting out of sight until one is shown. The 3D passes render at
    // `renderScale` of the window.
    void buildStage(float distance, float renderScale = 1.0f) {
        const glm::vec3 plant = plantPosition(distance);
        mStage = std::make_unique<test::RenderStage>(
            sContext, test::StageSetup{.eye = kEye,
                                       .target = plant + glm::vec3{0.0f, 0.9f, 0.0f},
                                       .light = kTorch,
                                       .renderScale = renderScale});
        mStage->addBox("floor", {0.0f, -0.1f, -20.0f}, {60.0f, 0.2f, 60.0f});
        mStage->addBox("wall", {0.0f, 3.0f, plant.z - 8.0f}, {60.0f, 6.0f, 0.2f});
        mFull = addPlant("full plant", mPlant->geometry, nullptr);
        mDistantOnly = addPlant("distant plant", mDistant->meshes.front(), nullptr);
        mPlaced = addPlant("placed plant", mPlant->geometry, mDistant);
        mPlantAt = plant;
    }

    vesk::GameObject* addPlant(const char* name, std::shared_ptr<vesk::Geometry> geometry,
                               std::shared_ptr<const vesk::DistantMeshes> distant) {
        vesk::GameObjectCreateInfo info;
        info.pipeline = mStage->renderer().getObjectPipeline();
        info.geometry = std::move(geometry);
        info.distantMeshes = std::move(distant);
        // As in the game, so that all three cast the same shadow.
        info.shadowStandIn = mShadowStandIn;
        info.material = mPlant->material;
        info.name = name;
        info.transform.position = kParked;
        info.transform.scale = {1.0f, -1.0f, 1.0f};
        return mStage->scene().addGameObject<MeshGameObject>(info);
    }

    // The picture with only `shown` of the three plants in place.
    test::Picture show(vesk::GameObject* shown) {
        for (vesk::GameObject* plant : {mFull, mDistantOnly, mPlaced}) {
            plant->getTransform().position = plant == shown ? mPlantAt : kParked;
        }
        return mStage->render();
    }

    // The plant's box on screen, two pixels wider each way.
    PixelRect plantRect() const {
        vesk::Transform transform;
        transform.position = mPlantAt;
        transform.scale = {1.0f, -1.0f, 1.0f};
        const vesk::Aabb box = vesk::transformBounds(mPlant->geometry->getBounds(), transform.toMatrix());
        PixelRect rect{.min = glm::ivec2(kWidth), .max = glm::ivec2(-1)};
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 point{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                                  corner & 4 ? box.max.z : box.min.z};
            const glm::ivec2 pixel = mStage->pixelOf(point);
            rect.min = glm::min(rect.min, pixel);
            rect.max = glm::max(rect.max, pixel);
        }
        rect.min = glm::clamp(rect.min - 2, glm::ivec2(0), glm::ivec2(kWidth - 1, kHeight - 1));
        rect.max = glm::clamp(rect.max + 2, glm::ivec2(0), glm::ivec2(kWidth - 1, kHeight - 1));
        return rect;
    }

    static inline std::shared_ptr<vesk::rhi::VulkanContext> sContext;
    std::shared_ptr<vesk::Model> mPlant;
    std::shared_ptr<const vesk::DistantMeshes> mDistant;
    std::shared_ptr<vesk::Geometry> mShadowStandIn;
    std::unique_ptr<test::RenderStage> mStage;
    vesk::GameObject* mFull = nullptr;
    vesk::GameObject* mDistantOnly = nullptr;
    vesk::GameObject* mPlaced = nullptr;
    glm::vec3 mPlantAt{0.0f};
};

// Just beyond the switch the full and the distant plant give the same picture, within the bounds.
TEST_F(PlantDistantMeshTest, CannotBeToldApartJustBeyondTheSwitch) {
    const float distance = kDistantPlantSwitchDistance + 0.05f;
    buildStage(distance);
    const test::Picture full = show(mFull);
    const test::Picture distant = show(mDistantOnly);
    const PixelRect rect = plantRect();
    test::savePicture(enlarged(full, rect, 4), "plant-lod-full");
    test::savePicture(enlarged(distant, rect, 4), "plant-lod-distant");
    const Difference difference = compare(full, distant, rect);
    std::cout << std::format(
        "plant {:.2f} units away, {} x {} pixels: mean difference {:.3f} levels, {:.3f} % of "
        "the pixels differ by more than {} levels, {} differ at all\n",
        distance, rect.max.x - rect.min.x + 1, rect.max.y - rect.min.y + 1, difference.mean,
        difference.share * 100.0f, kVisibleLevels, difference.differing);
    EXPECT_LE(difference.mean, kMeanBound);
    EXPECT_LE(difference.share, kShareBound);
}

// The comparison sees the difference where it shows: a switch this near would fail the bounds.
TEST_F(PlantDistantMeshTest, TooNearASwitchShows) {
    const float distance = kDistantPlantSwitchDistance * 0.4f;
    buildStage(distance);
    const test::Picture full = show(mFull);
    const test::Picture distant = show(mDistantOnly);
    const Difference difference = compare(full, distant, plantRect());
    std::cout << std::format(
        "plant {:.2f} units away: mean difference {:.3f} levels, {:.3f} % differ by more "
        "than {} levels\n",
        distance, difference.mean, difference.share * 100.0f, kVisibleLevels);
    EXPECT_TRUE(difference.mean > kMeanBound || difference.share > kShareBound)
        << "mean " << difference.mean << ", share " << difference.share;
}

// The G-buffer draws the placed plant's full mesh just short of the switch and its distant mesh just
// beyond, and the distant mesh is not the full one (the pictures above would then prove nothing). The
// switch is where the plant is as many pixels tall as at the switch distance in the reference view: at
// render scale 0.5 the G-buffer has half the pixels, and the distant mesh takes over at half the
// distance.
TEST_F(PlantDistantMeshTest, GBufferSwitchesMeshesAtTheSwitchDistanceOfItsRenderScale) {
    for (const float renderScale : {1.0f, 0.5f}) {
        const float switchDistance = kDistantPlantSwitchDistance * renderScale;
        for (const float distance : {switchDistance - 0.05f, switchDistance + 0.05f}) {
            SCOPED_TRACE(std::format("render scale {}, plant {:.2f} units away", renderScale, distance));
            const bool beyond = distance > switchDistance;
            buildStage(distance, renderScale);
            const test::Picture full = show(mFull);
            const test::Picture distant = show(mDistantOnly);
            const test::Picture placed = show(mPlaced);
            EXPECT_GT(compare(full, distant, plantRect()).differing, 0);
            EXPECT_EQ(placed.rgba == distant.rgba, beyond);
            EXPECT_EQ(placed.rgba == full.rgba, !beyond);
            TearDown();
        }
    }
}

} // namespace

} // namespace mirefell
