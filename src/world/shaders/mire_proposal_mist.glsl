// Low mist over water: a drifting, uneven veil that fades out towards its edges so its quad
// never shows a border.
uniform vec4 mist_tint = vec4(0.62, 0.78, 0.72, 1.0);
uniform float opacity = 0.2;

void fragment(inout Surface s) {
    vec2 p = s.world_position.xz * 0.12 + vec2(TIME * 0.03, TIME * 0.018);
    float veil = 0.55 + 0.25 * sin(p.x * 3.1 + sin(p.y * 2.3)) + 0.2 * sin(p.y * 4.7 - p.x * 1.3);
    vec2 e = min(s.uv, 1.0 - s.uv);
    float edge = smoothstep(0.0, 0.35, e.x) * smoothstep(0.0, 0.35, e.y);
    // Lit by the air around it, so the mist dims with the evening instead of glowing at night.
    vec3 light = u_ambient * 1.6 + (u_sun_enabled ? u_sun_color * 0.25 : vec3(0.0));
    s.albedo = mist_tint.rgb * clamp(light, 0.0, 1.2);
    s.alpha = clamp(opacity * (0.7 + 0.9 * veil) * edge, 0.0, 1.0);
    s.unshaded = true;
}
