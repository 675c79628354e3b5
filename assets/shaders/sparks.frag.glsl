#version 460
// A spark's light, added to the lit picture. The scene's depth hides the sparks behind walls and the
// struck body: the G-buffer's depth is sampled where the fragment lies, at any render scale.

layout(location = 0) in vec2 inCorner;
layout(location = 1) in float inGlow;

layout(set = 0, binding = 2) uniform sampler2D gDepth;

layout(push_constant) uniform SparkPushConstants {
    vec2 targetSize; // pixels of the image the sparks are drawn into
} target;

layout(location = 0) out vec4 outColor;

void main() {
    // The depth texel under the fragment is fetched, not sampled: on AVX-512 processors the software
    // device (llvmpipe, LLVM 19) compiles texture() of this shader into a call whose result is stored
    // with 32-byte-aligned writes into a 16-byte-aligned stack slot, and the game dies there.
    // texelFetch takes another path. Reading the G-buffer's own texel keeps the picture at any render scale.
    vec2 depthSize = vec2(textureSize(gDepth, 0));
    ivec2 texel = ivec2(gl_FragCoord.xy / target.targetSize * depthSize);
    float scene = texelFetch(gDepth, min(texel, ivec2(depthSize) - 1), 0).r;
    if (gl_FragCoord.z > scene) {
        discard;
    }
    float core = 1.0 - smoothstep(0.2, 1.0, length(inCorner));
    // White-hot when struck, cooling to orange as it dies.
    vec3 heat = mix(vec3(1.0, 0.35, 0.06), vec3(1.0, 0.9, 0.6), inGlow);
    outColor = vec4(heat * (2.0 * inGlow * core), 0.0);
}
