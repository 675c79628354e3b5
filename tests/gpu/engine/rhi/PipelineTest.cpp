/*
 * Exercises the pipeline builder on a real device: the order of set layouts, a build used in live
 * frames, the choice of descriptor set per frame, the blend state and the fatal exit on a bad push
 * constant index. The fixture writes the GLSL sources to a temporary directory and creates a
 * camera and a material descriptor. Each test then starts from texturedMesh(), which joins these
 * into a builder that is either inspected directly or built into a pipeline. The shaders' set
 * numbers, push block and outputs have to agree with what the builder is given, so change them
 * together.
 */
#include "GpuContext.hpp"
#include "StderrLog.hpp"
#include "TempDir.hpp"
#include "VulkanCallLog.hpp"
#include "rhi/PipelineBuilder.hpp"

#include <glm/glm.hpp>
#include <gtest/gtest.h>

namespace {

using vesk::rhi::Descriptor;
using vesk::rhi::PipelineBuilder;
using T = vk::DescriptorType;
using S = vk::ShaderStageFlagBits;

// Only the position is read, but the inputs cover locations 0 to 3. The push block is a single
// mat4, 16 floats or 64 bytes, which is the size the builders below declare for their vertex stage
// range.
constexpr const char* kMeshVertex = R"(#version 450
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inTexCoord;
layout(location = 3) in vec4 inTangent;
layout(set = 0, binding = 0) uniform Camera { mat4 viewProjection; } camera;
layout(push_constant) uniform Object { mat4 model; } object;
void main() { gl_Position = camera.viewProjection * object.model * vec4(inPosition, 1.0); }
)";

// Samples at a fixed coordinate, so it needs no input from the vertex stage. The texture sits in
// set 1, which makes the pipeline layout depend on the material coming after the camera.
constexpr const char* kTexturedFragment = R"(#version 450
layout(set = 1, binding = 0) uniform sampler2D albedo;
layout(location = 0) out vec4 outColour;
void main() { outColour = texture(albedo, vec2(0.5)); }
)";

// Writes no colour, so it fits a pipeline that has no colour attachments.
constexpr const char* kDepthOnlyFragment = R"(#version 450
void main() {}
)";

std::shared_ptr<Descriptor> makeDescriptor(T type, S stage, std::string_view name,
                                           std::uint32_t setCount = 2) {
    auto descriptor = Descriptor::create({
        .bindings = {{.binding = 0, .descriptorType = type, .descriptorCount = 1, .stageFlags = stage}},
        .setCount = setCount,
        .name = name,
        .device = test::gpuDevice(),
    });
    EXPECT_TRUE(descriptor.has_value());
    return *descriptor;
}

class PipelineTest : public testing::Test {
protected:
    void SetUp() override {
        mVertex = mDir.write("mesh.vert.glsl", kMeshVertex);
        mFragment = mDir.write("textured.frag.glsl", kTexturedFragment);
        mDepthFragment = mDir.write("depth.frag.glsl", kDepthOnlyFragment);
        // Uses the default count of two sets.
        mCamera = makeDescriptor(T::eUniformBuffer, S::eVertex, "Camera");
        // Three sets against the camera's two: each descriptor cycles through its own sets.
        mMaterial = makeDescriptor(T::eCombinedImageSampler, S::eFragment, "Material", 3);
    }

    // Descriptors are added for set 1 first; the shaders only validate against the layout if set 0
    // still comes first.
    PipelineBuilder texturedMesh() {
        PipelineBuilder builder;
        // The colour format is taken from the swapchain because a pipeline used with dynamic
        // rendering must name the same format as the attachment it draws into.
        builder.setName("Textured")
            .addShader({.filePath = mVertex, .stage = S::eVertex})
            .addShader({.filePath = mFragment, .stage = S::eFragment})
            .addDescriptor(1, mMaterial)
            .addDescriptor(0, mCamera)
            .addPushConstantRange({.stageFlags = S::eVertex, .offset = 0, .size = sizeof(glm::mat4)})
            .addColorAttachment(
                test::gpuContext()->getSwapchain()->getFormat(),
                {.colorWriteMask = vk::ColorComponentFlagBits::eR | vk::ColorComponentFlagBits::eG |
                                   vk::ColorComponentFlagBits::eB | vk::ColorComponentFlagBits::eA})
            .setVertexLayout<vesk::Vertex>(0);
        return builder;
    }

    vesk::test::TempDir mDir;
    std::string mVertex;
    std::string mFragment;
    std::string mDepthFragment;
    std::shared_ptr<Descriptor> mCamera;
    std::shared_ptr<Descriptor> mMaterial;
};

TEST_F(PipelineTest, DescriptorLayoutsFollowSetNumbersNotInsertionOrder) {
    auto builder = texturedMesh();
    // The material was added first under set 1 and the camera second under set 0, yet the camera's
    // layout must come out first.
    EXPECT_EQ(builder.setLayouts(), (std::vector{mCamera->getLayout(), mMaterial->getLayout()}));

    // Raw layouts come first; a second descriptor for the same set number replaces the first.
    auto raw = makeDescriptor(T::eStorageBuffer, S::eFragment, "Raw");
    PipelineBuilder withRaw;
    withRaw.addDescriptor(2, mCamera).addDescriptor(1, mCamera).addDescriptorSetLayout(raw->getLayout());
    // Set 1 held the camera until this call. The result is the raw layout, then the material for
    // set 1, then the camera for set 2, although set 2 was added before the others.
    withRaw.addDescriptor(1, mMaterial);
    EXPECT_EQ(withRaw.setLayouts(),
              (std::vector{raw->getLayout(), mMaterial->getLayout(), mCamera->getLayout()}));
}

TEST_F(PipelineTest, BuildsBindsAndPushesInAFrame) {
    auto pipeline = texturedMesh().build(test::gpuDevice());
    ASSERT_TRUE(pipeline->getHandle());
    EXPECT_EQ(pipeline->getName(), "Textured");

    auto& context = *test::gpuContext();
    for (int i = 0; i < 2; ++i) {
        auto frame = context.beginFrame();
        ASSERT_TRUE(frame.has_value());
        auto* swapchain = context.getSwapchain();
        vk::CommandBuffer commandBuffer = frame->commandBuffer;
        // transition() gives the barrier that leads from the image's recorded state to the
        // requested one. It is recorded before beginRendering because a layout change is not
        // allowed inside a dynamic rendering scope, and the attachment below names the colour
        // layout.
        auto toColour = swapchain->transition(frame->imageIndex,
                                              {.layout = vk::ImageLayout::eColorAttachmentOptimal,
                                               .access = vk::AccessFlagBits2::eColorAttachmentWrite,
                                               .stage = vk::PipelineStageFlagBits2::eColorAttachmentOutput});
        commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &toColour});
        // No draw is recorded, so the clear is what gives the image defined contents.
        vk::RenderingAttachmentInfo colour{.imageView = swapchain->getImageView(frame->imageIndex),
                                           .imageLayout = vk::ImageLayout::eColorAttachmentOptimal,
                                           .loadOp = vk::AttachmentLoadOp::eClear,
                                           .storeOp = vk::AttachmentStoreOp::eStore};
        commandBuffer.beginRendering(vk::RenderingInfo{.renderArea = {{0, 0}, swapchain->getExtent()},
                                                       .layerCount = 1,
                                                       .colorAttachmentCount = 1,
                                                       .pColorAttachments = &colour});
        pipeline->bind(*frame, commandBuffer);
        glm::mat4 model(1.0f);
        // Only a pointer and a range index are passed, so the byte count has to come from range 0
        // declared in texturedMesh().
        pipeline->pushConstants(&model, commandBuffer, 0);
        commandBuffer.endRendering();
        // Rendering has ended, so the layout can change again. The image must be in the present
        // layout before the frame is ended.
        auto toPresent =
            swapchain->transition(frame->imageIndex, {.layout = vk::ImageLayout::ePresentSrcKHR});
        commandBuffer.pipelineBarrier2(
            vk::DependencyInfo{.imageMemoryBarrierCount = 1, .pImageMemoryBarriers = &toPresent});
        context.endFrame(*frame);
    }
}

// Each frame slot binds its own set of every descriptor, so a set is never rewritten while an earlier
// frame still reads it.
TEST_F(PipelineTest, BindsSetFrameIndexModuloSetCountOfEachDescriptor) {
    auto pipeline = texturedMesh().build(test::gpuDevice());
    // Created after the build and before the submit, so that it is in place when the binds are
    // recorded.
    test::VulkanCallLog calls;
    test::gpuContext()->immediateSubmit([&](const vk::CommandBuffer& commandBuffer) {
        // Six is the least common multiple of the two set counts, 2 and 3, so each pairing of a
        // camera set with a material set occurs once. The frame info is filled in by hand, which
        // lets the index run past the context's own slots.
        for (std::uint32_t frameIndex = 0; frameIndex < 6; ++frameIndex) {
            pipeline->bind({.commandBuffer = commandBuffer, .frameIndex = frameIndex}, commandBuffer);
        }
    });
    // Six binds of two descriptors each. This is an ASSERT because the loop below indexes up to
    // entry 11.
    ASSERT_EQ(calls.setBinds().size(), 12u);
    for (std::uint32_t frameIndex = 0; frameIndex < 6; ++frameIndex) {
        SCOPED_TRACE("frame index " + std::to_string(frameIndex));
        // Each bind logs set 0 and then set 1. Frame index 5 gives entries 10 and 11, with camera
        // set 5 % 2 = 1 and material set 5 % 3 = 2.
        const auto& camera = calls.setBinds()[2 * frameIndex];
        const auto& material = calls.setBinds()[2 * frameIndex + 1];
        EXPECT_EQ(camera.set, 0u);
        EXPECT_EQ(camera.bound, mCamera->getSet(frameIndex % 2));
        EXPECT_EQ(material.set, 1u);
        EXPECT_EQ(material.bound, mMaterial->getSet(frameIndex % 3));
    }
}

// The blend state must list exactly the colour attachments the pipeline renders to: one for the
// textured mesh, none for a depth-only pass.
TEST_F(PipelineTest, BlendStateHasOneEntryPerColourAttachment) {
    auto textured = texturedMesh();
    EXPECT_TRUE(textured.build(test::gpuDevice())->getHandle());
    EXPECT_EQ(textured.getState().colorBlend.attachmentCount, 1u);
    // The create info holds a raw pointer into the state's own vector, whose storage can move when
    // attachments are added, so the pointer has to match the final storage.
    EXPECT_EQ(textured.getState().colorBlend.pAttachments, textured.getState().colorBlendAttachments.data());

    PipelineBuilder builder;
    // The chain works on the named builder, so the checks after the build read the same state that
    // build() used.
    auto pipeline =
        builder.setName("DepthOnly")
            .addShader({.filePath = mVertex, .stage = S::eVertex})
            .addShader({.filePath = mDepthFragment, .stage = S::eFragment})
            .addDescriptor(0, mCamera)
            .addPushConstantRange({.stageFlags = S::eVertex, .offset = 0, .size = sizeof(glm::mat4)})
            .setDepthFormat(vk::Format::eD32Sfloat)
            .setVertexLayout<vesk::Vertex>(0)
            .configure([](vesk::rhi::GraphicsPipelineState& state) {
                // Reaches the rasterization state through the callback; the pipeline must still
                // build with the changed cull mode.
                state.rasterization.cullMode = vk::CullModeFlagBits::eFront;
            })
            .build(test::gpuDevice());
    EXPECT_TRUE(pipeline->getHandle());
    EXPECT_EQ(builder.getState().colorBlend.attachmentCount, 0u);
    EXPECT_TRUE(builder.getState().colorFormats.empty());
}

TEST_F(PipelineTest, PushConstantIndexBeyondTheRangesIsFatal) {
    // The child process runs this test again from its start, so it builds its own device and
    // pipeline before reaching the fatal call.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto pipeline = texturedMesh().build(test::gpuDevice());
    glm::mat4 model(1.0f);
    // With one range only index 0 is valid, so index 1 must exit before the null command buffer is
    // used. The message is matched against the child's stderr, hence the redirected log, and it is
    // a regular expression, hence the escaped brackets and dots.
    EXPECT_EXIT(
        (vesk::test::logToStderr(), pipeline->pushConstants(&model, nullptr, 1)), testing::ExitedWithCode(1),
        "Invalid PushConstantRange index: 1, the Pipeline \\(Textured\\) was created with 1 range\\(s\\)\\.");
}

} // namespace
