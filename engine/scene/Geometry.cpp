#include "scene/Geometry.hpp"

#include "core/Fatal.hpp"
#include "rhi/Buffer.hpp"
#include "rhi/UploadBatch.hpp"
#include "rhi/VulkanContext.hpp"

namespace vesk {

namespace {

// Meshes with at least this many triangles are drawn in chunks of this many units square (about a
// quarter of a room's width): a shadow face or the view then skips most of a room it only grazes.
constexpr std::size_t kChunkedTriangles = 256;
constexpr float kChunkSize = 2.5f;

// An index past the vertex list would make the GPU read outside the vertex buffer.
void checkIndices(std::string_view name, const std::vector<std::uint32_t>& indices, std::size_t vertexCount) {
    for (const std::uint32_t index : indices) {
        if (index >= vertexCount) {
            fatal("Geometry {} has index {} beyond its {} vertices", name, index, vertexCount);
        }
    }
}

// A device-local buffer the geometry's data is copied into; failing to get one ends the process.
std::shared_ptr<rhi::Buffer> createDeviceBuffer(const std::shared_ptr<rhi::Device>& device,
                                                vk::DeviceSize size, vk::BufferUsageFlags usage,
                                                const std::string& name) {
    auto buffer = rhi::Buffer::create({
        .size = size,
        .usage = usage,
        .hostVisible = false,
        .name = name,
        .device = device,
    });
    if (!buffer) {
        fatal("{}", errorText(buffer.error()));
    }
    return std::move(*buffer);
}

// Records the copies of the staging buffer's vertices (first) and indices (after them) into their
// device buffers.
void recordCopies(const vk::CommandBuffer& cmd, const rhi::Buffer& staging, const rhi::Buffer& vertices,
                  vk::DeviceSize vertexBytes, const rhi::Buffer& indices, vk::DeviceSize indexBytes) {
    const vk::BufferCopy2 vertexRegion{.srcOffset = 0, .dstOffset = 0, .size = vertexBytes};
    cmd.copyBuffer2(vk::CopyBufferInfo2{
        .srcBuffer = staging.getHandle(),
        .dstBuffer = vertices.getHandle(),
        .regionCount = 1,
        .pRegions = &vertexRegion,
    });
    const vk::BufferCopy2 indexRegion{.srcOffset = vertexBytes, .dstOffset = 0, .size = indexBytes};
    cmd.copyBuffer2(vk::CopyBufferInfo2{
        .srcBuffer = staging.getHandle(),
        .dstBuffer = indices.getHandle(),
        .regionCount = 1,
        .pRegions = &indexRegion,
    });
}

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

void Geometry::init(rhi::VulkanContext* context, rhi::UploadBatch* batch) {
    const auto device = context->getDevice();
    const std::vector<glm::vec3> positions = getPositions();
    mBounds = boundsOf(positions);
    const vk::DeviceSize vertexBytes = mVertices.size() * sizeof(Vertex);
    const vk::DeviceSize indexBytes = mIndices.size() * sizeof(std::uint32_t);
    checkIndices(mName, mIndices, mVertices.size());

    // The GPU gets the triangles grouped by chunk; the CPU list keeps its order for its readers.
    ChunkedIndices chunked;
    if (mIndices.size() % 3 == 0 && mIndices.size() / 3 >= kChunkedTriangles) {
        chunked = chunkTriangles(positions, mIndices, kChunkSize);
    }
    // A mesh within one square is drawn whole and uploaded as built.
    mChunks = chunked.chunks.size() > 1 ? std::move(chunked.chunks) : std::vector<MeshChunk>{};
    const std::vector<std::uint32_t>& uploaded = mChunks.empty() ? mIndices : chunked.indices;

    auto vertexBuffer = createDeviceBuffer(device, vertexBytes, vk::BufferUsageFlagBits::eVertexBuffer,
                                           fmt::format("{}-VertexBuffer", mName));
    auto indexBuffer = createDeviceBuffer(device, indexBytes, vk::BufferUsageFlagBits::eIndexBuffer,
                                          fmt::format("{}-IndexBuffer", mName));
    mVertexBuffer = std::move(vertexBuffer);
    mIndexBuffer = std::move(indexBuffer);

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
    const auto copies = [&](const vk::CommandBuffer& cmd) {
        recordCopies(cmd, *staging, *mVertexBuffer, vertexBytes, *mIndexBuffer, indexBytes);
    };
    if (batch != nullptr) {
        batch->record(copies, staging);
    } else {
        context->immediateSubmit(copies);
    }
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
