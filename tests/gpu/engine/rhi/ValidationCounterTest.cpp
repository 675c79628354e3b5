// The counter the GPU suites judge validation by: it must count the layer's warnings as well as its
// errors, since the layer prints nothing itself once the counter's messenger is registered. Messages
// are sent through the instance's own debug-utils entry point, as the layer sends them.
#include "RenderHarness.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mirefell {

namespace {

struct SeverityCase {
    const char* name;
    vk::DebugUtilsMessageSeverityFlagBitsEXT severity;
    vk::DebugUtilsMessageTypeFlagsEXT types;
    int counted;
};

class ValidationCounterTest : public testing::TestWithParam<SeverityCase> {};

TEST_P(ValidationCounterTest, CountsErrorsAndWarningsOnly) {
    const SeverityCase& c = GetParam();
    const auto& context = test::gpuContext();
    test::ValidationCounter counter(*context);
    const std::string message = std::string("a message of severity ") + c.name;
    const vk::DebugUtilsMessengerCallbackDataEXT data{.pMessageIdName = "Test-Message",
                                                      .pMessage = message.c_str()};
    context->getInstance().submitDebugUtilsMessageEXT(c.severity, c.types, data);
    EXPECT_EQ(counter.reports(), c.counted);
    EXPECT_EQ(counter.firstReport(), c.counted != 0 ? message : std::string());
}

using Severity = vk::DebugUtilsMessageSeverityFlagBitsEXT;
using Type = vk::DebugUtilsMessageTypeFlagBitsEXT;

INSTANTIATE_TEST_SUITE_P(
    Cases, ValidationCounterTest,
    testing::Values(SeverityCase{"Error", Severity::eError, Type::eValidation, 1},
                    SeverityCase{"Warning", Severity::eWarning, Type::eValidation, 1},
                    SeverityCase{"PerformanceWarning", Severity::eWarning, Type::ePerformance, 1},
                    SeverityCase{"Info", Severity::eInfo, Type::eGeneral, 0},
                    SeverityCase{"Verbose", Severity::eVerbose, Type::eGeneral, 0}),
    [](const testing::TestParamInfo<SeverityCase>& info) { return std::string(info.param.name); });

} // namespace

} // namespace mirefell
