// Toon look of the heroes' imported models: the model's own colour and texture, lit by the sun
// in three hard bands over the ambient light, with a rim along the silhouette's edge against
// the camera. A duelling hero stands some sixty pixels tall over a busy island floor; the rim,
// tinted by the fighter's side colour, is what lifts the figure off it.
uniform vec4 base_color = vec4(1.0);
uniform sampler2D albedo_texture;
uniform bool use_albedo_texture = false;
uniform vec3 rim_color = vec3(0.55, 0.7, 0.9);
uniform float rim_strength = 0.0;

void fragment(inout Surface s) {
    vec4 c = base_color;
    if (use_albedo_texture) c *= texture(albedo_texture, s.uv);
    float n_dot_l = u_sun_enabled ? dot(s.normal, u_sun_to_light) : 0.0;
    float band = n_dot_l > 0.55 ? 1.0 : (n_dot_l > 0.05 ? 0.7 : 0.42);
    // A band that reaches in from the edge rather than a falloff at the very edge: the models
    // are faceted, so the faces along a silhouette are seldom grazing, and a duelling hero's
    // edge is only a pixel or two wide.
    float edge = 1.0 - max(dot(s.normal, s.view), 0.0);
    float rim = smoothstep(0.38, 0.68, edge);
    vec3 sun = u_sun_enabled ? u_sun_color : vec3(0.0);
    // Mixed towards the rim colour rather than added: a dark figure gets as light an edge as
    // a pale one, and a pale one is not burnt out.
    s.albedo = mix(c.rgb * (u_ambient + sun * band), rim_color, rim * rim_strength);
    s.alpha = c.a;
    s.unshaded = true;
}
