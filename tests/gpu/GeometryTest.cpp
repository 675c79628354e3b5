/*
 * Uploads scene geometry to the GPU and compares what arrived there with the host's arrays.
 * readBack copies a buffer into a host-visible one, so the cube test can compare bytes with
 * memcmp. The death tests build geometry that must be refused and expect the process to end with
 * code 1 and a matching log line.
 */
#include "rhi/Buffer.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Cube.hpp"
#include "scene/TriangleGeometry.hpp"

#include "GpuContext.hpp"
#include "StderrLog.hpp"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Copies `size` bytes of a device-local buffer back to the host.
std::vector<std::byte> readBack(const vesk::rhi::Buffer& buffer, vk::DeviceSize size) {
    const auto& context = test::gpuContext();
    auto host = vesk::rhi::Buffer::create({.size = size,
                                           .usage = {},
                                           .hostVisible = true,
                                           .name = "ReadBack",
                                           .device = context->getDevice()})
                    .value();
    // getData runs as soon as this returns, so the copy has to be finished on the GPU by then.
    context->immediateSubmit([&](const vk::CommandBuffer& cmd) {
        cmd.copyBuffer(buffer.getHandle(), host->getHandle(),
                       vk::BufferCopy{.srcOffset = 0, .dstOffset = 0, .size = size});
    });
    std::vector<std::byte> bytes(size);
    host->getData(bytes.data(), size);
    return bytes;
}

TEST(GeometryGpu, CubeUploadFillsBothBuffers) {
    vesk::Cube cube;
    cube.init(test::gpuContext().get());
    ASSERT_TRUE(cube.getVertexBuffer());
    EXPECT_EQ(cube.getVertexBuffer()->getSize(), 1152u);
    EXPECT_EQ(cube.getIndexBuffer()->getSize(), 144u);
    EXPECT_EQ(cube.getVertexBuffer()->getName(), "cube-VertexBuffer");
    EXPECT_EQ(cube.getIndexBuffer()->getName(), "cube-IndexBuffer");
    const auto vertices = readBack(*cube.getVertexBuffer(), 1152);
    EXPECT_EQ(std::memcmp(vertices.data(), cube.getVertices().data(), 1152), 0);
    const auto indices = readBack(*cube.getIndexBuffer(), 144);
    EXPECT_EQ(std::memcmp(indices.data(), cube.getIndices().data(), 144), 0);
}

TEST(GeometryGpuDeath, EmptyGeometryCannotBeUploaded) {
    // The threadsafe style starts the test program afresh for the child instead of only forking,
    // which matters once a GPU driver may have threads running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // gtest matches the pattern against the child's stderr, which is why the log is sent there
    // first.
    EXPECT_EXIT(
        {
            vesk::test::logToStderr();
            vesk::TriangleGeometry empty("Empty", std::vector<vesk::Vertex>{}, std::vector<std::uint32_t>{},
                                         test::gpuContext());
        },
        testing::ExitedWithCode(1), "Failed to create Buffer: Invalid size 0");
}

TEST(GeometryGpuDeath, IndexPastTheVerticesIsFatal) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Three vertices allow indices 0 to 2, so 3 is the smallest value that is out of range.
    EXPECT_EXIT(
        {
            vesk::test::logToStderr();
            vesk::TriangleGeometry broken("Broken", std::vector<vesk::Vertex>(3), {0, 1, 3},
                                          test::gpuContext());
        },
        testing::ExitedWithCode(1), "Geometry Broken has index 3 beyond its 3 vertices");
}

} // namespace
