#version 460
// Dear ImGui's triangles: positions in window pixels, mapped to clip space by the push constants.

layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inUv;
layout(location = 2) in vec4 inColor;

layout(push_constant) uniform ImGuiPushConstants {
    vec2 scale;
    vec2 translate;
} pc;

layout(location = 0) out vec4 outColor;
layout(location = 1) out vec2 outUv;

void main() {
    outColor = inColor;
    outUv = inUv;
    gl_Position = vec4(inPosition * pc.scale + pc.translate, 0.0, 1.0);
}
