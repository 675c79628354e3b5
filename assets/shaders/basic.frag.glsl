#version 460

layout(location = 0) in vec3 inWorldPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;

layout(set = 0, binding = 2) uniform PointLight {
    vec4 color;
    vec4 position;
    float constant;
    float linear;
    float quadratic;
    float padding;
} light;
layout(set = 1, binding = 0) uniform sampler2D testTexture;

layout(push_constant) uniform ObjectPushConstants {
    mat4 model;
    vec4 color;
    vec4 parameters;
    int reserved;
    uint shaderFlag;
} object;

layout(location = 0) out vec4 outColor;

// True when the colour target encodes sRGB itself: then the colour stays linear here.
layout(constant_id = 0) const bool kSrgbTarget = false;

void main() {
    vec3 toLight = light.position.xyz - inWorldPosition;
    float d = length(toLight);
    float attenuation = 1.0 / (light.constant + light.linear * d + light.quadratic * d * d);
    float lambert = max(dot(normalize(inNormal), toLight / max(d, 1e-4)), 0.0);
    vec3 albedo = texture(testTexture, inUv).rgb * object.color.rgb;
    vec3 color = albedo * (0.1 + lambert * attenuation * light.color.rgb);
    color = clamp(color, 0.0, 1.0);
    outColor = vec4(kSrgbTarget ? color : pow(color, vec3(1.0 / 2.2)), 1.0);
}
