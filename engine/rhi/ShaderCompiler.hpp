#pragma once

#include "rhi/ShaderInfo.hpp"

#include <vulkan/vulkan.hpp>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::rhi {

class Device;

enum class ShaderLanguage { Glsl, Hlsl };

// A compiled stage, ready to be placed into a graphics pipeline create info.
struct CompiledShader {
    ShaderInfo info;
    vk::ShaderModule module;
    vk::PipelineShaderStageCreateInfo stageCreateInfo;
};

// SPIR-V of one source, with where it came from.
struct SpirvCode {
    std::vector<std::uint32_t> words;
    bool fromCache = false;
};

// Compiles (or takes from the ".spv" cache beside each source) every stage and creates its shader module.
// The modules belong to the caller. Every failure but an unwritable cache is fatal.
std::vector<CompiledShader> compileShaders(std::span<const ShaderInfo> infos, Device* device);

// The cache step of compileShaders for the record with the given index: reuses "<path>.spv" when it is
// strictly newer than the source, otherwise compiles and replaces it (written under a temporary name in
// the same folder, then renamed into place). A folder that cannot be written costs one warning, and the
// code is used from memory.
SpirvCode loadOrCompileSpirv(const ShaderInfo& info, std::size_t index);

// Compiles one source with shaderc for Vulkan 1.4; fatal on any error.
std::vector<std::uint32_t> compileShader(const ShaderInfo& info);

// The source text with every line ending normalised to '\n', a final newline included.
std::string readShaderSource(const ShaderInfo& info);

// Extension first (".glsl"/".hlsl"), then a "#version NNN" line, then HLSL semantics; GLSL otherwise.
ShaderLanguage detectSourceLanguage(const ShaderInfo& info, std::string_view source);

// The cache file of a shader source: the whole source path with ".spv" appended.
std::string spirvCachePath(std::string_view sourcePath);

} // namespace vesk::rhi
