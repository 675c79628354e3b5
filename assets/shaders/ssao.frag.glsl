#version 460
// Screen-space ambient occlusion: how much of the hemisphere above each surface point is blocked
// by nearby geometry, in view space, over the 64-sample kernel rotated by the tiled 4 x 4 noise.
// Each pixel takes a quarter of the kernel (interleaved by its position in a 2 x 2 block); the 4 x 4 blur
// that follows averages the quarters back into the whole kernel at a quarter of the cost, which is
// what makes the pass affordable on a software rasteriser.

layout(location = 0) in vec2 inUv;

layout(set = 0, binding = 0) uniform sampler2D gNormal;
layout(set = 0, binding = 3) uniform sampler2D gPosition;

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

layout(location = 0) out vec4 outOcclusion;

const int kKernelSize = 64;
const int kSampleCount = 16;
const float kRadius = 0.6;
const float kBias = 0.03;

void main() {
    vec4 normalSample = texture(gNormal, inUv);
    if (normalSample.w < 0.5) {
        outOcclusion = vec4(1.0);
        return;
    }
    vec3 position = (camera.view * vec4(texture(gPosition, inUv).xyz, 1.0)).xyz;
    vec3 normal = normalize(mat3(camera.view) * normalSample.xyz);

    vec2 noiseScale = vec2(textureSize(gNormal, 0)) / 4.0;
    vec3 random = vec3(texture(noiseTexture, inUv * noiseScale).xy, 0.0);
    vec3 tangent = random - normal * dot(random, normal);
    if (dot(tangent, tangent) < 1e-6) {
        tangent = abs(normal.x) < 0.9 ? cross(normal, vec3(1, 0, 0)) : cross(normal, vec3(0, 1, 0));
    }
    tangent = normalize(tangent);
    mat3 tbn = mat3(tangent, cross(normal, tangent), normal);

    float occlusion = 0.0;
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    int phase = (pixel.x & 1) + 2 * (pixel.y & 1);
    for (int j = 0; j < kSampleCount; ++j) {
        int i = j * (kKernelSize / kSampleCount) + phase;
        vec3 samplePosition = position + tbn * kernel.samples[i].xyz * kRadius;
        vec4 clip = camera.projection * vec4(samplePosition, 1.0);
        vec2 uv = clip.xy / clip.w * 0.5 + 0.5;
        if (clip.w <= 0.0 || any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) {
            continue;
        }
        vec4 stored = texture(gPosition, uv);
        if (texture(gNormal, uv).w < 0.5) {
            continue; // nothing drawn there: open space
        }
        float sceneDepth = (camera.view * vec4(stored.xyz, 1.0)).z;
        // Ignore occluders far outside the radius (a foreground object in front of a far wall).
        float rangeCheck = smoothstep(0.0, 1.0, kRadius / max(abs(position.z - sceneDepth), 1e-4));
        occlusion += (sceneDepth >= samplePosition.z + kBias ? 1.0 : 0.0) * rangeCheck;
    }
    float visibility = 1.0 - occlusion / float(kSampleCount);
    outOcclusion = vec4(visibility, visibility, visibility, 1.0);
}
