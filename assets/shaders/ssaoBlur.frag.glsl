#version 460
// 4 x 4 box blur: exactly one tile of the rotation noise, which removes its pattern.

layout(location = 0) in vec2 inUv;

layout(set = 0, binding = 0) uniform sampler2D ssaoTexture;

layout(location = 0) out vec4 outOcclusion;

void main() {
    vec2 texel = 1.0 / vec2(textureSize(ssaoTexture, 0));
    float sum = 0.0;
    for (int x = -2; x < 2; ++x) {
        for (int y = -2; y < 2; ++y) {
            sum += texture(ssaoTexture, inUv + (vec2(x, y) + 0.5) * texel).r;
        }
    }
    float occlusion = sum / 16.0;
    outOcclusion = vec4(occlusion, occlusion, occlusion, 1.0);
}
