// A torch flame on an upright quad: a teardrop of hot light, white-yellow at its root and its
// tint at the tongue, licking upward; phase keeps neighbouring torches out of step.
uniform vec4 tint = vec4(1.0, 0.5, 0.15, 1.0);
uniform float phase = 0.0;

void fragment(inout Surface s) {
    vec2 p = s.uv * 2.0 - 1.0;           // -1..1, y up
    float y = p.y * 0.5 + 0.5;           // 0 at the root .. 1 at the tip
    float sway = sin(TIME * 7.0 + phase + y * 4.0) * 0.12 * y;
    float width = mix(0.55, 0.04, pow(y, 0.8)) * (0.9 + 0.1 * sin(TIME * 13.0 + phase));
    float d = abs(p.x - sway) / max(width, 0.02);
    float body = (1.0 - smoothstep(0.55, 1.0, d)) * (1.0 - smoothstep(0.75, 1.0, y)) * smoothstep(0.0, 0.12, y);
    float core = (1.0 - smoothstep(0.0, 0.5, d)) * (1.0 - smoothstep(0.2, 0.6, y));
    vec3 color = mix(tint.rgb, vec3(1.0, 0.92, 0.7), core);
    s.albedo = vec3(0.0);
    s.emission = color * (1.6 + 1.4 * core);
    s.alpha = body * tint.a;
    s.unshaded = true;
}
