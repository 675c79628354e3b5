/*
 * Checks how a GPU and its graphics queue family are chosen, and how device labels and result
 * names are written. A candidate's score is its type score plus its extension score; the highest
 * positive total wins, and chooseGpu returns its index in the list, not its handle. If no total is
 * positive, the error lists the candidates with their scores. Queue families are chosen
 * separately, from their flags alone.
 */
#include "rhi/DeviceSelection.hpp"
#include "rhi/VulkanResult.hpp"

#include <gtest/gtest.h>

namespace {

using vesk::rhi::chooseGpu;
using vesk::rhi::GpuCandidate;
using Type = vk::PhysicalDeviceType;

// Extension scores of the game's three extensions (two required, one optional).
constexpr std::int32_t kAllSupported = 210000;
// Both totals include one penalty of 10000000, ten times what a discrete GPU earns for its type,
// so no type score can bring them above zero.
constexpr std::int32_t kSwapchainOnly = 100000 - 10000000;
constexpr std::int32_t kNoDeferredHostOperations = 100000 + 10000 - 10000000;

TEST(GpuChoice, DiscreteBeatsIntegrated) {
    std::vector<GpuCandidate> candidates{
        {.handle = 1, .name = "Integrated", .type = Type::eIntegratedGpu, .extensionScore = kAllSupported},
        {.handle = 2, .name = "Discrete", .type = Type::eDiscreteGpu, .extensionScore = kAllSupported},
    };
    EXPECT_EQ(chooseGpu(candidates), 1u);
}

// The discrete GPU totals 1000000 - 9890000 = -8890000, while the software device keeps 0 + 210000
// and wins.
TEST(GpuChoice, MissingRequiredExtensionLosesToSoftwareDevice) {
    std::vector<GpuCandidate> candidates{
        {.handle = 1,
         .name = "Discrete",
         .type = Type::eDiscreteGpu,
         .extensionScore = kNoDeferredHostOperations},
        {.handle = 2, .name = "llvmpipe", .type = Type::eCpu, .extensionScore = kAllSupported},
    };
    EXPECT_EQ(chooseGpu(candidates), 1u);
}

// Both total 210000. The lower handle stands second in the list, so the result shows that list
// order does not break the tie.
TEST(GpuChoice, EqualScoresGoToLowerHandle) {
    std::vector<GpuCandidate> candidates{
        {.handle = 9, .name = "Second", .type = Type::eCpu, .extensionScore = kAllSupported},
        {.handle = 4, .name = "First", .type = Type::eCpu, .extensionScore = kAllSupported},
    };
    EXPECT_EQ(chooseGpu(candidates), 1u);
}

// A total of exactly 0 is refused as well, as Plain shows. The text keeps the order of the input
// and prints totals, such as 0 - 9900000 for Virtual.
TEST(GpuChoice, NoPositiveScoreListsEveryCandidate) {
    std::vector<GpuCandidate> candidates{
        {.handle = 1,
         .name = "Discrete",
         .type = Type::eDiscreteGpu,
         .extensionScore = kNoDeferredHostOperations},
        {.handle = 2, .name = "Virtual", .type = Type::eVirtualGpu, .extensionScore = kSwapchainOnly},
        {.handle = 3, .name = "Plain", .type = Type::eOther, .extensionScore = 0},
    };
    auto chosen = chooseGpu(candidates);
    ASSERT_FALSE(chosen.has_value());
    EXPECT_EQ(chosen.error(),
              "Discrete[Type=DiscreteGpu, Score=-8890000], Virtual[Type=VirtualGpu, Score=-9900000], "
              "Plain[Type=Other, Score=0]");
}

// With no candidates the call still fails, and the message is empty, so callers must test for the
// error and not for its text.
TEST(GpuChoice, NoDeviceGivesEmptyList) {
    auto chosen = chooseGpu({});
    ASSERT_FALSE(chosen.has_value());
    EXPECT_EQ(chosen.error(), "");
}

TEST(GpuChoice, TypeScores) {
    EXPECT_EQ(vesk::rhi::deviceTypeScore(Type::eDiscreteGpu), 1000000);
    EXPECT_EQ(vesk::rhi::deviceTypeScore(Type::eIntegratedGpu), 10000);
    for (auto type : {Type::eVirtualGpu, Type::eCpu, Type::eOther}) {
        EXPECT_EQ(vesk::rhi::deviceTypeScore(type), 0) << vk::to_string(type);
    }
}

struct FamilyCase {
    const char* name;
    std::vector<vk::QueueFlags> families;
    std::optional<std::uint32_t> expected;
};

class GraphicsQueueFamily : public testing::TestWithParam<FamilyCase> {};

TEST_P(GraphicsQueueFamily, PicksMostSpecialisedGraphicsFamily) {
    EXPECT_EQ(vesk::rhi::chooseGraphicsQueueFamily(GetParam().families), GetParam().expected);
}

using Q = vk::QueueFlagBits;
// Only families with the graphics bit compete, and the fewest bits win. In FewerBitsWins family 1
// has one bit but no graphics, so family 2 with two bits beats family 0 with three. In the tie,
// families 1 and 2 have two bits each.
INSTANTIATE_TEST_SUITE_P(
    Cases, GraphicsQueueFamily,
    testing::Values(FamilyCase{"SingleAllRounder", {Q::eGraphics | Q::eCompute | Q::eTransfer}, 0u},
                    FamilyCase{
                        "FewerBitsWins",
                        {Q::eGraphics | Q::eCompute | Q::eTransfer, Q::eCompute, Q::eGraphics | Q::eTransfer},
                        2u},
                    FamilyCase{"TieGoesToLowerIndex",
                               {Q::eCompute, Q::eGraphics | Q::eCompute, Q::eGraphics | Q::eTransfer},
                               1u},
                    // Bits above the low twelve (here optical flow) do not count.
                    FamilyCase{"HighBitsIgnored",
                               {Q::eGraphics | Q::eCompute, Q::eGraphics | Q::eTransfer | Q::eOpticalFlowNV},
                               0u},
                    FamilyCase{"NoGraphics", {Q::eCompute, Q::eTransfer}, std::nullopt},
                    FamilyCase{"NoFamilies", {}, std::nullopt}),
    [](const auto& info) { return info.param.name; });

// The first vendor id has a colour, so the name gets an escape and a reset; the second has none
// and the name comes back bare.
TEST(DeviceLabel, ColouredByVendor) {
    EXPECT_EQ(vesk::rhi::deviceLabel("GeForce", 0x10DE), "\x1b[38;2;173;255;047mGeForce\x1b[0m");
    EXPECT_EQ(vesk::rhi::deviceLabel("llvmpipe", 0x10005), "llvmpipe");
}

// A value without an enumerator gives a fixed text, not its number.
TEST(VulkanResult, CEnumeratorNames) {
    EXPECT_EQ(vesk::rhi::resultName(VK_ERROR_OUT_OF_DEVICE_MEMORY), "VK_ERROR_OUT_OF_DEVICE_MEMORY");
    EXPECT_EQ(vesk::rhi::resultName(VK_ERROR_INITIALIZATION_FAILED), "VK_ERROR_INITIALIZATION_FAILED");
    EXPECT_EQ(vesk::rhi::resultName(static_cast<VkResult>(-12345)), "Unhandled VkResult");
}

} // namespace
