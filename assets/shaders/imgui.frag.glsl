#version 460

layout(location = 0) in vec4 inColor;
layout(location = 1) in vec2 inUv;

layout(set = 0, binding = 0) uniform sampler2D fontAtlas;

layout(location = 0) out vec4 outColor;

void main() {
    // The atlas has one level, so an explicit level 0 is the same lookup as an implicit one. Written
    // this way because lavapipe's code for an implicit level (the one that works out derivatives)
    // crashes on processors with AVX-512: it stores the result with 32-byte-aligned writes into a
    // 16-byte-aligned stack slot.
    outColor = inColor * textureLod(fontAtlas, inUv, 0.0);
}
