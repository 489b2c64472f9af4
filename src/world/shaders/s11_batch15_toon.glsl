// Toon look of the content batch's heroes: like the roster's, with softer bands, since those
// models carry painted shading in their textures, and the same rim in the fighter's side colour
// along the silhouette's edge, which keeps a small figure off a busy floor.
uniform vec4 base_color = vec4(1.0);
uniform sampler2D albedo_texture;
uniform bool use_albedo_texture = false;
uniform vec3 rim_color = vec3(0.9, 0.75, 0.55);
uniform float rim_strength = 0.0;

void fragment(inout Surface s) {
    vec4 c = base_color;
    if (use_albedo_texture) c *= texture(albedo_texture, s.uv);
    float n_dot_l = u_sun_enabled ? dot(s.normal, u_sun_to_light) : 0.0;
    float band = smoothstep(-0.05, 0.1, n_dot_l) * 0.35 + smoothstep(0.45, 0.6, n_dot_l) * 0.25 + 0.4;
    float edge = 1.0 - max(dot(s.normal, s.view), 0.0);
    float rim = smoothstep(0.38, 0.68, edge);
    vec3 sun = u_sun_enabled ? u_sun_color : vec3(0.0);
    // Mixed towards the rim colour rather than added: a dark figure gets as light an edge as
    // a pale one, and a pale one is not burnt out.
    s.albedo = mix(c.rgb * (u_ambient + sun * band), rim_color, rim * rim_strength);
    s.alpha = c.a;
    s.unshaded = true;
}
