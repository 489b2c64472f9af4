// Molten rock of the forge island: a black crust broken by bright, slowly flowing veins.
uniform vec4 accent = vec4(1.0, 0.6, 0.25, 1.0);

void fragment(inout Surface s) {
    vec2 p = s.world_position.xz * 0.55;
    float flow = TIME * 0.25;
    float v = abs(sin(p.x * 2.1 + sin(p.y * 1.6 + flow) * 1.7) * sin(p.y * 2.6 - flow * 0.7));
    float hot = 1.0 - smoothstep(0.0, 0.3, v);
    vec3 glow = mix(vec3(1.0, 0.28, 0.04), vec3(1.0, 0.85, 0.45), hot * hot);
    s.albedo = s.color.rgb * 0.15;
    s.emission = glow * (0.25 + 2.6 * hot) * mix(vec3(1.0), accent.rgb, 0.2);
    s.roughness = 0.85;
}
