#version 460
// 4 x 4 blur of the half-resolution occlusion: exactly one tile of the rotation noise, which removes
// its pattern. Taps whose surface lies at another depth than the centre's (the far side of an
// object's silhouette) are left out, so occlusion does not bleed across edges.

layout(location = 0) in vec2 inUv;

layout(set = 0, binding = 0) uniform sampler2D ssaoTexture;
layout(set = 1, binding = 3) uniform sampler2D gDepth;
layout(set = 2, binding = 0) uniform CameraUniform {
    mat4 view;
    mat4 projection;
    mat4 inverseView;
    mat4 inverseProjection;
    vec4 eyePosition;
    float nearPlane;
    float farPlane;
    uint cameraKind;
    uint viewToggle;
} camera;

layout(location = 0) out float outOcclusion;

float viewDistance(float depth) {
    return camera.projection[3][2] / (depth + camera.projection[2][2]);
}

void main() {
    ivec2 size = textureSize(ssaoTexture, 0);
    ivec2 depthSize = textureSize(gDepth, 0);
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    float centre = viewDistance(texelFetch(gDepth, min(pixel * 2, depthSize - 1), 0).r);
    // Depths within a tenth of the centre's distance count as the same surface.
    float tolerance = 0.1 * abs(centre) + 0.05;
    float sum = 0.0;
    float weight = 0.0;
    for (int x = -2; x < 2; ++x) {
        for (int y = -2; y < 2; ++y) {
            ivec2 tap = clamp(pixel + ivec2(x, y), ivec2(0), size - 1);
            float distance = viewDistance(texelFetch(gDepth, min(tap * 2, depthSize - 1), 0).r);
            float w = abs(distance - centre) <= tolerance ? 1.0 : 0.0;
            sum += texelFetch(ssaoTexture, tap, 0).r * w;
            weight += w;
        }
    }
    outOcclusion = weight > 0.0 ? sum / weight : texelFetch(ssaoTexture, pixel, 0).r;
}
