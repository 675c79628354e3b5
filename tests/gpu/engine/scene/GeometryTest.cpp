#include "rhi/Buffer.hpp"
#include "rhi/UploadBatch.hpp"
#include "rhi/VulkanContext.hpp"
#include "scene/Cube.hpp"
#include "scene/TriangleGeometry.hpp"

#include "GpuContext.hpp"
#include "StderrLog.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <vector>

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

// A mesh large enough to be chunked (a 12 x 12 floor of unit quads, 288 triangles): the GPU's index
// list holds the same triangles, grouped so that each chunk's range has only triangles inside its
// box, while the CPU list keeps its own order.
TEST(GeometryGpu, LargeMeshIsUploadedInChunks) {
    std::vector<vesk::Vertex> vertices;
    for (int z = 0; z <= 12; ++z) {
        for (int x = 0; x <= 12; ++x) {
            vertices.push_back({.position = {static_cast<float>(x), 0.0f, static_cast<float>(z)},
                                .normal = {0.0f, 1.0f, 0.0f}});
        }
    }
    std::vector<std::uint32_t> indices;
    for (std::uint32_t z = 0; z < 12; ++z) {
        for (std::uint32_t x = 0; x < 12; ++x) {
            const std::uint32_t corner = z * 13 + x;
            indices.insert(indices.end(),
                           {corner, corner + 13, corner + 1, corner + 1, corner + 13, corner + 14});
        }
    }
    const vesk::TriangleGeometry floor("Floor", vertices, indices, test::gpuContext());
    EXPECT_EQ(floor.getIndices(), indices);
    ASSERT_GT(floor.getChunks().size(), 1u);

    const auto bytes = readBack(*floor.getIndexBuffer(), indices.size() * sizeof(std::uint32_t));
    std::vector<std::uint32_t> uploaded(indices.size());
    std::memcpy(uploaded.data(), bytes.data(), bytes.size());
    using Triangle = std::array<std::uint32_t, 3>;
    const auto triangles = [](const std::vector<std::uint32_t>& list) {
        std::vector<Triangle> result;
        for (std::size_t i = 0; i + 2 < list.size(); i += 3) {
            result.push_back({list[i], list[i + 1], list[i + 2]});
        }
        std::ranges::sort(result);
        return result;
    };
    EXPECT_EQ(triangles(uploaded), triangles(indices));
    for (const vesk::MeshChunk& chunk : floor.getChunks()) {
        for (std::uint32_t i = chunk.firstIndex; i < chunk.firstIndex + chunk.indexCount; ++i) {
            const glm::vec3& p = vertices[uploaded[i]].position;
            EXPECT_TRUE(glm::all(glm::greaterThanEqual(p, chunk.bounds.min)) &&
                        glm::all(glm::lessThanEqual(p, chunk.bounds.max)))
                << "index " << i << " of the chunk from " << chunk.firstIndex;
        }
    }
}

// A triangle whose corners are all `value`: each mesh of the batch below holds other bytes.
class MarkedTriangle : public vesk::Geometry {
public:
    explicit MarkedTriangle(float value) : Geometry("Marked") {
        mVertices.assign(3, vesk::Vertex{.position = glm::vec3(value), .normal = glm::vec3(value)});
        mIndices = {0, 1, 2};
    }
};

// Meshes uploaded through one batch have their data once it is submitted, each its own. Their staging
// buffers are all the same size, so a batch that let one go before the copies ran would hand its memory
// to the next mesh's staging, and the first mesh would read back the second's bytes.
TEST(GeometryGpu, BatchedUploadsLandWhenTheBatchIsSubmitted) {
    const auto& context = test::gpuContext();
    std::vector<std::unique_ptr<MarkedTriangle>> meshes;
    vesk::rhi::UploadBatch batch(*context);
    for (const float value : {1.0f, 2.0f, 3.0f}) {
        meshes.push_back(std::make_unique<MarkedTriangle>(value));
        meshes.back()->init(context.get(), &batch);
    }
    batch.submit();
    for (const auto& mesh : meshes) {
        const vk::DeviceSize bytes = mesh->getVertices().size() * sizeof(vesk::Vertex);
        const auto vertices = readBack(*mesh->getVertexBuffer(), bytes);
        EXPECT_EQ(std::memcmp(vertices.data(), mesh->getVertices().data(), bytes), 0)
            << "mesh marked " << mesh->getVertices().front().position.x;
        const auto indices = readBack(*mesh->getIndexBuffer(), 3 * sizeof(std::uint32_t));
        EXPECT_EQ(std::memcmp(indices.data(), mesh->getIndices().data(), indices.size()), 0);
    }
}

TEST(GeometryGpuDeath, EmptyGeometryCannotBeUploaded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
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
    EXPECT_EXIT(
        {
            vesk::test::logToStderr();
            vesk::TriangleGeometry broken("Broken", std::vector<vesk::Vertex>(3), {0, 1, 3},
                                          test::gpuContext());
        },
        testing::ExitedWithCode(1), "Geometry Broken has index 3 beyond its 3 vertices");
}

} // namespace
