#version 460
// The occlusion pass's depth: the view distance of every occlusion texel's surface, or the far
// plane where nothing was drawn. A texel spans `divisor` x `divisor` G-buffer texels and takes the
// one at its centre (the top-left one of a 2 x 2 block). Its samples
// land anywhere within their radius, and on the software rasteriser those scattered reads waited on
// memory: this target is a quarter of the depth buffer or less, small enough to stay in the CPU's
// second-level cache, and holds distances, so no sample undoes the projection.

layout(set = 0, binding = 2) uniform sampler2D gDepth;

layout(set = 1, binding = 0) uniform CameraUniform {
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

layout(push_constant) uniform OcclusionScale {
    int divisor;
} texelSpan;

layout(location = 0) out float outDistance;

void main() {
    int divisor = texelSpan.divisor;
    ivec2 texel = min(ivec2(gl_FragCoord.xy) * divisor + (divisor - 1) / 2, textureSize(gDepth, 0) - 1);
    float depth = texelFetch(gDepth, texel, 0).r;
    // The view-space z of a stored depth, from the projection's depth terms, negated.
    outDistance = depth >= 1.0 ? camera.farPlane : camera.projection[3][2] / (depth + camera.projection[2][2]);
}
