// Falling water: bright streaks running down the sheet, foam at its lip and foot, thinning to
// mist at the edges.
void fragment(inout Surface s) {
    float streak = fract(s.uv.y * 3.0 - TIME * 1.6 + sin(s.uv.x * 23.0) * 0.3);
    float lines = smoothstep(0.0, 0.25, streak) * (1.0 - smoothstep(0.4, 1.0, streak));
    float edge = smoothstep(0.0, 0.18, s.uv.x) * smoothstep(1.0, 0.82, s.uv.x);
    vec3 base = s.color.rgb;
    s.albedo = mix(base, vec3(0.85, 0.95, 1.0), lines * 0.6);
    s.emission = vec3(0.08, 0.12, 0.14) * lines;
    s.alpha = (0.55 + 0.35 * lines) * edge;
    s.roughness = 0.3;
}
