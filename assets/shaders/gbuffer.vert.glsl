#version 460
// G-buffer pass: world-space attributes of every visible surface.

layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 inTangent; // xyz tangent, w handedness of the bitangent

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

layout(push_constant) uniform ObjectPushConstants {
    mat4 model;
    vec4 color;
    vec4 parameters; // ambient, diffuse, specular strength, shininess
    float flash;     // 0 to 1: a struck enemy's flash, glowing eyes (see gbuffer.frag)
    uint shaderFlag; // 1: world-mapped surface, 0: own texture coordinates
} object;

layout(location = 0) out vec3 outWorldPosition;
layout(location = 1) out vec3 outNormal;
layout(location = 2) out vec2 outUv;
layout(location = 3) out vec4 outTangent;
layout(location = 4) flat out float outAmbientShininess;

// The ambient strength and shininess share the surface target's last channel (layout in
// gbuffer.frag); phong.frag unpacks them. They are per-object constants, packed here once per vertex
// rather than for every pixel, where packing measured about a twentieth of the G-buffer pass.
float packAmbientShininess(float ambient, float shininess) {
    float ambientStep = clamp(round(ambient * 8.0), 0.0, 15.0);
    float shininessStep = clamp(round(2.0 * log2(max(shininess, 1.0)) - 1.0), 0.0, 15.0);
    return (ambientStep * 16.0 + shininessStep) / 255.0;
}

void main() {
    vec4 world = object.model * vec4(inPosition, 1.0);
    // The inverse transpose keeps normals perpendicular under non-uniform scale. Its multiple by the
    // determinant, the cofactor matrix, takes three cross products instead of an inverse; normals are
    // normalised per pixel, so only the determinant's sign is kept.
    mat3 m = mat3(object.model);
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    mat3 normalMatrix = dot(m[0], cofactor[0]) < 0.0 ? -cofactor : cofactor;
    vec4 viewPosition = camera.view * world;

    outWorldPosition = world.xyz;
    outNormal = normalMatrix * inNormal;
    outUv = inUv;
    outTangent = vec4(mat3(object.model) * inTangent.xyz, inTangent.w);
    // A flashing surface takes the most ambient light there is, so it shows even out of the torch's reach.
    float ambient = mix(object.parameters.x, 2.0, object.flash);
    outAmbientShininess = packAmbientShininess(ambient, object.parameters.w);
    gl_Position = camera.projection * viewPosition;
}
