#version 460
// 4 x 4 blur of the reduced-resolution occlusion, exactly one tile of the rotation noise, which removes
// its pattern. It runs as two passes of four taps, across and then down, which read half the texels
// of one 16-tap pass. Taps whose surface lies at another depth than the centre's (the far side of an
// object's silhouette) are left out, so occlusion does not bleed across edges. Both inputs carry each
// texel's view distance beside its occlusion: the occlusion pass stored it, and the first pass keeps
// its centre's.

// False: the pass across, writing (occlusion, distance). True: the pass down, writing the occlusion.
layout(constant_id = 0) const bool kDown = false;

layout(location = 0) in vec2 inUv;

layout(set = 0, binding = 0) uniform sampler2D ssaoTexture;

layout(location = 0) out vec2 outOcclusion;

void main() {
    ivec2 size = textureSize(ssaoTexture, 0);
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    ivec2 step = kDown ? ivec2(0, 1) : ivec2(1, 0);
    // The four taps, the centre among them (the third), each read once.
    vec2 taps[4];
    for (int i = 0; i < 4; ++i) {
        taps[i] = texelFetch(ssaoTexture, clamp(pixel + step * (i - 2), ivec2(0), size - 1), 0).rg;
    }
    vec2 centre = taps[2];
    // Depths within a tenth of the centre's distance count as the same surface.
    float tolerance = 0.1 * centre.g + 0.05;
    float sum = 0.0;
    float weight = 0.0;
    for (int i = 0; i < 4; ++i) {
        float w = abs(taps[i].g - centre.g) <= tolerance ? 1.0 : 0.0;
        sum += taps[i].r * w;
        weight += w;
    }
    // The centre always counts, so the weight is never zero.
    outOcclusion = vec2(sum / weight, centre.g);
}
