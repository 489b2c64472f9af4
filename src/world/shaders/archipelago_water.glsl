// Sea and pools: deep water darkening with the view angle's fresnel, moving ripples of crossed
// sine waves (held still on the frozen island, where motion_speed is 0) and a sharp sun glint.
uniform float motion_speed = 1.0;

void fragment(inout Surface s) {
    float t = TIME * motion_speed;
    vec2 p = s.world_position.xz;
    float w = sin(p.x * 0.9 + t * 1.3) * 0.5 + sin(p.y * 1.3 - t * 1.1) * 0.5 + sin((p.x + p.y) * 2.1 + t * 2.0) * 0.25;
    vec3 n = normalize(vec3(w * 0.08, 1.0, w * 0.06));
    float fresnel = pow(1.0 - max(dot(n, s.view), 0.0), 3.0);
    vec3 deep = s.color.rgb * 0.55;
    vec3 shallow = s.color.rgb * 1.15 + vec3(0.02, 0.05, 0.05);
    s.albedo = mix(deep, shallow, 0.5 + 0.5 * w * 0.5) + vec3(0.25, 0.32, 0.4) * fresnel;
    s.normal = n;
    s.roughness = motion_speed > 0.0 ? 0.18 : 0.35;
    s.metallic = 0.0;
    float foam = smoothstep(0.85, 1.0, w * 0.5 + 0.5);
    s.emission = vec3(0.06, 0.09, 0.1) * foam;
}
