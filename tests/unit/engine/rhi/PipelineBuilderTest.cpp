/*
 * Checks the state a PipelineBuilder collects for a graphics pipeline, without creating a pipeline
 * or needing a device. The setters chain and change one GraphicsPipelineState, which the tests
 * read back through getState. Order matters: a vertex layout numbers its attributes from the
 * lastLocation it finds in that state.
 */
#include "rhi/PipelineBuilder.hpp"

#include <gtest/gtest.h>

namespace {

using vesk::rhi::GraphicsPipelineState;
using vesk::rhi::PipelineBuilder;
using F = vk::Format;

TEST(GraphicsPipelineState, DefaultsDrawCulledDepthTestedTriangles) {
    GraphicsPipelineState state;
    EXPECT_EQ(state.inputAssembly.topology, vk::PrimitiveTopology::eTriangleList);
    EXPECT_EQ(state.rasterization.polygonMode, vk::PolygonMode::eFill);
    EXPECT_EQ(state.rasterization.cullMode, vk::CullModeFlags(vk::CullModeFlagBits::eBack));
    EXPECT_EQ(state.rasterization.frontFace, vk::FrontFace::eCounterClockwise);
    EXPECT_EQ(state.rasterization.lineWidth, 1.0f);
    EXPECT_EQ(state.multisample.rasterizationSamples, vk::SampleCountFlagBits::e1);
    EXPECT_TRUE(state.depthStencil.depthTestEnable);
    EXPECT_TRUE(state.depthStencil.depthWriteEnable);
    EXPECT_EQ(state.depthStencil.depthCompareOp, vk::CompareOp::eLess);
    EXPECT_FALSE(state.depthStencil.stencilTestEnable);
    EXPECT_EQ(state.viewport.viewportCount, 1u);
    // The viewport is a dynamic state, so only the count is fixed here and the rectangle is
    // supplied while recording commands.
    EXPECT_EQ(state.viewport.pViewports, nullptr);
    EXPECT_EQ(state.dynamicStates, (std::vector{vk::DynamicState::eScissor, vk::DynamicState::eViewport}));
    EXPECT_EQ(state.depthFormat, F::eUndefined);
    // One before the first location, so that a layout set on a fresh state starts at location 0.
    EXPECT_EQ(state.lastLocation, -1);
}

// Flattens the attributes into tuples of location, binding, format and offset, so a test can
// compare a whole layout at once.
std::vector<std::tuple<std::uint32_t, std::uint32_t, F, std::uint32_t>>
attributes(const GraphicsPipelineState& state) {
    std::vector<std::tuple<std::uint32_t, std::uint32_t, F, std::uint32_t>> result;
    for (const auto& attribute : state.vertexAttributes) {
        result.emplace_back(attribute.location, attribute.binding, attribute.format, attribute.offset);
    }
    return result;
}

// The offsets follow from the member sizes: 12 + 12 + 8 bytes put the last attribute at 32, and
// its 16 bytes end at the stride of 48.
TEST(VertexLayout, MeshVertexUsesFourLocationsAndStride48) {
    PipelineBuilder builder;
    builder.setVertexLayout<vesk::Vertex>(0);
    EXPECT_EQ(attributes(builder.getState()),
              (std::vector<std::tuple<std::uint32_t, std::uint32_t, F, std::uint32_t>>{
                  {0, 0, F::eR32G32B32Sfloat, 0},
                  {1, 0, F::eR32G32B32Sfloat, 12},
                  {2, 0, F::eR32G32Sfloat, 24},
                  {3, 0, F::eR32G32B32A32Sfloat, 32}}));
    ASSERT_EQ(builder.getState().vertexBindings.size(), 1u);
    EXPECT_EQ(builder.getState().vertexBindings[0].stride, 48u);
    EXPECT_EQ(builder.getState().vertexBindings[0].inputRate, vk::VertexInputRate::eVertex);
}

// Two pairs of floats, 16 bytes without padding, to show that plain arrays are mapped to formats
// as well.
struct Flat {
    float position[2];
    float uv[2];
};

TEST(VertexLayout, FlatVertexCountsFromLastLocation) {
    PipelineBuilder builder;
    // The location has to be set before the layout is added; with lastLocation at 2 the attributes
    // get 3 and 4.
    builder.configure([](GraphicsPipelineState& state) { state.lastLocation = 2; }).setVertexLayout<Flat>(1);
    EXPECT_EQ(attributes(builder.getState()),
              (std::vector<std::tuple<std::uint32_t, std::uint32_t, F, std::uint32_t>>{
                  {3, 1, F::eR32G32Sfloat, 0}, {4, 1, F::eR32G32Sfloat, 8}}));
    EXPECT_EQ(builder.getState().vertexBindings[0].stride, 16u);
    // Adding a layout reads this value but does not advance it, so a caller that wants further
    // locations must set it.
    EXPECT_EQ(builder.getState().lastLocation, 2);
}

// The four mesh attributes give way to the two flat ones, but the first binding stays beside the
// new one. The two lists therefore need not describe the same layouts after a second call.
TEST(VertexLayout, SecondLayoutReplacesAttributesAndAddsBinding) {
    PipelineBuilder builder;
    builder.setVertexLayout<vesk::Vertex>(0).setVertexLayout<Flat>(1);
    EXPECT_EQ(builder.getState().vertexAttributes.size(), 2u);
    EXPECT_EQ(builder.getState().vertexBindings.size(), 2u);
}

// Each call adds a format and its blend state at the same index, so the second format is the one
// that blends.
TEST(PipelineBuilder, ColourAttachmentsKeepFormatAndBlendTogether) {
    PipelineBuilder builder;
    vk::PipelineColorBlendAttachmentState additive{.blendEnable = vk::True};
    builder.addColorAttachment(F::eR16G16B16A16Sfloat, {}).addColorAttachment(F::eR8G8B8A8Unorm, additive);
    EXPECT_EQ(builder.getState().colorFormats, (std::vector{F::eR16G16B16A16Sfloat, F::eR8G8B8A8Unorm}));
    EXPECT_EQ(builder.getState().colorBlendAttachments[1], additive);
}

// The braces make an empty std::function. The throw shows that configure calls its argument at
// once and does not skip an empty one.
TEST(PipelineBuilder, EmptyConfigurationIsAProgramError) {
    PipelineBuilder builder;
    EXPECT_THROW(builder.configure({}), std::bad_function_call);
}

} // namespace
