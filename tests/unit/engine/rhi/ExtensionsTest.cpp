/*
 * Checks how a set of registered extensions scores a device, decides which of them are active,
 * prints its status table and links feature records into a device create info. Extensions are
 * registered first; querySupport then matches them against the device's names, and the active
 * names, table and feature chain are read after that call. Scoring takes the device's names as an
 * argument instead and needs no earlier query. The tests reach entries by index, so they rely on
 * getExtensions keeping the order of registration.
 */
#include "rhi/Extensions.hpp"
#include "LogCapture.hpp"
#include "StripColour.hpp"
#include "render/DeviceExtensions.hpp"
#include "rhi/VulkanMeshShaderExt.hpp"

#include <fmt/color.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mirefell {

namespace {

using vesk::rhi::Extensions;
using vesk::rhi::FeatureRequest;

const std::string kSwapchain = "VK_KHR_swapchain";
const std::string kDeferred = "VK_KHR_deferred_host_operations";
const std::string kMesh = "VK_EXT_mesh_shader";

// One device and the score it should get. The total is signed because a missing required extension
// pushes it far below zero.
struct ScoreCase {
    const char* name;
    std::vector<std::string> deviceExtensions;
    std::int32_t expected;
};

class GameExtensionScore : public testing::TestWithParam<ScoreCase> {};

// The extensions come from requestDeviceExtensions, so a change to the game's own requests changes
// these totals too.
TEST_P(GameExtensionScore, AddsAndSubtractsPerExtension) {
    Extensions extensions;
    requestDeviceExtensions(extensions);
    EXPECT_EQ(extensions.score(GetParam().deviceExtensions), GetParam().expected);
}

// A required extension adds 100000 when found and takes away 10000000 when missing; the optional
// mesh shader adds 10000 when found and costs nothing when missing. RequiredMissing has the
// swapchain and mesh shaders but not the deferred operations: 100000 + 10000 - 10000000 =
// -9890000. One missing requirement therefore outweighs everything the others add.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameExtensionScore,
    testing::Values(
        ScoreCase{"AllSupported", {kMesh, kDeferred, "VK_KHR_other", kSwapchain}, 210000},
        ScoreCase{"OptionalMissing", {kSwapchain, kDeferred}, 200000},
        ScoreCase{"RequiredMissing", {kSwapchain, kMesh}, 100000 + 10000 - 10000000},
        ScoreCase{"NothingSupported", {}, -20000000},
        // Names must match exactly, not by prefix.
        ScoreCase{"PrefixIsNotAMatch", {"VK_KHR_swapchain_mutable_format", kDeferred}, 100000 - 10000000}),
    [](const auto& info) { return info.param.name; });

// A disabled extension that the device offers still counts like an optional one, 10000 each and
// 20000 for both, although it is never switched on.
TEST(Extensions, DisabledExtensionScoresButStaysInactive) {
    Extensions extensions;
    extensions.add("VK_KHR_a", FeatureRequest::Disabled).add("VK_KHR_b", FeatureRequest::Optional);
    std::vector<std::string> device{"VK_KHR_a", "VK_KHR_b"};
    EXPECT_EQ(extensions.score(device), 20000);

    extensions.querySupport(device);
    // Fatal on a wrong size, because the next line reads element 0.
    ASSERT_EQ(extensions.getActiveNames().size(), 1u);
    EXPECT_STREQ(extensions.getActiveNames()[0], "VK_KHR_b");
    // Support and activity are separate answers: the device has the extension, but the disabled
    // request keeps it out of the active names.
    EXPECT_TRUE(extensions.getExtensions()[0]->isSupported());
    EXPECT_FALSE(extensions.getExtensions()[0]->isActive());
}

// Three add calls leave two entries. The repeated name is dropped with a warning, its weaker
// request does not overwrite Required, and the chained call after it still registers.
TEST(Extensions, DuplicateIsWarnedOnceAndFirstRequestStays) {
    // Has to exist before the first add, since the warning is logged during registration.
    LogCapture log;
    Extensions extensions;
    extensions.add(kSwapchain.c_str(), FeatureRequest::Required)
        .add(kSwapchain.c_str(), FeatureRequest::Optional)
        .add("VK_KHR_other", FeatureRequest::Optional);

    ASSERT_EQ(extensions.getExtensions().size(), 2u);
    EXPECT_EQ(extensions.getExtensions()[0]->getRequest(), FeatureRequest::Required);
    // The whole captured text is compared, so a second warning or any other log line fails the
    // test.
    EXPECT_EQ(test::stripColour(log.text()),
              "warning: An extension by the name [VK_KHR_swapchain] was already added!\n");
}

// Pins the padding as well as the words. The name column is as wide as the longest name, 31
// characters, "No" and "Active" are padded to the width of their counterparts, and the last row
// ends without a newline.
TEST(Extensions, StatusTableRowsMatchByteForByte) {
    Extensions extensions;
    requestDeviceExtensions(extensions);
    extensions.add("VK_KHR_x", FeatureRequest::Disabled);
    // A value outside the named requests must still print, as "unknown". That word is one
    // character shorter than the others and is not padded, so its row is shorter.
    extensions.add("VK_KHR_y", static_cast<FeatureRequest>(7));
    extensions.querySupport({kSwapchain, kDeferred, "VK_KHR_x"});

    EXPECT_EQ(test::stripColour(extensions.statusTable()),
              "\t- VK_KHR_swapchain                [Supported=Yes | Required |   Active]\n"
              "\t- VK_KHR_deferred_host_operations [Supported=Yes | Required |   Active]\n"
              "\t- VK_EXT_mesh_shader              [Supported=No  | Optional | Inactive]\n"
              "\t- VK_KHR_x                        [Supported=Yes | Disabled | Inactive]\n"
              "\t- VK_KHR_y                        [Supported=No  | unknown | Inactive]");
}

TEST(Extensions, StatusTableColoursEachWord) {
    Extensions extensions;
    extensions.add("VK_KHR_a", FeatureRequest::Required).add("VK_KHR_b", FeatureRequest::Optional);
    extensions.querySupport({"VK_KHR_a"});
    std::string table = extensions.statusTable();

    // Builds the expected text with fmt itself, so the test does not spell out escape sequences.
    auto styled = [](const char* text, std::uint32_t rgb) {
        return fmt::format("{}", fmt::styled(text, fmt::fg(fmt::rgb(rgb))));
    };
    // The padding belongs to the coloured text, as in "No " and "  Active"; padding added outside
    // the colour codes would not be found.
    for (const auto& expected :
         {styled("Yes", 0x7CFC00), styled("  Active", 0x7CFC00), styled("Required", 0x5F9EA0),
          styled("No ", 0xDB7093), styled("Inactive", 0xDB7093), styled("Optional", 0xD3D3D3)}) {
        EXPECT_NE(table.find(expected), std::string::npos) << testing::PrintToString(expected);
    }
}

// An extension with a feature record of its own, to see where records land in the chain.
class TimelineExt : public vesk::rhi::Extension {
public:
    // The base class is constructed before the members, so the pointer and the callback refer to
    // members that are not initialised yet. They may be used only once construction is complete,
    // and the object must then stay at its address.
    explicit TimelineExt(FeatureRequest request)
        : Extension("VK_KHR_timeline_semaphore", request, &mFeatures, [this] { ++mEnabled; }) {}
    vk::PhysicalDeviceTimelineSemaphoreFeatures mFeatures{};
    // Counts the callback's runs, so a test can tell one call from none or several.
    int mEnabled = 0;
};

// Each active record goes to the front and points at what was there before, giving timeline, then
// mesh, then the caller's own chain. VK_KHR_plain has no record and leaves no gap.
TEST(Extensions, ChainPutsLastRegisteredRecordFirst) {
    Extensions extensions;
    extensions.add<vesk::rhi::VulkanMeshShaderExt>(FeatureRequest::Optional)
        .add("VK_KHR_plain", FeatureRequest::Required)
        .add<TimelineExt>(FeatureRequest::Required);
    extensions.querySupport({kMesh, "VK_KHR_plain", "VK_KHR_timeline_semaphore"});

    // Stands for a chain the caller attached beforehand; it must survive as the tail.
    vk::PhysicalDeviceVulkan14Features ownChain{};
    vk::DeviceCreateInfo createInfo{.pNext = &ownChain};
    extensions.chainFeatures(createInfo);

    // The casts are unchecked and hold only while the indexes match the order of the add calls
    // above.
    auto* mesh = static_cast<vesk::rhi::VulkanMeshShaderExt*>(extensions.getExtensions()[0].get());
    auto* timeline = static_cast<TimelineExt*>(extensions.getExtensions()[2].get());
    EXPECT_EQ(createInfo.pNext, &timeline->mFeatures);
    EXPECT_EQ(timeline->mFeatures.pNext, &mesh->getFeatures());
    EXPECT_EQ(mesh->getFeatures().pNext, &ownChain);
    EXPECT_EQ(timeline->mEnabled, 1);

    // The record starts with its features off, as the inactive case below shows for meshShader;
    // activation turns on these three and leaves the other two off.
    const auto& features = mesh->getFeatures();
    EXPECT_EQ(features.sType, vk::StructureType::ePhysicalDeviceMeshShaderFeaturesEXT);
    EXPECT_TRUE(features.taskShader);
    EXPECT_TRUE(features.meshShader);
    EXPECT_FALSE(features.multiviewMeshShader);
    EXPECT_FALSE(features.primitiveFragmentShadingRateMeshShader);
    EXPECT_TRUE(features.meshShaderQueries);
}

// Covers both ways to be inactive: the mesh extension is wanted but missing on the device, the
// timeline one is present but disabled. Neither may touch pNext or run its callback.
TEST(Extensions, InactiveRecordsAreNotChainedNorEnabled) {
    Extensions extensions;
    extensions.add<vesk::rhi::VulkanMeshShaderExt>(FeatureRequest::Optional)
        .add<TimelineExt>(FeatureRequest::Disabled);
    extensions.querySupport({"VK_KHR_timeline_semaphore"});

    vk::DeviceCreateInfo createInfo{};
    extensions.chainFeatures(createInfo);

    EXPECT_EQ(createInfo.pNext, nullptr);
    auto* mesh = static_cast<vesk::rhi::VulkanMeshShaderExt*>(extensions.getExtensions()[0].get());
    EXPECT_FALSE(mesh->getFeatures().meshShader);
    EXPECT_EQ(static_cast<TimelineExt*>(extensions.getExtensions()[1].get())->mEnabled, 0);
    EXPECT_TRUE(extensions.getActiveNames().empty());
}

} // namespace

} // namespace mirefell
