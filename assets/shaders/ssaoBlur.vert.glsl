#version 460
// Full-screen quad: position in clip space, uv with (0, 0) at the top left.

layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inUv;

layout(location = 0) out vec2 outUv;

void main() {
    outUv = inUv;
    gl_Position = vec4(inPosition, 0.0, 1.0);
}
