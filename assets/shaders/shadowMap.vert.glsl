#version 460
// Shadow cube: one face per pass instance, seen from the point light.

layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 inTangent;

layout(push_constant) uniform ShadowPushConstants {
    mat4 lightProjection;
    mat4 faceView;
    mat4 model;
    vec4 lightPosition;
} shadow;

void main() {
    vec4 world = shadow.model * vec4(inPosition, 1.0);
    gl_Position = shadow.lightProjection * shadow.faceView * world;
}
