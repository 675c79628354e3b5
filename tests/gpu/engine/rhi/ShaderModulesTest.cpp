/*
 * Checks that compiling shaders yields one record per input, in input order, each with a live
 * module, a stage description that refers to it and an .spv file next to the source. A second test
 * checks that a null device ends the process.
 */
#include "rhi/Device.hpp"
#include "rhi/ShaderCompiler.hpp"

#include "GpuContext.hpp"
#include "StderrLog.hpp"
#include "TempDir.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

TEST(ShaderModulesGpu, OneModuleAndStagePerRecordInOrder) {
    vesk::test::TempDir dir;
    const auto vert = dir.write("a.vert.glsl", "#version 450\nvoid main() { gl_Position = vec4(0.0); }\n");
    const auto frag = dir.write("a.frag.glsl", "#version 450\nlayout(location = 0) out vec4 c;\n"
                                               "void main() { c = vec4(1.0); }\n");
    const std::vector<vesk::rhi::ShaderInfo> infos = {
        {.filePath = vert, .stage = vk::ShaderStageFlagBits::eVertex, .entryPoint = "main"},
        {.filePath = frag, .stage = vk::ShaderStageFlagBits::eFragment, .entryPoint = "main"}};
    const auto device = test::gpuDevice();
    const auto compiled = vesk::rhi::compileShaders(infos, device.get());
    ASSERT_EQ(compiled.size(), 2u);
    // The stages differ, so swapped records would fail the stage comparison.
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_TRUE(compiled[i].module);
        EXPECT_EQ(compiled[i].stageCreateInfo.module, compiled[i].module);
        EXPECT_EQ(compiled[i].stageCreateInfo.stage, infos[i].stage);
        EXPECT_STREQ(compiled[i].stageCreateInfo.pName, "main");
        EXPECT_EQ(compiled[i].info.filePath, infos[i].filePath);
        EXPECT_TRUE(fs::exists(std::string(infos[i].filePath) + ".spv"));
        // The caller owns the returned modules and must destroy them while the device is alive.
        device->getHandle().destroyShaderModule(compiled[i].module);
    }
    // An empty list is valid input and gives an empty result.
    EXPECT_TRUE(vesk::rhi::compileShaders({}, device.get()).empty());
}

TEST(ShaderModulesGpuDeath, NullDeviceIsFatal) {
    // The parent holds a Vulkan device with driver threads: the child must start afresh, not fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The list is empty too, so the exit must come from the device check and not from a failed
    // compile.
    EXPECT_EXIT(
        {
            vesk::test::logToStderr();
            vesk::rhi::compileShaders({}, nullptr);
        },
        testing::ExitedWithCode(1), "Device is null");
}

} // namespace
