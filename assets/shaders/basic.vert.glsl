#version 460
// Forward-lit textured object straight into the swapchain (kept for tools and tests).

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

layout(push_constant) uniform ObjectPushConstants {
    mat4 model;
    vec4 color;
    vec4 parameters;
    int reserved;
    uint shaderFlag;
} object;

layout(location = 0) out vec3 outWorldPosition;
layout(location = 1) out vec3 outNormal;
layout(location = 2) out vec2 outUv;

void main() {
    vec4 world = object.model * vec4(inPosition, 1.0);
    outWorldPosition = world.xyz;
    outNormal = transpose(inverse(mat3(object.model))) * inNormal;
    outUv = inUv;
    gl_Position = camera.projection * camera.view * world;
}
