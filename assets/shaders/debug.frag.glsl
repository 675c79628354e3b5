#version 460

layout(location = 0) in vec3 inNormal;
layout(location = 1) in vec2 inUv;

layout(push_constant) uniform DebugPushConstants {
    mat4 model;
    vec4 color;
    int mode;
    uint objectIndex;
} debug;

layout(location = 0) out vec4 outColor;

// True when the colour target encodes sRGB itself. The debug colours are meant as stored values, so
// they are decoded first there, and read back the same on either kind of swapchain.
layout(constant_id = 0) const bool kSrgbTarget = false;

// The exact inverse of the encoding the target applies, so the stored bytes are the debug values.
vec3 srgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

vec3 debugColor() {
    if (debug.mode == 0) {
        return debug.color.rgb;
    } else if (debug.mode == 1) {
        // World normal mapped from [-1, 1] to [0, 1].
        return normalize(inNormal) * 0.5 + 0.5;
    } else if (debug.mode == 2) {
        return vec3(fract(inUv), 0.0);
    }
    return vec3(1.0, 0.0, 1.0);
}

void main() {
    vec3 color = debugColor();
    outColor = vec4(kSrgbTarget ? srgbToLinear(color) : color, 1.0);
}
