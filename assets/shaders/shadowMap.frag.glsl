#version 460
// Stores the distance to the light over the far plane, so the lighting pass compares plain
// distances instead of unprojecting perspective depth per cube face.

layout(location = 0) in vec3 inWorldPosition;

layout(push_constant) uniform ShadowPushConstants {
    mat4 lightProjection;
    mat4 faceView;
    mat4 model;
    vec4 lightPosition;
} shadow;

const float kShadowFar = 25.0;

void main() {
    gl_FragDepth = clamp(length(inWorldPosition - shadow.lightPosition.xyz) / kShadowFar, 0.0, 1.0);
}
