#version 460
// Debug view: unlit objects coloured by index, normal or texture coordinate.

layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 inTangent;

layout(set = 0, binding = 0) uniform CameraUniform {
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

layout(push_constant) uniform DebugPushConstants {
    mat4 model;
    vec4 color;
    int mode;
    uint objectIndex;
} debug;

layout(location = 0) out vec3 outNormal;
layout(location = 1) out vec2 outUv;

void main() {
    outNormal = normalize(transpose(inverse(mat3(debug.model))) * inNormal);
    outUv = inUv;
    gl_Position = camera.projection * camera.view * debug.model * vec4(inPosition, 1.0);
}
