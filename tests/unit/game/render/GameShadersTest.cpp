/*
 * Compiles the listed GLSL shaders to SPIR-V and checks that each result looks like a real module.
 * Every path and stage pair becomes its own test, so one broken shader fails under its own name
 * while the others still run. No pipeline is built here, so mismatches between stages or with the
 * bound resources do not show up.
 */
#include "rhi/ShaderCompiler.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// The stage is passed to the compiler next to the path, so it has to agree with the kind of shader
// in the file.
struct ShaderCase {
    const char* path;
    vk::ShaderStageFlagBits stage;
};

class GameShader : public testing::TestWithParam<ShaderCase> {};

// Every shader the renderer, the HUD and the debug view load must compile for Vulkan; a broken
// shader would otherwise only show up when the game starts.
TEST_P(GameShader, Compiles) {
    const std::vector<std::uint32_t> spirv = vesk::rhi::compileShader({GetParam().path, GetParam().stage});
    // A SPIR-V module starts with a header of five words, so more than five means that something
    // follows it. Asserting this first also keeps spirv[0] from being read in an empty result.
    ASSERT_GT(spirv.size(), 5u);
    EXPECT_EQ(spirv[0], 0x07230203u); // SPIR-V magic number
}

constexpr auto kVertex = vk::ShaderStageFlagBits::eVertex;
constexpr auto kFragment = vk::ShaderStageFlagBits::eFragment;

// The list is written by hand: a shader that is not entered here is not checked by this test.
INSTANTIATE_TEST_SUITE_P(AllShaders, GameShader,
                         testing::Values(ShaderCase{"assets/shaders/shadowMap.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/shadowMap.frag.glsl", kFragment},
                                         ShaderCase{"assets/shaders/gbuffer.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/gbuffer.frag.glsl", kFragment},
                                         ShaderCase{"assets/shaders/ssao.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/ssao.frag.glsl", kFragment},
                                         ShaderCase{"assets/shaders/ssaoBlur.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/ssaoBlur.frag.glsl", kFragment},
                                         ShaderCase{"assets/shaders/phong.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/phong.frag.glsl", kFragment},
                                         ShaderCase{"assets/shaders/ui.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/ui.frag.glsl", kFragment},
                                         ShaderCase{"assets/shaders/debug.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/debug.frag.glsl", kFragment},
                                         ShaderCase{"assets/shaders/sparks.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/sparks.frag.glsl", kFragment},
                                         ShaderCase{"assets/shaders/vignette.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/vignette.frag.glsl", kFragment},
                                         ShaderCase{"assets/shaders/imgui.vert.glsl", kVertex},
                                         ShaderCase{"assets/shaders/imgui.frag.glsl", kFragment}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // folder and the dots go: assets/shaders/ssaoBlur.vert.glsl becomes
                             // ssaoBlurvertglsl. The stage stays in the name, which keeps the
                             // vertex and fragment shader of a pair apart.
                             std::string name = info.param.path;
                             name = name.substr(name.rfind('/') + 1);
                             std::erase_if(name, [](char c) { return c == '.'; });
                             return name;
                         });

} // namespace
