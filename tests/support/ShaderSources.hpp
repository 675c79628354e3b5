#pragma once

#include <string_view>

namespace test {

// The smallest vertex shader worth compiling: one input, one output. The compiler and cache tests
// write it to a file and build it.
inline constexpr std::string_view kMinimalVertexGlsl =
    "#version 450\n"
    "layout(location = 0) in vec3 inPosition;\n"
    "void main() { gl_Position = vec4(inPosition, 1.0); }\n";

} // namespace test
