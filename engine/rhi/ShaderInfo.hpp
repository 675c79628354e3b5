#pragma once

#include <vulkan/vulkan.hpp>

#include <string_view>

namespace vesk::rhi {

// One shader stage of a pipeline, as its creator describes it.
struct ShaderInfo {
    // Relative to the working directory, e.g. "assets/shaders/ui.vert.glsl". It is also handed on as a
    // C string, so it must view a null-terminated string (a literal or a std::string that outlives it).
    std::string_view filePath;
    vk::ShaderStageFlagBits stage = vk::ShaderStageFlagBits::eVertex;
    // Placed in the stage description; the compiler itself always uses "main".
    std::string_view entryPoint = "main";
    // Values for the shader's specialisation constants; must outlive the pipeline's creation.
    const vk::SpecializationInfo* specialization = nullptr;
};

} // namespace vesk::rhi
