#include "scene/Geometry.hpp"

#include "app/Fatal.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/VulkanContext.hpp"

namespace vesk {

namespace {

// Meshes with at least this many triangles are drawn in chunks of this many units square (about a
// quarter of a room's width): a shadow face or the view then skips most of a room it only grazes.
constexpr std::size_t kChunkedTriangles = 256;
constexpr float kChunkSize = 2.5f;

} // namespace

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

    // The GPU gets the triangles grouped by chunk; the CPU list keeps its order for its readers.
    ChunkedIndices chunked;
    if (mIndices.size() % 3 == 0 && mIndices.size() / 3 >= kChunkedTriangles) {
        chunked = chunkTriangles(positions, mIndices, kChunkSize);
    }
    // A mesh within one square is drawn whole and uploaded as built.
    mChunks = chunked.chunks.size() > 1 ? std::move(chunked.chunks) : std::vector<MeshChunk>{};
    const std::vector<std::uint32_t>& uploaded = mChunks.empty() ? mIndices : chunked.indices;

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
    staging->setData(uploaded.data(), indexBytes, vertexBytes);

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
    const std::pair<std::uint32_t, std::uint32_t> whole{0, static_cast<std::uint32_t>(mIndices.size())};
    drawRanges(cmd, std::span(&whole, 1));
}

void Geometry::drawRanges(vk::CommandBuffer cmd,
                          std::span<const std::pair<std::uint32_t, std::uint32_t>> ranges) const {
    if (!mVertexBuffer || !mIndexBuffer) {
        fatal("Geometry {} was drawn before Geometry::init", mName);
    }
    cmd.bindVertexBuffers(0, mVertexBuffer->getHandle(), vk::DeviceSize{0});
    cmd.bindIndexBuffer(mIndexBuffer->getHandle(), 0, vk::IndexType::eUint32);
    for (const auto& [first, count] : ranges) {
        cmd.drawIndexed(count, 1, first, 0, 0);
    }
}

} // namespace vesk
