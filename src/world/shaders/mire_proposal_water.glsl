// The mire's still, murky water: dark green depths, slow ripples, a cold sheen at grazing view
// and a faint glow of algae.
void fragment(inout Surface s) {
    vec2 p = s.world_position.xz;
    float w = sin(p.x * 0.7 + TIME * 0.6) * sin(p.y * 0.9 - TIME * 0.5);
    vec3 n = normalize(vec3(w * 0.05, 1.0, w * 0.04));
    float fresnel = pow(1.0 - max(dot(n, s.view), 0.0), 3.0);
    s.normal = n;
    s.albedo = mix(vec3(0.02, 0.06, 0.045), s.color.rgb * 0.8, 0.35) + vec3(0.18, 0.28, 0.26) * fresnel;
    s.emission = vec3(0.0, 0.035, 0.025) * (0.6 + 0.4 * w);
    s.roughness = 0.22;
}
