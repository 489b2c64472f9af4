// Toon look of the content batch's heroes: like the roster's, with softer bands and a warmer
// rim, since those models carry painted shading in their textures.
uniform vec4 base_color = vec4(1.0);
uniform sampler2D albedo_texture;
uniform bool use_albedo_texture = false;

void fragment(inout Surface s) {
    vec4 c = base_color;
    if (use_albedo_texture) c *= texture(albedo_texture, s.uv);
    float n_dot_l = u_sun_enabled ? dot(s.normal, u_sun_to_light) : 0.0;
    float band = smoothstep(-0.05, 0.1, n_dot_l) * 0.35 + smoothstep(0.45, 0.6, n_dot_l) * 0.25 + 0.4;
    float rim = pow(1.0 - max(dot(s.normal, s.view), 0.0), 3.0);
    vec3 sun = u_sun_enabled ? u_sun_color : vec3(0.0);
    s.albedo = c.rgb * (u_ambient + sun * band) + vec3(0.9, 0.75, 0.55) * rim * 0.3;
    s.alpha = c.a;
    s.unshaded = true;
}
