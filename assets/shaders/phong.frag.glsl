#version 460
// Deferred lighting: Blinn-Phong from the torch's point light with distance attenuation and the
// cube shadow, the directional light where a room has one, and a dim ambient term darkened by
// the blurred ambient occlusion. Output goes straight to the swapchain: gamma-encoded here for a UNORM
// swapchain, left linear for an sRGB one, which encodes it itself.

layout(location = 0) in vec2 inUv;

// True when the colour target encodes sRGB itself.
layout(constant_id = 0) const bool kSrgbTarget = false;

// The G-buffer (layout in gbuffer.frag).
layout(set = 0, binding = 0) uniform sampler2D gSurface;
layout(set = 0, binding = 1) uniform sampler2D gAlbedo;
layout(set = 0, binding = 2) uniform sampler2D gDepth;

layout(set = 1, binding = 0) uniform CameraUniform {
    mat4 view;
    mat4 projection;
    mat4 inverseView;
    mat4 inverseProjection;
    vec4 eyePosition;
    float nearPlane;
    float farPlane;
    uint cameraKind; // 0 first person, 1 free-fly
    uint viewToggle; // 1: lighting-only view (untextured surfaces)
} camera;
layout(set = 1, binding = 1) uniform DirectionalLight {
    vec4 color;
    vec4 direction;
} sun;
layout(set = 1, binding = 2) uniform PointLight {
    vec4 color;
    vec4 position;
    float constant;
    float linear;
    float quadratic;
    float padding;
} torch;

layout(set = 2, binding = 0) uniform sampler2DArrayShadow shadowMap;
layout(set = 3, binding = 0) uniform sampler2D occlusionTexture;

layout(location = 0) out vec4 outColor;

// Must match the near and far planes of the shadow pass projection.
const float kShadowNear = 0.1;
const float kShadowFar = 25.0;
const vec3 kAmbient = vec3(0.16, 0.15, 0.19);
const vec3 kFogColor = vec3(0.012, 0.010, 0.016);
const float kLightIntensity = 1.8;

// Fraction of the torch light reaching the point (1 lit, 0 in shadow). The six faces of the shadow
// cube store the perspective depth each sees; the comparison sampler filters the four nearest texels
// of one face against the reference (percentage-closer filtering in hardware).
//
// The faces are bound as a plain array of six layers and this function picks the face itself, with
// the cube-map rules: on the software rasteriser a cube lookup (which also filters across face
// edges) measured about a tenth of the lighting pass slower than this choice and an array lookup.
// Clamped at a face's edge instead, a shadow there can shift by a fraction of a texel.
float torchVisibility(vec3 position, vec3 normal, vec3 toLight) {
    // Push the lookup point off the surface along its normal (more at grazing angles) so a surface
    // never shadows itself (acne) while contact shadows stay attached.
    float grazing = 1.0 - max(dot(normal, toLight), 0.0);
    vec3 lookup = position + normal * (0.02 + 0.05 * grazing) - torch.position.xyz;
    if (length(lookup) >= kShadowFar) {
        return 1.0;
    }
    // The face that holds the point looks along the lookup's major axis: that is the view depth.
    vec3 magnitude = abs(lookup);
    float viewDepth = max(max(magnitude.x, magnitude.y), magnitude.z);
    float bias = 0.03;
    float biased = max(viewDepth - bias, kShadowNear);
    // The depth the 90-degree face projection (near 0.1, far 25, depth 0..1) gives that view depth.
    float reference = kShadowFar / (kShadowFar - kShadowNear) * (1.0 - kShadowNear / biased);
    // The face and its texture coordinates, as a cube lookup chooses them (faces +x, -x, +y, -y, +z, -z
    // in layers 0 to 5, each drawn by the shadow pass through makeCubeFaceViews).
    vec3 positive = step(0.0, lookup);
    bool alongX = magnitude.x >= magnitude.y && magnitude.x >= magnitude.z;
    bool alongY = !alongX && magnitude.y >= magnitude.z;
    float layer = alongX ? 1.0 - positive.x : (alongY ? 3.0 - positive.y : 5.0 - positive.z);
    vec2 faceCoords = alongX ? vec2(positive.x > 0.0 ? -lookup.z : lookup.z, -lookup.y)
                             : (alongY ? vec2(lookup.x, positive.y > 0.0 ? lookup.z : -lookup.z)
                                       : vec2(positive.z > 0.0 ? lookup.x : -lookup.x, -lookup.y));
    vec2 uv = faceCoords / viewDepth * 0.5 + 0.5;
    return texture(shadowMap, vec4(uv, layer, reference));
}

// The world position of this pixel's surface, rebuilt from its depth through the inverse camera.
vec3 worldPosition(float depth) {
    vec4 view = camera.inverseProjection * vec4(inUv * 2.0 - 1.0, depth, 1.0);
    return (camera.inverseView * vec4(view.xyz / view.w, 1.0)).xyz;
}

// The normal from its eight-bit octahedral form (zero stored as 127).
vec3 surfaceNormal(vec2 stored) {
    vec2 e = (stored * 255.0 - 127.0) / 127.0;
    vec3 n = vec3(e, 1.0 - abs(e.x) - abs(e.y));
    float fold = max(-n.z, 0.0);
    n.xy += vec2(n.x >= 0.0 ? -fold : fold, n.y >= 0.0 ? -fold : fold);
    return normalize(n);
}

// color^(1/2.2) on [0, 1], to within an eighth of an 8-bit step (fitted to the curve's largest
// error): the software rasteriser builds pow from a logarithm and an exponential per channel, a
// tenth of this pass at 1280 x 720, while a square root is one instruction.
vec3 gammaEncode(vec3 color) {
    vec3 root2 = sqrt(color);
    vec3 root4 = sqrt(root2);
    vec3 root8 = sqrt(root4);
    return 0.91553850 * root2 + 0.15870693 * root4 - 0.03176069 * root8 - 0.04298564 * color;
}

vec3 encodeForTarget(vec3 color) {
    return kSrgbTarget ? color : gammaEncode(color);
}

void main() {
    // The targets match the screen texel for texel: plain fetches, no filtering.
    ivec2 pixel = ivec2(gl_FragCoord.xy);
    float depth = texelFetch(gDepth, pixel, 0).r;
    if (depth >= 1.0) {
        outColor = vec4(encodeForTarget(kFogColor), 1.0); // nothing drawn
        return;
    }
    vec4 surface = texelFetch(gSurface, pixel, 0);
    vec4 albedoDiffuse = texelFetch(gAlbedo, pixel, 0);
    vec3 normal = surfaceNormal(surface.xy);
    // ambient, diffuse, specular, shininess
    float packed = round(surface.w * 255.0);
    float ambientStep = floor(packed / 16.0);
    vec4 material = vec4(ambientStep / 8.0, albedoDiffuse.a * 2.0, surface.z * 2.0,
                         exp2((packed - ambientStep * 16.0 + 1.0) * 0.5));
    vec3 albedo = camera.viewToggle == 1u ? vec3(0.6) : albedoDiffuse.rgb;
    vec3 position = worldPosition(depth);
    float occlusion = texture(occlusionTexture, inUv).r;
    vec3 toEye = normalize(camera.eyePosition.xyz - position);

    // Free flight leaves the torch behind: lift the ambient so the level stays readable.
    vec3 ambient = kAmbient * (camera.cameraKind == 1u ? 3.0 : 1.0);
    vec3 color = ambient * material.x * albedo * occlusion;

    vec3 lightVector = torch.position.xyz - position;
    float lightDistance = length(lightVector);
    vec3 toLight = lightVector / max(lightDistance, 1e-4);
    float attenuation = 1.0 / (torch.constant + torch.linear * lightDistance +
                               torch.quadratic * lightDistance * lightDistance);
    float lambert = max(dot(normal, toLight), 0.0);
    if (lambert > 0.0) {
        float visibility = torchVisibility(position, normal, toLight);
        vec3 halfway = normalize(toLight + toEye);
        float specular = pow(max(dot(normal, halfway), 0.0), max(material.w, 1.0)) * material.z;
        vec3 radiance = torch.color.rgb * kLightIntensity * attenuation * visibility;
        color += radiance * (material.y * lambert * albedo + specular);
        // A hint of occlusion on direct light keeps corners grounded.
        color *= mix(1.0, occlusion, 0.35);
    }

    if (dot(sun.color.rgb, sun.color.rgb) > 0.0) {
        vec3 toSun = normalize(-sun.direction.xyz);
        float sunLambert = max(dot(normal, toSun), 0.0);
        vec3 halfway = normalize(toSun + toEye);
        float specular = pow(max(dot(normal, halfway), 0.0), max(material.w, 1.0)) * material.z;
        color += sun.color.rgb * (material.y * sunLambert * albedo + specular) * mix(0.6, 1.0, occlusion);
    }

    // Darkness swallows what the torch cannot reach.
    float viewDistance = length(camera.eyePosition.xyz - position);
    float fog = 1.0 - exp(-max(viewDistance - 4.0, 0.0) * 0.05);
    color = mix(color, kFogColor, clamp(fog, 0.0, 1.0));

    // Gentle filmic curve, then sRGB-like gamma unless the target applies it.
    color = color / (color + vec3(0.85)) * 1.85;
    outColor = vec4(encodeForTarget(clamp(color, 0.0, 1.0)), 1.0);
}
