#version 460
// 4 x 4 blur of the half-resolution occlusion: exactly one tile of the rotation noise, which removes
// its pattern. Taps whose surface lies at another depth than the centre's (the far side of an
// object's silhouette) are left out, so occlusion does not bleed across edges. The occlusion pass
// stored each texel's view distance beside its occlusion.

layout(location = 0) in vec2 inUv;

layout(set = 0, binding = 0) uniform sampler2D ssaoTexture;

layout(location = 0) out float outOcclusion;

void main() {
    ivec2 size = textureSize(ssaoTexture, 0);
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    vec2 centre = texelFetch(ssaoTexture, pixel, 0).rg;
    // Depths within a tenth of the centre's distance count as the same surface.
    float tolerance = 0.1 * centre.g + 0.05;
    float sum = 0.0;
    float weight = 0.0;
    for (int x = -2; x < 2; ++x) {
        for (int y = -2; y < 2; ++y) {
            vec2 tap = texelFetch(ssaoTexture, clamp(pixel + ivec2(x, y), ivec2(0), size - 1), 0).rg;
            float w = abs(tap.g - centre.g) <= tolerance ? 1.0 : 0.0;
            sum += tap.r * w;
            weight += w;
        }
    }
    // The centre always counts, so the weight is never zero.
    outOcclusion = sum / weight;
}
