#version 460

layout(location = 0) in vec2 inUv;

layout(set = 0, binding = 0) uniform sampler2D spriteSheet;

layout(location = 0) out vec4 outColor;

void main() {
    outColor = texture(spriteSheet, inUv);
}
