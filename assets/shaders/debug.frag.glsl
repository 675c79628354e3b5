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

void main() {
    if (debug.mode == 0) {
        outColor = vec4(debug.color.rgb, 1.0);
    } else if (debug.mode == 1) {
        // World normal mapped from [-1, 1] to [0, 1].
        outColor = vec4(normalize(inNormal) * 0.5 + 0.5, 1.0);
    } else if (debug.mode == 2) {
        outColor = vec4(fract(inUv), 0.0, 1.0);
    } else {
        outColor = vec4(1.0, 0.0, 1.0, 1.0);
    }
}
