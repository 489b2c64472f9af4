// Sanctuary pools and channels: clear water over the painted bed colour, moving ripples, a
// glint of the island's accent at grazing view.
uniform vec4 accent = vec4(1.0);

void fragment(inout Surface s) {
    vec2 p = s.world_position.xz;
    float w = sin(p.x * 1.1 + TIME * 1.2) * 0.5 + sin(p.y * 1.4 - TIME) * 0.5;
    vec3 n = normalize(vec3(w * 0.07, 1.0, w * 0.05));
    float fresnel = pow(1.0 - max(dot(n, s.view), 0.0), 3.0);
    s.normal = n;
    s.albedo = s.color.rgb * (0.75 + 0.15 * w) + mix(vec3(0.2, 0.3, 0.38), accent.rgb * 0.4, 0.35) * fresnel;
    s.roughness = 0.16;
}
