// Reeds, ferns and leaves: painted greens with lighter tips, light passing through the blades'
// edges, and darker stems near the ground.
void fragment(inout Surface s) {
    float up = clamp(s.normal.y * 0.5 + 0.5, 0.0, 1.0);
    float speck = fract(sin(dot(floor(s.world_position * 3.1), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    vec3 base = s.color.rgb * mix(0.8, 1.12, speck);
    base = mix(base * 0.7, base * vec3(1.05, 1.12, 0.88), up);
    float rim = pow(1.0 - max(dot(s.normal, s.view), 0.0), 2.0);
    s.albedo = base;
    s.emission = base * rim * 0.2;
    s.roughness = 0.9;
}
