// Leaves and grass tufts: painted colours with a sunlit yellowing on top and light that seems to
// pass through the edges of the crowns.
void fragment(inout Surface s) {
    float top = clamp(s.normal.y * 0.5 + 0.5, 0.0, 1.0);
    float speck = fract(sin(dot(floor(s.world_position * 2.3), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    vec3 base = s.color.rgb * mix(0.82, 1.1, speck);
    base = mix(base * 0.8, base * vec3(1.08, 1.12, 0.86), top);
    float rim = pow(1.0 - max(dot(s.normal, s.view), 0.0), 2.5);
    s.albedo = base;
    s.emission = base * rim * 0.18;
    s.roughness = 0.92;
}
