#version 460
// Screen-space ambient occlusion at half resolution: how much of the hemisphere above each surface
// point is blocked by nearby geometry, in view space, over the 64-sample kernel rotated by the tiled
// 4 x 4 noise. Each pixel stands for a 2 x 2 block of the G-buffer and takes 8 samples, every eighth
// of the kernel starting at its position in a 2 x 2 block; the depth-aware 4 x 4 blur that follows
// averages 16 pixels, so 128 taps over 32 kernel directions and 16 rotations shape each result. Occluders come from the depth buffer alone (one fetch per
// sample), which is what makes the pass affordable on a software rasteriser.

layout(location = 0) in vec2 inUv;

layout(set = 0, binding = 0) uniform sampler2D gNormal;
layout(set = 0, binding = 3) uniform sampler2D gDepth;

layout(set = 1, binding = 0) uniform SsaoKernel {
    vec4 samples[64];
} kernel;
layout(set = 1, binding = 1) uniform sampler2D noiseTexture;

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

// Occlusion (1 open, 0 fully blocked), and the surface's view distance for the blur's edge test.
layout(location = 0) out vec2 outOcclusion;

const int kKernelSize = 64;
const int kSampleCount = 8;
const float kRadius = 0.6;
const float kBias = 0.03;

// View-space z (negative in front of the eye) of a stored depth, from the projection's depth terms.
float viewZ(float depth) {
    return -camera.projection[3][2] / (depth + camera.projection[2][2]);
}

void main() {
    ivec2 fullSize = textureSize(gDepth, 0);
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    ivec2 texel = min(pixel * 2, fullSize - 1);
    float depth = texelFetch(gDepth, texel, 0).r;
    if (depth >= 1.0) {
        outOcclusion = vec2(1.0, camera.farPlane); // nothing drawn: open space
        return;
    }
    vec2 uv = (vec2(texel) + 0.5) / vec2(fullSize);
    vec4 unprojected = camera.inverseProjection * vec4(uv * 2.0 - 1.0, depth, 1.0);
    vec3 position = unprojected.xyz / unprojected.w;
    vec3 normal = normalize(mat3(camera.view) * (texelFetch(gNormal, texel, 0).xyz * 2.0 - 1.0));

    vec2 noiseScale = vec2(fullSize) / 8.0;
    vec3 random = vec3(texture(noiseTexture, inUv * noiseScale).xy, 0.0);
    vec3 tangent = random - normal * dot(random, normal);
    if (dot(tangent, tangent) < 1e-6) {
        tangent = abs(normal.x) < 0.9 ? cross(normal, vec3(1, 0, 0)) : cross(normal, vec3(0, 1, 0));
    }
    tangent = normalize(tangent);
    mat3 tbn = mat3(tangent, cross(normal, tangent), normal);

    float occlusion = 0.0;
    int phase = (pixel.x & 1) + 2 * (pixel.y & 1);
    for (int j = 0; j < kSampleCount; ++j) {
        int i = j * (kKernelSize / kSampleCount) + phase;
        vec3 samplePosition = position + tbn * kernel.samples[i].xyz * kRadius;
        vec4 clip = camera.projection * vec4(samplePosition, 1.0);
        vec2 sampleUv = clip.xy / clip.w * 0.5 + 0.5;
        if (clip.w <= 0.0 || any(lessThan(sampleUv, vec2(0.0))) || any(greaterThanEqual(sampleUv, vec2(1.0)))) {
            continue;
        }
        float sampleDepth = texelFetch(gDepth, ivec2(sampleUv * vec2(fullSize)), 0).r;
        if (sampleDepth >= 1.0) {
            continue; // nothing drawn there: open space
        }
        float sceneDepth = viewZ(sampleDepth);
        // Ignore occluders far outside the radius (a foreground object in front of a far wall).
        float rangeCheck = smoothstep(0.0, 1.0, kRadius / max(abs(position.z - sceneDepth), 1e-4));
        occlusion += (sceneDepth >= samplePosition.z + kBias ? 1.0 : 0.0) * rangeCheck;
    }
    outOcclusion = vec2(1.0 - occlusion / float(kSampleCount), -position.z);
}
