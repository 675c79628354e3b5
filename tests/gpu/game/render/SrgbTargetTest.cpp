// A colour target that encodes sRGB itself gets linear colour from the shaders, so the same HUD
// sprite stores the same bytes on an sRGB target as on a UNORM one (no double gamma).
#include "RenderHarness.hpp"

#include "render/SpriteQuad.hpp"

#include "rhi/Buffer.hpp"
#include "rhi/Descriptor.hpp"
#include "rhi/Image.hpp"
#include "rhi/ImageState.hpp"
#include "rhi/Pipeline.hpp"
#include "rhi/PipelineBuilder.hpp"
#include "rhi/Sampler.hpp"
#include "rhi/Unwrap.hpp"
#include "rhi/Viewport.hpp"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <vector>

namespace mirefell {

namespace {

// Draws one textured quad offscreen twice, into a UNORM target and into an sRGB one, copies both
// images back to the CPU and compares their colour bytes. Each drawSprite call builds its own
// pipeline, target and buffers, because a pipeline is made for one attachment format; the GPU
// context and the validation counter are shared by the whole suite. The context exists only if the
// sprite sheet was found, and the test skips itself when it is null.
constexpr vk::Extent2D kExtent{64, 16};

// A full-target quad showing the middle of the sheet's red health fill (a smooth gradient).
constexpr std::array<UiVertex, 6> kQuad{{{{-1.0f, 1.0f}, {0.1f, 0.34f}},
                                         {{1.0f, 1.0f}, {0.9f, 0.34f}},
                                         {{1.0f, -1.0f}, {0.9f, 0.29f}},
                                         {{1.0f, -1.0f}, {0.9f, 0.29f}},
                                         {{-1.0f, -1.0f}, {0.1f, 0.29f}},
                                         {{-1.0f, 1.0f}, {0.1f, 0.34f}}}};

// Holds the context and the validation counter as statics, so they are built once per suite rather
// than once per test. A null sContext is the signal that the sheet was not found; sValidation is
// then null as well.
class SrgbTargetTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // The path is relative, so it is looked up from the working directory. Returning here
        // leaves both statics null, which SetUp turns into a skip.
        if (!std::filesystem::exists("assets/textures/spritesheet.png")) {
            return;
        }
        // Has to come before the context is made: Vulkan layers are chosen when the instance is
        // created and cannot be added to it later.
        test::requestValidationLayer();
        sContext = test::makeGpuContext(64, 64);
        sValidation = std::make_unique<test::ValidationCounter>(*sContext);
    }
    static void TearDownTestSuite() {
        // The counter was built on the context, so it goes first and never outlives this reference
        // to it.
        sValidation.reset();
        sContext.reset();
    }
    void SetUp() override {
        if (!sContext) {
            GTEST_SKIP() << "the game's textures are not in assets/ yet";
        }
    }
    void TearDown() override {
        // GoogleTest runs TearDown even after SetUp has skipped, and in that case there is no
        // counter to ask.
        if (sValidation) {
            EXPECT_EQ(sValidation->reports(), 0) << sValidation->firstReport();
        }
    }

    // The HUD's pipeline (its shaders and blending) drawing kQuad into a target of `format`; the
    // stored RGBA bytes come back.
    static std::vector<std::uint8_t> drawSprite(vk::Format format) {
        using namespace vesk::rhi;
        const auto device = sContext->getDevice();
        // Loaded as UNORM for both targets, so sampling returns the stored values without an sRGB
        // decode. The target's format is then the only input that differs between two calls.
        const auto sheet = Image::create("assets/textures/spritesheet.png", "Spritesheet",
                                         vk::Format::eR8G8B8A8Unorm, *sContext);
        // Nearest filtering hands the shader exact texels, with no interpolation between
        // neighbours. This is a plain handle that nothing here owns, so it is destroyed by hand at
        // the end.
        const vk::Sampler sampler = createSampler(device->getHandle(), {.filter = vk::Filter::eNearest});
        const auto descriptor = unwrapOrThrow(Descriptor::create({
            .bindings = {{.binding = 0,
                          .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                          .descriptorCount = 1,
                          .stageFlags = vk::ShaderStageFlagBits::eFragment}},
            .setCount = 1,
            .name = "SrgbTestSheet",
            .device = device,
        }));
        const vk::DescriptorImageInfo imageInfo{.sampler = sampler,
                                                .imageView = sheet->getView(),
                                                .imageLayout = vk::ImageLayout::eShaderReadOnlyOptimal};
        // The set is written before any command buffer binds it. The layout named in imageInfo
        // must be the one the sheet is in when the shader samples it.
        device->getHandle().updateDescriptorSets(
            vk::WriteDescriptorSet{.dstSet = descriptor->getSet(0),
                                   .dstBinding = 0,
                                   .descriptorCount = 1,
                                   .descriptorType = vk::DescriptorType::eCombinedImageSampler,
                                   .pImageInfo = &imageInfo},
            {});

        PipelineBuilder builder;
        builder.setName("SrgbTestPipeline");
        builder.addShader({"assets/shaders/ui.vert.glsl", vk::ShaderStageFlagBits::eVertex});
        builder.addShader({"assets/shaders/ui.frag.glsl", vk::ShaderStageFlagBits::eFragment});
        builder.setVertexLayout<UiVertex>(0);
        builder.addDescriptor(0, descriptor);
        // One float, 4 bytes at offset 0, visible to the vertex stage; the pushConstants call
        // below has to stay within this range.
        builder.addPushConstantRange(
            {.stageFlags = vk::ShaderStageFlagBits::eVertex, .offset = 0, .size = sizeof(float)});
        // The format must equal that of the image rendered to. With blending off, a stored pixel
        // is the shader's output alone; blending on an sRGB target works on linear values, so a
        // translucent pixel would differ from the UNORM one. All four channels have to be named,
        // since an empty mask writes nothing.
        builder.addColorAttachment(
            format, {.blendEnable = vk::False,
                     .colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                                       vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA});
        builder.configure([](GraphicsPipelineState& state) {
            // The rendering below has no depth attachment, so there is nothing to test against or
            // write to.
            state.depthStencil.depthTestEnable = vk::False;
            state.depthStencil.depthWriteEnable = vk::False;
        });
        const auto pipeline = builder.build(device);

        const auto quad = unwrapOrThrow(Buffer::create({.size = sizeof(kQuad),
                                                        .usage = vk::BufferUsageFlagBits::eVertexBuffer,
                                                        .hostVisible = true,
                                                        .name = "SrgbTestQuad",
                                                        .device = device}));
        // Copies all six vertices, which is what the draw call's count of 6 reads.
        quad->setData(kQuad.data(), sizeof(kQuad), 0);
        // Needs both usages: it is rendered to, then copied from. One sample per pixel lets the
        // copy take it directly, without a resolve.
        const auto target = unwrapOrThrow(Image::create({
            .width = kExtent.width,
            .height = kExtent.height,
            .usage = vk::ImageUsageFlagBits::eColorAttachment | vk::ImageUsageFlagBits::eTransferSrc,
            .format = format,
            .arrayLayers = 1,
            .mipmapped = false,
            .samples = vk::SampleCountFlagBits::e1,
            .name = "SrgbTestTarget",
            .device = device,
            .viewType = vk::ImageViewType::e2D,
        }));
        // Four bytes per pixel holds for both formats: 64 * 16 * 4 = 4096 bytes. The cast makes
        // the product 64-bit from the first factor on.
        const vk::DeviceSize size = static_cast<vk::DeviceSize>(kExtent.width) * kExtent.height * 4;
        const auto readback = unwrapOrThrow(Buffer::create({.size = size,
                                                            .usage = vk::BufferUsageFlagBits::eTransferDst,
                                                            .hostVisible = true,
                                                            .name = "SrgbTestReadback",
                                                            .device = device}));

        sContext->immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
            const auto transition = [&](const ImageState& from, const ImageState& to) {
                const vk::ImageMemoryBarrier2 barrier =
                    imageBarrier(target->getHandle(), from, to, kColourRange);
                commandBuffer.pipelineBarrier2(
                    vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &barrier});
            };
            const ImageState attachment{.layout = vk::ImageLayout::eColorAttachmentOptimal,
                                        .access = vk::AccessFlagBits2::eColorAttachmentWrite,
                                        .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput};
            // A new image holds nothing worth keeping, and the clear on load overwrites it anyway;
            // this only brings it into the layout that rendering expects.
            transition({}, attachment);
            const vk::RenderingAttachmentInfo colour{.imageView = target->getView(),
                                                     .imageLayout = vk::ImageLayout::eColorAttachmentOptimal,
                                                     .loadOp = vk::AttachmentLoadOp::eClear,
                                                     .storeOp = vk::AttachmentStoreOp::eStore};
            commandBuffer.beginRendering(
                vk::RenderingInfo{.renderArea = {.offset = {0, 0}, .extent = kExtent},
                                  .layerCount = 1,
                                  .colorAttachmentCount = 1,
                                  .pColorAttachments = &colour});
            setFullViewport(commandBuffer, kExtent);
            pipeline->bind(vesk::rhi::FrameInfo{.commandBuffer = commandBuffer}, commandBuffer);
            const float aspect = 1.0f;
            pipeline->pushConstants(&aspect, commandBuffer, 0);
            commandBuffer.bindVertexBuffers(0, quad->getHandle(), vk::DeviceSize{0});
            commandBuffer.draw(6, 1, 0, 0);
            commandBuffer.endRendering();
            // Comes after endRendering, since a layout change is not allowed inside dynamic
            // rendering. It also makes the copy wait for the colour writes and see them.
            transition(attachment, {.layout = vk::ImageLayout::eTransferSrcOptimal,
                                    .access = vk::AccessFlagBits2::eTransferRead,
                                    .stage = vk::PipelineStageFlagBits2::eTransfer});
            // Copies the stored bytes as they are, with no sRGB conversion, so the comparison sees
            // what the target encoded. With no row length given, rows are packed tightly: pixel
            // (x, y) starts at byte (y * 64 + x) * 4.
            commandBuffer.copyImageToBuffer(
                target->getHandle(), vk::ImageLayout::eTransferSrcOptimal, readback->getHandle(),
                vk::BufferImageCopy{.imageSubresource = {.aspectMask = vk::ImageAspectFlagBits::eColor,
                                                         .mipLevel = 0,
                                                         .baseArrayLayer = 0,
                                                         .layerCount = 1},
                                    .imageExtent = {kExtent.width, kExtent.height, 1}});
        });
        // Destroying the sampler and reading the buffer both rely on the submitted work having
        // finished; moving either ahead of the submit would break it.
        device->getHandle().destroySampler(sampler);
        std::vector<std::uint8_t> bytes(size);
        readback->getData(bytes.data(), size);
        return bytes;
    }

    static inline std::shared_ptr<vesk::rhi::VulkanContext> sContext;
    static inline std::unique_ptr<test::ValidationCounter> sValidation;
};

TEST_F(SrgbTargetTest, SpriteStoresTheSameBytesOnUnormAndSrgbTargets) {
    const std::vector<std::uint8_t> unorm = drawSprite(vk::Format::eR8G8B8A8Unorm);
    const std::vector<std::uint8_t> srgb = drawSprite(vk::Format::eR8G8B8A8Srgb);
    // The loop below indexes both vectors by the first one's size, so a mismatch has to stop the
    // test here.
    ASSERT_EQ(unorm.size(), srgb.size());
    // The fill is red in the middle of the target: the sprite really was drawn.
    const std::size_t middle = (kExtent.height / 2 * kExtent.width + kExtent.width / 2) * 4;
    // Without this check two blank targets would match and pass. The middle is pixel (32, 8), so
    // red is byte (8 * 64 + 32) * 4 = 2176 and green the one after it. Only the UNORM picture is
    // checked; the comparison below ties the sRGB one to it.
    EXPECT_GT(unorm[middle], 120);
    EXPECT_LT(unorm[middle + 1], 80);
    int worst = 0;
    std::size_t worstAt = 0;
    for (std::size_t i = 0; i < unorm.size(); ++i) {
        if (i % 4 == 3) {
            continue; // alpha is never encoded
        }
        const int difference = std::abs(static_cast<int>(unorm[i]) - static_cast<int>(srgb[i]));
        // Strictly greater, so worstAt stays on the first byte with the largest difference. For
        // example, differences of 1, 2, 2 leave it on the second.
        if (difference > worst) {
            worst = difference;
            worstAt = i;
        }
    }
    // Decoding and the target's encoding cancel out up to rounding; a second gamma would lift a
    // channel of 0.15 to about 0.42, some 70 steps.
    EXPECT_LE(worst, 2) << "byte " << worstAt << ": UNORM " << int(unorm[worstAt]) << ", sRGB "
                        << int(srgb[worstAt]);
}

} // namespace

} // namespace mirefell
