#version 460
// HUD sprites: positions arrive in normalised device coordinates with the aspect already applied.

layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec2 inUv;

layout(push_constant) uniform UiPushConstants {
    float aspect;
} ui;

layout(location = 0) out vec2 outUv;

void main() {
    outUv = inUv;
    gl_Position = vec4(inPosition, 0.0, 1.0);
}
