// The last pass of a view: exposure and tone mapping of the HDR image, the glow blended over
// it, colour adjustments, and the sRGB output. Alpha passes through premultiplied, so a view
// with a transparent background composes over what lies behind it.
in vec2 v_uv;
out vec4 o_color;

uniform sampler2D u_scene;
uniform sampler2D u_glow0;
uniform sampler2D u_glow1;
uniform sampler2D u_glow2;
uniform sampler2D u_glow3;
uniform bool u_glow_enabled;
uniform float u_glow_intensity;
uniform int u_glow_blend;  // 0 soft light, 1 additive, 2 screen
uniform float u_exposure;
uniform float u_white;
uniform float u_brightness;
uniform float u_contrast;
uniform float u_saturation;

vec3 filmic_curve(vec3 x) {
    const float A = 0.22, B = 0.30, C = 0.10, D = 0.20, E = 0.01, F = 0.30;
    return ((x * (A * x + C * B) + D * E) / (x * (A * x + B) + D * F)) - E / F;
}

// TONEMAP (0 linear, 1 filmic, 2 ACES) picks the curve at compile time: a software rasteriser
// would run every curve for every pixel behind a uniform switch.
#ifndef TONEMAP
#define TONEMAP 1
#endif
vec3 tonemap(vec3 c) {
    c = max(c, vec3(0.0));
#if TONEMAP == 1
    return clamp(filmic_curve(c) / filmic_curve(vec3(u_white)), 0.0, 1.0);
#elif TONEMAP == 2
    c *= 0.6;
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
#else
    return clamp(c, 0.0, 1.0);
#endif
}

vec3 to_srgb(vec3 c) {
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}

vec3 soft_light(vec3 base, vec3 glow) {
    glow = glow * 0.5 + 0.5;
    vec3 dark = base - (1.0 - 2.0 * glow) * base * (1.0 - base);
    vec3 low = base + (2.0 * glow - 1.0) * (4.0 * base * (4.0 * base + 1.0) * (base - 1.0) + 7.0 * base);
    vec3 high = base + (2.0 * glow - 1.0) * (sqrt(base) - base);
    vec3 bright = mix(high, low, step(base, vec3(0.25)));
    return mix(bright, dark, step(glow, vec3(0.5)));
}

void main() {
    vec4 scene = texture(u_scene, v_uv);
#ifdef OPAQUE
    // Over an opaque background every pixel's alpha is exactly 1: nothing to divide out.
    float alpha = 1.0;
    vec3 straight = scene.rgb;
#else
    float alpha = clamp(scene.a, 0.0, 1.0);
    // Tone mapping works on straight colour; the target holds it premultiplied.
    vec3 straight = alpha > 0.0 ? scene.rgb / alpha : vec3(0.0);
#endif
    vec3 color = to_srgb(tonemap(straight * u_exposure));
#ifdef GLOW
    // Its own variant: a software rasteriser would sample the four levels even with glow off.
    if (u_glow_enabled) {
        vec3 g = texture(u_glow0, v_uv).rgb + texture(u_glow1, v_uv).rgb * 1.2 +
                 texture(u_glow2, v_uv).rgb * 1.4 + texture(u_glow3, v_uv).rgb * 1.6;
        g = to_srgb(tonemap(g * (u_glow_intensity * 0.35)));
        if (u_glow_blend == 1) color = color + g;
        else if (u_glow_blend == 2) color = 1.0 - (1.0 - color) * (1.0 - g);
        else color = soft_light(color, g);
        // Glow spreads over a transparent background too.
        alpha = max(alpha, clamp(max(g.r, max(g.g, g.b)), 0.0, 1.0));
    }
#endif
#ifdef ADJUST
    color *= u_brightness;
    color = mix(vec3(0.5), color, u_contrast);
    float luma = dot(color, vec3(0.2126, 0.7152, 0.0722));
    color = mix(vec3(luma), color, u_saturation);
#endif
    o_color = vec4(clamp(color, 0.0, 1.0) * alpha, alpha);
}
