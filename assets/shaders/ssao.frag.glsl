#version 460
// Screen-space ambient occlusion at reduced resolution: how much of the hemisphere above each surface
// point is blocked by nearby geometry, in view space, over the 64-sample kernel rotated by the tiled
// 4 x 4 noise. Each pixel stands for a block of the G-buffer (2 x 2 up to 540 lines, 3 x 3 at 720:
// the renderer's occlusionDivisor) and takes 6 samples spread evenly over the kernel, offset by its
// position in a 2 x 2 block; the depth-aware 4 x 4 blur that follows averages 16 pixels, so 96 taps
// over 24 kernel directions and 16 rotations shape each result. Each sample costs about a ninth of
// the pass on the software rasteriser; after the blur, 8 samples change a pixel in a thousand by
// more than 2 %. Occluders come from the reduced-resolution view distances alone (one fetch per
// sample), which is what makes the pass affordable on a software rasteriser.

// The G-buffer (layout in gbuffer.frag).
layout(set = 0, binding = 0) uniform sampler2D gSurface;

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
// The view distance of each texel's surface, at this pass's resolution (see ssaoDepth.frag).
layout(set = 3, binding = 0) uniform sampler2D viewDistances;

// The G-buffer texels each side of this pass's texel spans.
layout(push_constant) uniform OcclusionScale {
    int divisor;
} texelSpan;

// Occlusion (1 open, 0 fully blocked), and the surface's view distance for the blur's edge test.
layout(location = 0) out vec2 outOcclusion;

const int kKernelSize = 64;
const int kSampleCount = 6;
const float kRadius = 0.6;
const float kBias = 0.03;

// The normal from its eight-bit octahedral form (zero stored as 127).
vec3 surfaceNormal(vec2 stored) {
    vec2 e = (stored * 255.0 - 127.0) / 127.0;
    vec3 n = vec3(e, 1.0 - abs(e.x) - abs(e.y));
    float fold = max(-n.z, 0.0);
    n.xy += vec2(n.x >= 0.0 ? -fold : fold, n.y >= 0.0 ? -fold : fold);
    return normalize(n);
}

void main() {
    ivec2 size = textureSize(viewDistances, 0);
    ivec2 fullSize = textureSize(gSurface, 0);
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    float distance = texelFetch(viewDistances, pixel, 0).r;
    if (distance >= camera.farPlane) {
        outOcclusion = vec2(1.0, camera.farPlane); // nothing drawn: open space
        return;
    }
    // A perspective projection maps view (x, y, z) to (p00 x + p20 z, p11 y + p21 z) / -z: undone for
    // the surface, applied for every sample, cheaper than the full matrices.
    vec2 scale = vec2(camera.projection[0][0], camera.projection[1][1]);
    vec2 shift = vec2(camera.projection[2][0], camera.projection[2][1]);
    // The texel whose distance ssaoDepth.frag stored.
    ivec2 texel = min(pixel * texelSpan.divisor + (texelSpan.divisor - 1) / 2, fullSize - 1);
    vec2 ndc = (vec2(texel) + 0.5) / vec2(fullSize) * 2.0 - 1.0;
    vec3 position = vec3((ndc + shift) * distance / scale, -distance);
    vec3 normal = normalize(mat3(camera.view) * surfaceNormal(texelFetch(gSurface, texel, 0).xy));

    // One noise texel per pixel of this pass, tiled: a plain fetch, no filtering or level to work out.
    vec3 random = vec3(texelFetch(noiseTexture, pixel & 3, 0).xy, 0.0);
    vec3 tangent = random - normal * dot(random, normal);
    if (dot(tangent, tangent) < 1e-6) {
        tangent = abs(normal.x) < 0.9 ? cross(normal, vec3(1, 0, 0)) : cross(normal, vec3(0, 1, 0));
    }
    tangent = normalize(tangent);
    mat3 tbn = mat3(tangent, cross(normal, tangent), normal);

    float occlusion = 0.0;
    int phase = (pixel.x & 1) + 2 * (pixel.y & 1);
    for (int j = 0; j < kSampleCount; ++j) {
        int i = j * kKernelSize / kSampleCount + phase;
        vec3 samplePosition = position + tbn * kernel.samples[i].xyz * kRadius;
        float sampleDistance = -samplePosition.z;
        vec2 sampleUv = (scale * samplePosition.xy / sampleDistance - shift) * 0.5 + 0.5;
        if (sampleDistance <= 0.0 || any(lessThan(sampleUv, vec2(0.0))) ||
            any(greaterThanEqual(sampleUv, vec2(1.0)))) {
            continue;
        }
        // Open space (nothing drawn) reads as the far plane and occludes nothing.
        float sceneDepth = -texelFetch(viewDistances, ivec2(sampleUv * vec2(size)), 0).r;
        // Ignore occluders far outside the radius (a foreground object in front of a far wall).
        float rangeCheck = smoothstep(0.0, 1.0, kRadius / max(abs(position.z - sceneDepth), 1e-4));
        occlusion += (sceneDepth >= samplePosition.z + kBias ? 1.0 : 0.0) * rangeCheck;
    }
    outOcclusion = vec2(1.0 - occlusion / float(kSampleCount), distance);
}
