#version 460
// The sparks of a blow: six vertices per spark, a quad facing the camera and stretched along the
// spark's motion on screen, so a fast spark reads as a streak.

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

// Must match kMaxSparks and SparkData in SparksPass.cpp.
const int kMaxSparks = 64;
layout(set = 2, binding = 0) uniform Sparks {
    vec4 positionGlow[kMaxSparks]; // xyz world position, w glow (1 new, 0 dead)
    vec4 velocity[kMaxSparks];     // xyz units a second
} sparks;

layout(location = 0) out vec2 outCorner;
layout(location = 1) out float outGlow;

const vec2 kCorners[6] = vec2[](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(1.0, 1.0),
                                vec2(-1.0, 1.0), vec2(-1.0, -1.0));
const float kHalfWidth = 0.015; // units: a hot fleck, not a ball
const float kStreakTime = 0.02; // seconds of motion one streak shows

void main() {
    int index = gl_VertexIndex / 6;
    vec2 corner = kCorners[gl_VertexIndex % 6];
    vec4 spark = sparks.positionGlow[index];
    vec3 center = (camera.view * vec4(spark.xyz, 1.0)).xyz;
    vec2 motion = (mat3(camera.view) * sparks.velocity[index].xyz).xy * kStreakTime;
    float travel = length(motion);
    vec2 along = travel > 1e-5 ? motion / travel : vec2(1.0, 0.0);
    vec2 side = vec2(-along.y, along.x);
    vec2 offset = along * corner.x * (kHalfWidth + 0.5 * travel) + side * corner.y * kHalfWidth;
    gl_Position = camera.projection * vec4(center + vec3(offset, 0.0), 1.0);
    outCorner = corner;
    outGlow = spark.w;
}
