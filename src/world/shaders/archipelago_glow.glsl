// Glowing stones, runes and crystals (molten 0) pulse softly in their own colour; lava
// (molten 1) is dark crust split by bright moving cracks.
uniform float molten = 0.0;

void fragment(inout Surface s) {
    vec3 c = s.color.rgb;
    if (molten > 0.5) {
        vec2 p = s.world_position.xz * 0.7;
        float crack = abs(sin(p.x * 2.3 + sin(p.y * 1.7 + TIME * 0.4) * 1.5) * sin(p.y * 2.9 - TIME * 0.3));
        float hot = 1.0 - smoothstep(0.0, 0.28, crack);
        s.albedo = c * 0.18;
        s.emission = c * (0.35 + 2.2 * hot);
        s.roughness = 0.8;
    } else {
        float pulse = 0.8 + 0.2 * sin(TIME * 1.7 + s.world_position.x * 0.4 + s.world_position.z * 0.3);
        s.albedo = c * 0.4;
        s.emission = c * 1.4 * pulse;
    }
}
