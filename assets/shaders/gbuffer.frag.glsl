#version 460
// G-buffer layout (read by ssao.frag and phong.frag):
//   0 (RGBA8):   surface: the world normal in octahedral form (x, y), the specular strength / 2 (z),
//                and w packing the ambient strength (high four bits, in eighths) with the shininess
//                (low four bits, in half octaves from 2^0.5 to 2^8)
//   1 (RGBA8):   albedo (linear) and the diffuse strength / 2
//   2 (D32):     depth; the readers rebuild positions from it (nothing drawn where it is 1)
//
// Two targets rather than one per quantity: the lighting pass is bound by its texture fetches on
// the software rasteriser, and every target costs the G-buffer pass a conversion and a store per
// pixel. Eight-bit octahedral normals err by under a degree (axis normals exactly); the material
// parameters are per-object constants, and the ones the models use (ambient 0.5, shininess 16 to
// 128) fall on the packed steps.

// Shader flag 1 marks world-mapped surfaces: rooms, columns, crates and other props sample their
// procedural stone or wood texture from world-space coordinates (tri-planar), so the pattern runs on
// seamlessly across rooms and modules without authored UVs. Flag 0 surfaces (enemies, gardens,
// pools, the torch and the sword) use their own texture coordinates and normal maps.

// Set only in the pipeline for cut-out materials: a shader that may discard loses early depth
// testing, which costs a software rasteriser dearly wherever surfaces overlap.
layout(constant_id = 0) const bool kCutout = false;

layout(location = 0) in vec3 inWorldPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec2 inUv;
layout(location = 3) in vec4 inTangent;
// The ambient strength and shininess packed into one channel (see gbuffer.vert).
layout(location = 4) flat in float inAmbientShininess;

layout(set = 0, binding = 0) uniform sampler2D diffuseTexture;
layout(set = 0, binding = 1) uniform sampler2D normalTexture;

layout(push_constant) uniform ObjectPushConstants {
    mat4 model;
    vec4 color;
    vec4 parameters;
    float flash;
    uint shaderFlag;
} object;

layout(location = 0) out vec4 outSurface;
layout(location = 1) out vec4 outAlbedo;

// One texture repeat per 2.5 world units: stone blocks of about a hand's width.
const float kWorldTextureScale = 0.4;

vec4 sampleWorldMapped(vec3 position, vec3 normal) {
    vec3 weights = pow(abs(normal), vec3(4.0));
    weights /= max(weights.x + weights.y + weights.z, 1e-5);
    vec3 p = position * kWorldTextureScale;
    // Walls, floors and ceilings face along one axis: one lookup gives what the blend of three would.
    // The software rasteriser skips the untaken side when all pixels of a block agree, so this saves
    // two thirds of the texture work on most of the screen.
    float strongest = max(weights.x, max(weights.y, weights.z));
    if (strongest > 0.98) {
        vec2 uv = weights.x == strongest ? p.zy : (weights.y == strongest ? p.xz : p.xy);
        return texture(diffuseTexture, uv);
    }
    vec4 x = texture(diffuseTexture, p.zy);
    vec4 y = texture(diffuseTexture, p.xz);
    vec4 z = texture(diffuseTexture, p.xy);
    return x * weights.x + y * weights.y + z * weights.z;
}

vec3 mappedNormal(vec3 normal) {
    vec3 texel = texture(normalTexture, inUv).xyz;
    // The built-in flat normal texture is (0, 0, 1) rather than (0.5, 0.5, 1): keep the surface
    // normal for it; real normal maps never have both x and y at zero.
    if (texel.x + texel.y < 0.004 || dot(inTangent.xyz, inTangent.xyz) < 1e-8) {
        return normal;
    }
    vec3 tangent = normalize(inTangent.xyz - normal * dot(normal, inTangent.xyz));
    vec3 bitangent = cross(normal, tangent) * (inTangent.w < 0.0 ? -1.0 : 1.0);
    vec3 tangentSpace = texel * 2.0 - 1.0;
    return normalize(mat3(tangent, bitangent, normal) * tangentSpace);
}

// Octahedral encoding: the normal projected onto the octahedron |x| + |y| + |z| = 1, the lower half
// folded out over the corners, in [-1, 1]^2.
vec2 octahedral(vec3 n) {
    n /= abs(n.x) + abs(n.y) + abs(n.z);
    vec2 signs = vec2(n.x >= 0.0 ? 1.0 : -1.0, n.y >= 0.0 ? 1.0 : -1.0);
    return n.z >= 0.0 ? n.xy : (1.0 - abs(n.yx)) * signs;
}

// [-1, 1] to eight bits with zero exact (127 of 254 steps): axis normals decode exactly.
vec2 toUnorm(vec2 v) {
    return (v * 127.0 + 127.0) / 255.0;
}

void main() {
    vec3 normal = normalize(inNormal);
    if (!gl_FrontFacing) {
        normal = -normal;
    }

    vec4 base;
    if (object.shaderFlag == 1u) {
        base = sampleWorldMapped(inWorldPosition, normal);
    } else {
        base = texture(diffuseTexture, inUv);
        normal = mappedNormal(normal);
    }
    // Cut-out leaves and grates.
    if (kCutout && base.a < 0.5) {
        discard;
    }

    outSurface = vec4(toUnorm(octahedral(normal)), object.parameters.z * 0.5, inAmbientShininess);
    // The flash brightens towards white-hot and takes the full diffuse strength the target can hold:
    // in this dim light a tint alone would hardly show.
    vec3 albedo = base.rgb * object.color.rgb;
    albedo = min(albedo * (1.0 + 2.0 * object.flash) + 0.25 * object.flash, vec3(1.0));
    float diffuse = mix(object.parameters.y, 2.0, object.flash);
    outAlbedo = vec4(albedo, diffuse * 0.5);
}
