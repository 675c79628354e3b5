#version 460
// The screen-edge tint of the HUD (red when the player is hit or near death, another colour while
// healing): strongest at the edge, gone a third of the way in, so the middle of the view stays clear.
// A hit's red leans to the side the blow came from.

layout(location = 0) in vec2 inUv;

layout(push_constant) uniform VignettePushConstants {
    vec4 tint;    // rgb: colour as displayed, a: strength
    float aspect; // width / height, so the band is as wide at the sides as at the top
    float side;   // -1 to 1: how far the band leans to the left (below 0) or the right edge
} vignette;

layout(location = 0) out vec4 outColor;

// True when the colour target encodes sRGB itself: the tint is given as displayed, so it is decoded
// first there and looks the same on either kind of swapchain.
layout(constant_id = 0) const bool kSrgbTarget = false;

vec3 srgbToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(0.04045, c));
}

void main() {
    // Distance to the nearest edge in units of the screen's height.
    vec2 toEdge = min(inUv, 1.0 - inUv) * vec2(vignette.aspect, 1.0);
    float edge = 1.0 - smoothstep(0.0, 0.32, min(toEdge.x, toEdge.y));
    // Leaning towards a side weakens the other one: the middle of the top and bottom stay as they are.
    float lean = 1.0 + vignette.side * (2.0 * inUv.x - 1.0);
    float alpha = min(vignette.tint.a * edge * edge * lean, 1.0);
    vec3 color = kSrgbTarget ? srgbToLinear(vignette.tint.rgb) : vignette.tint.rgb;
    outColor = vec4(color, alpha);
}
