#include "rhi/ShaderCompiler.hpp"

#include "core/AssetPath.hpp"
#include "core/AtomicFile.hpp"
#include "core/DataPaths.hpp"
#include "core/Fatal.hpp"
#include "rhi/DebugName.hpp"
#include "rhi/Device.hpp"
#include "rhi/SpirvCache.hpp"

#include <shaderc/shaderc.hpp>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <expected>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <set>
#include <span>

#include <unistd.h>

namespace vesk::rhi {

namespace {

std::string pathText(std::string_view path) {
    return fmt::format("{}", fmt::styled(path, fmt::fg(fmt::rgb(0xD3D3D3))));
}

std::optional<shaderc_shader_kind> shaderKind(vk::ShaderStageFlagBits stage) {
    using enum vk::ShaderStageFlagBits;
    switch (stage) {
    case eVertex:
        return shaderc_vertex_shader;
    case eTessellationControl:
        return shaderc_tess_control_shader;
    case eTessellationEvaluation:
        return shaderc_tess_evaluation_shader;
    case eGeometry:
        return shaderc_geometry_shader;
    case eFragment:
        return shaderc_fragment_shader;
    case eCompute:
        return shaderc_compute_shader;
    case eTaskEXT:
        return shaderc_task_shader;
    case eMeshEXT:
        return shaderc_mesh_shader;
    case eRaygenKHR:
        return shaderc_raygen_shader;
    case eAnyHitKHR:
        return shaderc_anyhit_shader;
    case eClosestHitKHR:
        return shaderc_closesthit_shader;
    case eMissKHR:
        return shaderc_miss_shader;
    case eIntersectionKHR:
        return shaderc_intersection_shader;
    case eCallableKHR:
        return shaderc_callable_shader;
    default:
        return std::nullopt;
    }
}

// A cache that could not have come from this program (torn write, foreign file) is treated as stale
// rather than handed to the driver as SPIR-V.
std::optional<std::vector<std::uint32_t>> readCache(const std::string& cachePath) {
    std::ifstream file(cachePath, std::ios::binary);
    if (!file) {
        fatal("Failed to open existing SPIR-V file: {}", cachePath);
    }
    std::vector<char> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    if (file.bad()) {
        fatal("Failed to read SPIR-V file: {}", cachePath);
    }
    auto words = parseSpirvCache(std::as_bytes(std::span(bytes)));
    if (!words) {
        spdlog::debug("Ignoring SPIR-V file {}: {}", cachePath, words.error());
        return std::nullopt;
    }
    return std::move(*words);
}

// Folders already reported as unwritable: one warning per folder, however many shaders live there.
std::set<std::string>& unwritableFolders() {
    static std::set<std::string> folders;
    return folders;
}

std::expected<void, std::string> writeCache(const std::string& cachePath,
                                            const std::vector<std::uint32_t>& words) {
    // Renamed into place whole: a reader in another process sees the old cache or the new one, never a
    // torn file. A lost cache is only compiled again, so it is not forced onto the disk.
    const std::string_view bytes(reinterpret_cast<const char*>(words.data()),
                                 words.size() * sizeof(std::uint32_t));
    return writeFileAtomically(cachePath, bytes, FileSync::Written);
}

// Beside the source while its folder takes writes (the repository), else in this run's cache folder
// (an installed, read-only data folder).
std::filesystem::path shaderCacheFile(const std::filesystem::path& sourcePath) {
    const std::filesystem::path folder = sourcePath.has_parent_path() ? sourcePath.parent_path() : ".";
    const bool writable = ::access(folder.c_str(), W_OK) == 0;
    return chooseShaderCacheFile(sourcePath, writable, runFolders().shaderCache);
}

} // namespace

std::string spirvCachePath(std::string_view sourcePath) {
    return std::string(sourcePath) + ".spv";
}

std::string readShaderSource(const ShaderInfo& info) {
    std::ifstream file{assetPath(info.filePath)};
    if (!file) {
        fatal("Failed to open file: {}", info.filePath);
    }
    std::string source;
    std::string line;
    while (std::getline(file, line, '\n')) {
        // Text mode only normalises line endings on Windows; sources written there must read the same here.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        source += fmt::format("{}\n", line);
    }
    return source;
}

ShaderLanguage detectSourceLanguage(const ShaderInfo& info, std::string_view source) {
    const auto extension = std::filesystem::path(info.filePath).extension();
    if (extension == ".glsl") {
        return ShaderLanguage::Glsl;
    }
    if (extension == ".hlsl") {
        return ShaderLanguage::Hlsl;
    }
    static const std::regex versionLine(R"(#version\s+\d{3})", std::regex::ECMAScript);
    if (std::regex_search(source.begin(), source.end(), versionLine)) {
        return ShaderLanguage::Glsl;
    }
    static constexpr std::array<std::string_view, 8> hlslMarkers = {"SV_Position", "SV_Target0", "SV_Depth",
                                                                    "SV_VertexID", ": SV_",      ": POSITION",
                                                                    ": NORMAL",    ": COLOR0"};
    for (auto marker : hlslMarkers) {
        if (source.find(marker) != std::string_view::npos) {
            return ShaderLanguage::Hlsl;
        }
    }
    return ShaderLanguage::Glsl;
}

std::vector<std::uint32_t> compileShader(const ShaderInfo& info) {
    const std::string source = readShaderSource(info);

    shaderc::Compiler compiler;
    shaderc::CompileOptions options;
    options.SetSourceLanguage(detectSourceLanguage(info, source) == ShaderLanguage::Hlsl
                                  ? shaderc_source_language_hlsl
                                  : shaderc_source_language_glsl);
    options.SetTargetEnvironment(shaderc_target_env_vulkan, shaderc_env_version_vulkan_1_4);

    const auto kind = shaderKind(info.stage);
    if (!kind) {
        fatal("Unknown shader kind for stage: {}", vk::to_string(info.stage));
    }

    const std::string fileName(info.filePath);
    const auto result =
        compiler.CompileGlslToSpv(source.data(), source.size(), *kind, fileName.c_str(), "main", options);
    if (result.GetCompilationStatus() != shaderc_compilation_status_success) {
        fatal("Failed to compile shader ({}): {}", info.filePath, result.GetErrorMessage());
    }
    return {result.cbegin(), result.cend()};
}

SpirvCode loadOrCompileSpirv(const ShaderInfo& info, std::size_t index) {
    if (info.filePath.empty()) {
        fatal("ShaderInfo with index {} didn't specify filePath.", index);
    }
    const std::filesystem::path sourcePath = assetPath(info.filePath);
    if (!std::filesystem::exists(sourcePath)) {
        fatal("The specified shader file ({}) does not exist.", info.filePath);
    }

    const std::string cachePath = shaderCacheFile(sourcePath).string();
    if (std::filesystem::exists(cachePath)) {
        // Strictly newer only: a cache written within the same clock tick as an edit of its source
        // may predate that edit.
        if (std::filesystem::last_write_time(cachePath) > std::filesystem::last_write_time(sourcePath)) {
            if (auto words = readCache(cachePath)) {
                spdlog::debug("Skipped compilation of shader {} (no changes since last compilation)",
                              pathText(info.filePath));
                return SpirvCode{.words = std::move(*words), .fromCache = true};
            }
        }
    }

    SpirvCode code{.words = compileShader(info), .fromCache = false};
    if (auto written = writeCache(cachePath, code.words); !written) {
        // A data folder and a cache folder that both refuse writes still run: the shaders are compiled
        // on every start instead.
        const std::string folder = std::filesystem::path(cachePath).parent_path().string();
        if (unwritableFolders().insert(folder).second) {
            spdlog::warn("Cannot write shader caches in {} ({}); compiling shaders in memory",
                         folder.empty() ? "." : folder, written.error());
        }
    }
    spdlog::debug("Compiled shader: {}", pathText(info.filePath));
    return code;
}

std::vector<CompiledShader> compileShaders(std::span<const ShaderInfo> infos, Device* device) {
    if (device == nullptr) {
        fatal("Device is null");
    }
    std::vector<CompiledShader> compiled;
    compiled.reserve(infos.size());
    for (std::size_t index = 0; index < infos.size(); ++index) {
        const ShaderInfo& info = infos[index];
        const SpirvCode code = loadOrCompileSpirv(info, index);
        const vk::ShaderModule module = device->getHandle().createShaderModule(vk::ShaderModuleCreateInfo{
            .codeSize = code.words.size() * sizeof(std::uint32_t),
            .pCode = code.words.data(),
        });
        setDebugName(*device, module, info.filePath);
        compiled.push_back(CompiledShader{
            .info = info,
            .module = module,
            .stageCreateInfo =
                vk::PipelineShaderStageCreateInfo{
                    .stage = info.stage,
                    .module = module,
                    // A view of a null-terminated string (see ShaderInfo); an empty one would hand the
                    // driver no name at all.
                    .pName = info.entryPoint.empty() ? "main" : info.entryPoint.data(),
                    .pSpecializationInfo = info.specialization,
                },
        });
    }
    return compiled;
}

} // namespace vesk::rhi
