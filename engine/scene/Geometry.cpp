#include "scene/Geometry.hpp"

#include "app/Fatal.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/VulkanContext.hpp"

namespace vesk {

Geometry::Geometry(std::string_view name) : mName(name) {}

Geometry::~Geometry() = default;

std::vector<glm::vec3> Geometry::getPositions() const {
    std::vector<glm::vec3> positions;
    positions.reserve(mVertices.size());
    for (const Vertex& vertex : mVertices) {
        positions.push_back(vertex.position);
    }
    return positions;
}

glm::vec3 Geometry::getCenter() const {
    if (mVertices.empty()) {
        return glm::vec3(0.0f);
    }
    glm::vec3 sum(0.0f);
    for (const Vertex& vertex : mVertices) {
        sum += vertex.position;
    }
    return sum / static_cast<float>(mVertices.size());
}

void Geometry::init(rhi::VulkanContext* context) {
    const auto device = context->getDevice();
    const std::vector<glm::vec3> positions = getPositions();
    mBounds = boundsOf(positions);
    const vk::DeviceSize vertexBytes = mVertices.size() * sizeof(Vertex);
    const vk::DeviceSize indexBytes = mIndices.size() * sizeof(std::uint32_t);

    // An index past the vertex list would make the GPU read outside the vertex buffer.
    for (const std::uint32_t index : mIndices) {
        if (index >= mVertices.size()) {
            fatal("Geometry {} has index {} beyond its {} vertices", mName, index, mVertices.size());
        }
    }

    const std::string vertexName = fmt::format("{}-VertexBuffer", mName);
    auto vertexBuffer = rhi::Buffer::create({
        .size = vertexBytes,
        .usage = vk::BufferUsageFlagBits::eVertexBuffer,
        .hostVisible = false,
        .name = vertexName,
        .device = device,
    });
    if (!vertexBuffer) {
        fatal("{}", errorText(vertexBuffer.error()));
    }
    const std::string indexName = fmt::format("{}-IndexBuffer", mName);
    auto indexBuffer = rhi::Buffer::create({
        .size = indexBytes,
        .usage = vk::BufferUsageFlagBits::eIndexBuffer,
        .hostVisible = false,
        .name = indexName,
        .device = device,
    });
    if (!indexBuffer) {
        fatal("{}", errorText(indexBuffer.error()));
    }
    mVertexBuffer = std::move(*vertexBuffer);
    mIndexBuffer = std::move(*indexBuffer);

    const auto staging = rhi::Buffer::create({
                                                 .size = vertexBytes + indexBytes,
                                                 .usage = {},
                                                 .hostVisible = true,
                                                 .name = "Unknown Buffer",
                                                 .device = device,
                                             })
                             .value();
    staging->setData(mVertices.data(), vertexBytes, 0);
    staging->setData(mIndices.data(), indexBytes, vertexBytes);

    context->immediateSubmit([&](const vk::CommandBuffer& cmd) {
        const vk::BufferCopy2 vertexRegion{.srcOffset = 0, .dstOffset = 0, .size = vertexBytes};
        cmd.copyBuffer2(vk::CopyBufferInfo2{
            .srcBuffer = staging->getHandle(),
            .dstBuffer = mVertexBuffer->getHandle(),
            .regionCount = 1,
            .pRegions = &vertexRegion,
        });
        const vk::BufferCopy2 indexRegion{.srcOffset = vertexBytes, .dstOffset = 0, .size = indexBytes};
        cmd.copyBuffer2(vk::CopyBufferInfo2{
            .srcBuffer = staging->getHandle(),
            .dstBuffer = mIndexBuffer->getHandle(),
            .regionCount = 1,
            .pRegions = &indexRegion,
        });
    });
}

void Geometry::draw(vk::CommandBuffer cmd) const {
    if (!mVertexBuffer || !mIndexBuffer) {
        fatal("Geometry {} was drawn before Geometry::init", mName);
    }
    cmd.bindVertexBuffers(0, mVertexBuffer->getHandle(), vk::DeviceSize{0});
    cmd.bindIndexBuffer(mIndexBuffer->getHandle(), 0, vk::IndexType::eUint32);
    cmd.drawIndexed(static_cast<std::uint32_t>(mIndices.size()), 1, 0, 0, 0);
}

} // namespace vesk
