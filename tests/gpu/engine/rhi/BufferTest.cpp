/*
 * Creates GPU buffers on a real device and checks their size limits, host access, device copies
 * and debug names. Data goes in through setData and comes back through getData; the copy test also
 * sends it through a buffer the host cannot see. Failures come in two kinds: a zero size returns
 * an error value, while a null device or a refused write ends the process with exit code 1. The
 * fatal kind runs under BufferDeathTest, in a child process.
 */
#include "rhi/Buffer.hpp"
#include "GpuContext.hpp"
#include "StderrLog.hpp"
#include "VulkanCallLog.hpp"

#include <gtest/gtest.h>

#include <array>
#include <numeric>

namespace {

using vesk::rhi::Buffer;
using vesk::rhi::BufferCreateInfo;

// Leaving out the usage gives no flags, the staging case. The check is EXPECT_TRUE because
// ASSERT_TRUE returns without a value and so cannot stand in a function that returns a buffer.
std::shared_ptr<Buffer> makeBuffer(std::uint64_t size, bool hostVisible, vk::BufferUsageFlags usage = {}) {
    auto buffer = Buffer::create(
        {.size = size, .usage = usage, .hostVisible = hostVisible, .device = test::gpuDevice()});
    EXPECT_TRUE(buffer.has_value()) << buffer.error();
    return *buffer;
}

// The threadsafe style starts the binary again and runs the test up to its EXPECT_EXIT, so lines
// before that statement run in parent and child alike. Calling inChild inside the statement
// redirects the log in the child alone.
class BufferDeathTest : public testing::Test {
protected:
    // A forked child would inherit the driver's threads; re-running the test binary is safe.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
    // Death tests read standard error; the game logs to standard output.
    static void inChild() { vesk::test::logToStderr(); }
};

TEST(Buffer, ZeroSizeIsAnError) {
    auto buffer = Buffer::create({.size = 0, .device = test::gpuDevice()});
    ASSERT_FALSE(buffer.has_value());
    EXPECT_EQ(buffer.error(), "Failed to create Buffer: Invalid size 0");
}

TEST(Buffer, KeepsWhatItWasCreatedWith) {
    auto buffer = *Buffer::create({.size = 256,
                                   .usage = vk::BufferUsageFlagBits::eUniformBuffer,
                                   .hostVisible = true,
                                   .name = "Camera",
                                   .device = test::gpuDevice()});
    EXPECT_EQ(buffer->getSize(), 256u);
    EXPECT_EQ(buffer->getName(), "Camera");
    EXPECT_TRUE(buffer->isHostVisible());
    EXPECT_TRUE(buffer->getHandle());
    // Only uniform use was requested, so a non-zero address shows that creation adds what a device
    // address needs.
    EXPECT_NE(buffer->getDeviceAddress(), 0u);
}

// Usage 0 (staging) still allows transfers both ways and a device address: data survives a
// copy from one such buffer into another.
TEST(Buffer, StagingBuffersCopyBothWays) {
    // The values run from 100 to 115, so a target left at zero cannot pass for a successful copy.
    std::array<std::uint32_t, 16> written{};
    std::iota(written.begin(), written.end(), 100u);
    auto source = makeBuffer(sizeof(written), true);
    auto middle = makeBuffer(sizeof(written), false);
    auto target = makeBuffer(sizeof(written), true);
    EXPECT_NE(middle->getDeviceAddress(), 0u);
    source->setData(written.data(), sizeof(written), 0);

    test::gpuContext()->immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
        vk::BufferCopy region{.size = sizeof(written)};
        commandBuffer.copyBuffer(source->getHandle(), middle->getHandle(), region);
        // The second copy reads what the first one writes. Being recorded in order does not make
        // those writes visible, so without this barrier the target could receive stale bytes.
        vk::MemoryBarrier2 barrier{.srcStageMask = vk::PipelineStageFlagBits2::eCopy,
                                   .srcAccessMask = vk::AccessFlagBits2::eTransferWrite,
                                   .dstStageMask = vk::PipelineStageFlagBits2::eCopy,
                                   .dstAccessMask = vk::AccessFlagBits2::eTransferRead};
        commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.memoryBarrierCount = 1, .pMemoryBarriers = &barrier});
        commandBuffer.copyBuffer(middle->getHandle(), target->getHandle(), region);
    });

    std::array<std::uint32_t, 16> read{};
    target->getData(read.data(), sizeof(read));
    EXPECT_EQ(read, written);
}

TEST(Buffer, WritesAtAnOffsetLandThere) {
    auto buffer = makeBuffer(16, true);
    std::array<std::uint8_t, 16> zeros{};
    buffer->setData(zeros.data(), zeros.size());
    std::uint32_t value = 0xA1B2C3D4;
    // Four bytes at offset 12 end exactly at 16, the last place they fit. Byte 11, checked below,
    // would change if the write began too early.
    buffer->setData(&value, sizeof(value), 12);

    std::array<std::uint8_t, 16> read{};
    buffer->getData(read.data(), read.size());
    EXPECT_EQ(read[11], 0u);
    std::uint32_t tail = 0;
    std::memcpy(&tail, read.data() + 12, 4);
    EXPECT_EQ(tail, value);
}

TEST_F(BufferDeathTest, WritingOneByteTooManyIsFatal) {
    std::array<std::uint8_t, 17> bytes{};
    EXPECT_EXIT((inChild(), makeBuffer(16, true)->setData(bytes.data(), 17)), testing::ExitedWithCode(1),
                "Failed to set Buffer data \\(Size 17 out of bounds for Buffer of size 16\\)");
}

// Either number alone would fit; together 9 + 8 = 17 passes the 16 bytes, so the offset has to
// count in the check.
TEST_F(BufferDeathTest, WritingPastTheEndFromAnOffsetIsFatal) {
    std::array<std::uint8_t, 8> bytes{};
    EXPECT_EXIT((inChild(), makeBuffer(16, true)->setData(bytes.data(), 8, 9)), testing::ExitedWithCode(1),
                "Failed to set Buffer data \\(Size 8 at offset 9 out of bounds for Buffer of size 16\\)");
}

// Zero bytes can never be out of bounds, so the refusal has to come from the visibility check.
TEST_F(BufferDeathTest, DeviceLocalBufferRefusesEvenZeroBytes) {
    std::uint8_t byte = 0;
    EXPECT_EXIT((inChild(), makeBuffer(16, false)->setData(&byte, 0)), testing::ExitedWithCode(1),
                "Failed to set Buffer data \\(not host visible\\)");
}

TEST_F(BufferDeathTest, MissingDeviceIsFatal) {
    EXPECT_EXIT((inChild(), (void)Buffer::create({.size = 4})), testing::ExitedWithCode(1),
                "Failed to create Buffer: Device is null");
}

// The upper limit is inclusive: 0 + 16 = 16 passes. No expectation is needed, since a refused
// write would end the process.
TEST(Buffer, ExactSizeWriteSucceeds) {
    std::array<std::uint8_t, 16> bytes{};
    makeBuffer(16, true)->setData(bytes.data(), 16, 0);
}

} // namespace

namespace {

// Debuggers and validation messages show these names; an empty one goes out as "Unknown".
TEST(Buffer, NamesItsHandleOnlyWhileDebugNamesAreOn) {
    auto device = test::gpuDevice();
    test::VulkanCallLog calls;
    device->setDebugNamesEnabled(true);
    auto named = *Buffer::create({.size = 4, .name = "Named", .device = device});
    auto unnamed = *Buffer::create({.size = 4, .name = "", .device = device});
    device->setDebugNamesEnabled(false);
    auto quiet = *Buffer::create({.size = 4, .name = "Quiet", .device = device});
    EXPECT_EQ(calls.nameOf(named->getHandle()), "Named");
    EXPECT_EQ(calls.nameOf(unnamed->getHandle()), "Unknown");
    EXPECT_EQ(calls.nameOf(quiet->getHandle()), "");
    // The total also covers handles not asked about above: two named buffers give two entries, and
    // the quiet one adds none.
    EXPECT_EQ(calls.names().size(), 2u);
}

} // namespace
