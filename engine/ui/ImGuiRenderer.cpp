/*
 * Turns one frame of ImGui draw data into Vulkan commands. Creation uploads the font atlas, writes
 * it into a descriptor set and builds a pipeline around that set, so those steps depend on their
 * order. For each frame, record picks the buffer pair of the frame's slot, grows it if needed,
 * copies all draw lists into it back to back, binds the state and issues one scissored indexed
 * draw per visible command. Recording relies on the caller's open rendering scope, and on the
 * slot's earlier frame having finished on the GPU, because the buffers are overwritten in place.
 */
#include "ui/ImGuiRenderer.hpp"

#include "rhi/Buffer.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/FrameInfo.hpp"
#include "rhi/Image.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/PipelineBuilder.hpp"
#include "rhi/Sampler.hpp"
#include "rhi/VulkanContext.hpp"

#include <imgui.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>

namespace vesk::ui {

namespace {

// Pixels to clip space: x' = x * scale + translate, matching imgui.vert.glsl.
struct PushConstants {
    // Both pairs are plain floats with no padding, 16 bytes in all, pushed to the vertex stage as
    // one block by setUpState.
    std::array<float, 2> scale;
    std::array<float, 2> translate;
};

// The buffers grow to twice what a frame needed, so a panel that opens does not rebuild them each frame.
vk::DeviceSize grownSize(vk::DeviceSize needed, vk::DeviceSize current) {
    // Returning the current size unchanged is the signal to reserve that the buffer can stay. With
    // 8192 bytes at hand, a need of 5000 keeps 8192 and a need of 10000 gives 20000; a first need
    // of 1000 gives the floor of 4096.
    return current >= needed ? current : std::max(needed * 2, vk::DeviceSize{4096});
}

// Host visible memory lets record write the geometry straight from ImGui's lists every frame,
// without a staging copy.
std::expected<std::shared_ptr<rhi::Buffer>, std::string>
hostBuffer(const std::shared_ptr<rhi::Device>& device, vk::DeviceSize size, vk::BufferUsageFlags usage,
           std::string_view name) {
    return rhi::Buffer::create(
        {.size = size, .usage = usage, .hostVisible = true, .name = name, .device = device});
}

} // namespace

// Only stores the context; everything that can fail happens in create, where an error can be
// returned.
ImGuiRenderer::ImGuiRenderer(rhi::VulkanContext& context) : mContext(context) {}

// The atlas comes first because createPipeline hands its descriptor to the pipeline builder.
std::expected<std::unique_ptr<ImGuiRenderer>, std::string> ImGuiRenderer::create(rhi::VulkanContext& context,
                                                                                 vk::Format colorFormat) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<ImGuiRenderer> renderer(new ImGuiRenderer(context));
    // On failure the half-built renderer is destroyed on return. Its destructor copes, since
    // destroying a null sampler handle is a no-op in Vulkan.
    if (auto uploaded = renderer->uploadAtlas(); !uploaded) {
        return std::unexpected(uploaded.error());
    }
    renderer->createPipeline(colorFormat);
    // The slots start without buffers; reserve creates them the first time record uses each slot.
    renderer->mSlots.resize(context.getFrameCount());
    ImGuiIO& io = ImGui::GetIO();
    io.BackendRendererName = "vesk";
    // Draw commands carry a vertex offset, so one list may hold more vertices than 16-bit indices reach.
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    return renderer;
}

// The sampler is a raw handle and must be destroyed by hand, while the other resources are
// released by their smart pointers. Nothing here waits for the GPU, so the owner has to make sure
// the device is idle first.
ImGuiRenderer::~ImGuiRenderer() {
    mContext.getDevice()->getHandle().destroySampler(mSampler);
    // ImGui::GetIO needs a current context, so the cleanup of ImGui's side is skipped when the
    // context is already gone.
    if (ImGui::GetCurrentContext() != nullptr) {
        ImGuiIO& io = ImGui::GetIO();
        io.BackendRendererName = nullptr;
        io.BackendFlags &= ~ImGuiBackendFlags_RendererHasVtxOffset;
        // The identifier refers to a descriptor set that goes away with this renderer, so ImGui
        // must not keep it.
        io.Fonts->SetTexID(nullptr);
    }
}

std::expected<void, std::string> ImGuiRenderer::uploadAtlas() {
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // ImGui builds the atlas here if that has not happened yet, and it keeps ownership of the
    // pixels.
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    // Four bytes per texel, widened before multiplying so the product is not computed in int: a
    // 512 by 64 atlas takes 131072 bytes.
    const auto size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    auto atlas = rhi::Image::createFromPixels(
        mContext, std::as_bytes(std::span(pixels, size)), static_cast<std::uint32_t>(width),
        static_cast<std::uint32_t>(height), vk::Format::eR8G8B8A8Unorm, "ImGuiFontAtlas", false);
    if (!atlas) {
        return std::unexpected(atlas.error());
    }
    mAtlas = std::move(*atlas);

    const vk::Device device = mContext.getDevice()->getHandle();
    // Linear and repeating, as ImGui's glyphs and its white pixel are laid out for.
    mSampler = rhi::createSampler(device, {.filter = vk::Filter::eLinear});
    auto descriptor = rhi::Descriptor::create({
        .bindings = {{.binding = 0,
                      .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                      .descriptorCount = 1,
                      .stageFlags = vk::ShaderStageFlagBits::eFragment}},
        .setCount = 1,
        .name = "ImGuiFontAtlasDescriptor",
        .device = mContext.getDevice(),
    });
    if (!descriptor) {
        return std::unexpected(descriptor.error());
    }
    mAtlasDescriptor = std::move(*descriptor);
    // The layout named here has to be the one the image is in whenever a draw samples it.
    const vk::DescriptorImageInfo imageInfo{.sampler = mSampler,
                                            .imageView = mAtlas->getView(),
                                            .imageLayout = vk::ImageLayout::eShaderReadOnlyOptimal};
    // The update reads imageInfo during the call, so a pointer to a local is enough. The set is
    // written once, before any frame uses it, and needs no copy per slot.
    device.updateDescriptorSets(
        vk::WriteDescriptorSet{.dstSet = mAtlasDescriptor->getSet(0),
                               .dstBinding = 0,
                               .descriptorCount = 1,
                               .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                               .pImageInfo = &imageInfo},
        {});
    // The atlas is the only texture drawn; the identifier just tells ImGui it has been uploaded.
    io.Fonts->SetTexID(static_cast<ImTextureID>(static_cast<VkDescriptorSet>(mAtlasDescriptor->getSet(0))));
    return {};
}

void ImGuiRenderer::createPipeline(vk::Format colorFormat) {
    rhi::PipelineBuilder builder;
    builder.setName("ImGuiPipeline");
    builder.addShader({"assets/shaders/imgui.vert.glsl", vk::ShaderStageFlagBits::eVertex});
    builder.addShader({"assets/shaders/imgui.frag.glsl", vk::ShaderStageFlagBits::eFragment});
    builder.addDescriptor(0, mAtlasDescriptor);
    // Vertex stage only, since the fragment stage needs no transform; the size must agree with
    // what setUpState pushes.
    builder.addPushConstantRange(
        {.stageFlags = vk::ShaderStageFlagBits::eVertex, .offset = 0, .size = sizeof(PushConstants)});
    // Premultiplied by the texel's alpha for colour; the target's alpha keeps what lies below covered.
    builder.addColorAttachment(
        colorFormat, vk::PipelineColorBlendAttachmentState{
                         .blendEnable = vk::True,
                         .srcColorBlendFactor = vk::BlendFactor::eSrcAlpha,
                         .dstColorBlendFactor = vk::BlendFactor::eOneMinusSrcAlpha,
                         .colorBlendOp = vk::BlendOp::eAdd,
                         .srcAlphaBlendFactor = vk::BlendFactor::eOne,
                         .dstAlphaBlendFactor = vk::BlendFactor::eOneMinusSrcAlpha,
                         .alphaBlendOp = vk::BlendOp::eAdd,
                         .colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                                           vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA});
    builder.configure([](rhi::GraphicsPipelineState& state) {
        // ImGui's triangles come in either winding and always lie on top.
        state.rasterization.cullMode = vk::CullModeFlagBits::eNone;
        // Without a depth test, order alone decides what covers what: later commands paint over
        // earlier ones, so record must keep ImGui's order.
        state.depthStencil.depthTestEnable = vk::False;
        state.depthStencil.depthWriteEnable = vk::False;
        // ImDrawVert: a position and a texture coordinate of two floats each, then four colour bytes.
        state.vertexAttributes = {
            {.location = 0,
             .binding = 0,
             .format = vk::Format::eR32G32Sfloat,
             .offset = offsetof(ImDrawVert, pos)},
            {.location = 1,
             .binding = 0,
             .format = vk::Format::eR32G32Sfloat,
             .offset = offsetof(ImDrawVert, uv)},
            {.location = 2,
             .binding = 0,
             .format = vk::Format::eR8G8B8A8Unorm,
             .offset = offsetof(ImDrawVert, col)},
        };
        // Stride and offsets come from ImDrawVert itself, so the layout follows a changed vertex
        // type as long as the three members keep their formats.
        state.vertexBindings = {
            {.binding = 0, .stride = sizeof(ImDrawVert), .inputRate = vk::VertexInputRate::eVertex}};
    });
    mPipeline = builder.build(mContext.getDevice());
}

// Old contents are not carried over to a new buffer, as record refills both from the start. If the
// index buffer fails after the vertex buffer grew, the larger vertex buffer simply stays for the
// next attempt.
std::expected<void, std::string> ImGuiRenderer::reserve(SlotBuffers& slot, vk::DeviceSize vertexBytes,
                                                        vk::DeviceSize indexBytes) {
    const auto device = mContext.getDevice();
    const vk::DeviceSize vertexSize = grownSize(vertexBytes, slot.vertices ? slot.vertices->getSize() : 0);
    // A missing buffer counts as size 0, and any difference from the present size means grownSize
    // found it too small.
    if (!slot.vertices || vertexSize != slot.vertices->getSize()) {
        auto buffer =
            hostBuffer(device, vertexSize, vk::BufferUsageFlagBits::eVertexBuffer, "ImGuiVertexBuffer");
        if (!buffer) {
            return std::unexpected(buffer.error());
        }
        // The old buffer is replaced only once the new one exists, so a failed allocation leaves
        // the slot as it was.
        slot.vertices = std::move(*buffer);
    }
    const vk::DeviceSize indexSize = grownSize(indexBytes, slot.indices ? slot.indices->getSize() : 0);
    if (!slot.indices || indexSize != slot.indices->getSize()) {
        auto buffer =
            hostBuffer(device, indexSize, vk::BufferUsageFlagBits::eIndexBuffer, "ImGuiIndexBuffer");
        if (!buffer) {
            return std::unexpected(buffer.error());
        }
        slot.indices = std::move(*buffer);
    }
    return {};
}

// Called before the first draw and again whenever a command asks for the render state to be reset,
// so everything the draws share, apart from the scissor, is set here.
void ImGuiRenderer::setUpState(const ImDrawData& drawData, const rhi::FrameInfo& frame,
                               const SlotBuffers& slot) const {
    const vk::CommandBuffer commandBuffer = frame.commandBuffer;
    mPipeline->bind(frame, commandBuffer);
    commandBuffer.bindVertexBuffers(0, slot.vertices->getHandle(), vk::DeviceSize{0});
    // ImDrawIdx is 16 bits by default but can be configured to 32, so the index type follows its
    // size.
    commandBuffer.bindIndexBuffer(slot.indices->getHandle(), 0,
                                  sizeof(ImDrawIdx) == 2 ? vk::IndexType::eUint16 : vk::IndexType::eUint32);
    // The viewport is in framebuffer pixels, whereas the vertices are in ImGui's display units;
    // the push constants bridge the two by mapping to clip space.
    commandBuffer.setViewport(0, vk::Viewport{.x = 0.0f,
                                              .y = 0.0f,
                                              .width = drawData.DisplaySize.x * drawData.FramebufferScale.x,
                                              .height = drawData.DisplaySize.y * drawData.FramebufferScale.y,
                                              .minDepth = 0.0f,
                                              .maxDepth = 1.0f});
    // For a display 1280 wide at position 0, the scale is 0.0015625 and the translation -1, so x =
    // 640 lands on 0 and x = 1280 on 1. Vulkan's clip space has y pointing down like ImGui's, so
    // no flip is needed. The divisions rely on record having turned away empty displays.
    const std::array scale{2.0f / drawData.DisplaySize.x, 2.0f / drawData.DisplaySize.y};
    const PushConstants constants{
        .scale = scale,
        .translate = {-1.0f - drawData.DisplayPos.x * scale[0], -1.0f - drawData.DisplayPos.y * scale[1]}};
    mPipeline->pushConstants(&constants, commandBuffer, 0);
}

void ImGuiRenderer::record(const ImDrawData& drawData, const rhi::FrameInfo& frame) {
    const float framebufferWidth = drawData.DisplaySize.x * drawData.FramebufferScale.x;
    const float framebufferHeight = drawData.DisplaySize.y * drawData.FramebufferScale.y;
    // A minimised window has a display size of zero; returning here also protects the divisions in
    // setUpState.
    if (framebufferWidth <= 0.0f || framebufferHeight <= 0.0f || drawData.TotalVtxCount <= 0) {
        return;
    }
    SlotBuffers& slot = mSlots[frame.frameIndex % mSlots.size()];
    const vk::DeviceSize vertexBytes =
        static_cast<vk::DeviceSize>(drawData.TotalVtxCount) * sizeof(ImDrawVert);
    const vk::DeviceSize indexBytes = static_cast<vk::DeviceSize>(drawData.TotalIdxCount) * sizeof(ImDrawIdx);
    // A failed reservation drops the interface for this frame only; the next call tries again.
    if (auto reserved = reserve(slot, vertexBytes, indexBytes); !reserved) {
        spdlog::error("ImGui's draw data cannot be drawn: {}", reserved.error());
        return;
    }
    vk::DeviceSize vertexOffset = 0;
    vk::DeviceSize indexOffset = 0;
    // All lists share the two buffers, each starting where the previous one ended. The second loop
    // repeats this walk in elements instead of bytes, so both must visit the lists in the same
    // order.
    for (const ImDrawList* list : drawData.CmdLists) {
        const auto listVertexBytes = static_cast<vk::DeviceSize>(list->VtxBuffer.Size) * sizeof(ImDrawVert);
        const auto listIndexBytes = static_cast<vk::DeviceSize>(list->IdxBuffer.Size) * sizeof(ImDrawIdx);
        slot.vertices->setData(list->VtxBuffer.Data, listVertexBytes, vertexOffset);
        slot.indices->setData(list->IdxBuffer.Data, listIndexBytes, indexOffset);
        vertexOffset += listVertexBytes;
        indexOffset += listIndexBytes;
    }

    // Must follow reserve, which may have replaced the buffers whose handles are bound here.
    setUpState(drawData, frame, slot);
    const ImVec2 origin = drawData.DisplayPos;
    const ImVec2 scale = drawData.FramebufferScale;
    // Indices restart at zero in every list, so each draw adds the list's base. After a first list
    // of 100 vertices and 150 indices, a command of the second with index offset 6 and vertex
    // offset 0 starts at index 156 and vertex 100.
    std::uint32_t listFirstVertex = 0;
    std::uint32_t listFirstIndex = 0;
    for (const ImDrawList* list : drawData.CmdLists) {
        for (const ImDrawCmd& command : list->CmdBuffer) {
            if (command.UserCallback != nullptr) {
                // This value is a marker that ImGui defines, not a function, so it must be
                // recognised before the call below.
                if (command.UserCallback == ImDrawCallback_ResetRenderState) {
                    setUpState(drawData, frame, slot);
                } else {
                    command.UserCallback(list, &command);
                }
                continue;
            }
            // The clip rectangle in framebuffer pixels, inside the target: a scissor may not start
            // left of or above the origin.
            const float left = std::max((command.ClipRect.x - origin.x) * scale.x, 0.0f);
            // With the display at 0 and a scale of 2, a clip rectangle from (-5, 10) to (100, 50)
            // becomes left 0, top 20, right 200 and bottom 100, an extent of 200 by 80.
            const float top = std::max((command.ClipRect.y - origin.y) * scale.y, 0.0f);
            const float right = std::min((command.ClipRect.z - origin.x) * scale.x, framebufferWidth);
            const float bottom = std::min((command.ClipRect.w - origin.y) * scale.y, framebufferHeight);
            // Fully clipped commands are skipped, which also keeps negative differences out of the
            // unsigned extent.
            if (right <= left || bottom <= top) {
                continue;
            }
            frame.commandBuffer.setScissor(
                0, vk::Rect2D{.offset = {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top)},
                              .extent = {static_cast<std::uint32_t>(right - left),
                                         static_cast<std::uint32_t>(bottom - top)}});
            frame.commandBuffer.drawIndexed(command.ElemCount, 1, listFirstIndex + command.IdxOffset,
                                            static_cast<std::int32_t>(listFirstVertex + command.VtxOffset),
                                            0);
        }
        // Advanced once per list and outside the command loop, so skipped commands and callbacks
        // do not shift the lists that follow.
        listFirstVertex += static_cast<std::uint32_t>(list->VtxBuffer.Size);
        listFirstIndex += static_cast<std::uint32_t>(list->IdxBuffer.Size);
    }
}

} // namespace vesk::ui
