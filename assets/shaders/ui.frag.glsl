#version 460

layout(location = 0) in vec2 inUv;

layout(set = 0, binding = 0) uniform sampler2D spriteSheet;

layout(location = 0) out vec4 outColor;

// True when the colour target encodes sRGB itself. The sheet's texels are display values, so they are
// decoded to linear first there, and the HUD looks the same on either kind of swapchain.
layout(constant_id = 0) const bool kSrgbTarget = false;

// The exact inverse of the encoding the target applies, so the stored bytes match the sheet's.
vec3 srgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

void main() {
    // The sheet has one level and its sampler keeps to it, so an explicit level 0 is the same lookup.
    // Written this way because lavapipe's code for an implicit level (the one that works out the
    // derivatives) returns garbage now and then on processors with AVX-512: a sprite's texel came back
    // as 255 where it was 0 in about half the draws.
    vec4 texel = textureLod(spriteSheet, inUv, 0.0);
    outColor = kSrgbTarget ? vec4(srgbToLinear(texel.rgb), texel.a) : texel;
}
