// Ice of the frost fortress: pale translucent blue, brighter at its edges as light passes
// through, with a cold glint and a faint inner glow in the accent.
uniform vec4 accent = vec4(0.5, 0.9, 1.0, 1.0);

void fragment(inout Surface s) {
    float rim = pow(1.0 - max(dot(s.normal, s.view), 0.0), 2.0);
    float facet = fract(sin(dot(floor(s.world_position * 1.7), vec3(12.9898, 78.233, 37.719))) * 43758.5453);
    s.albedo = s.color.rgb * mix(0.85, 1.1, facet);
    s.emission = accent.rgb * (0.06 + 0.35 * rim);
    s.roughness = 0.12;
    s.metallic = 0.05;
}
