// Toon look of the heroes' imported models: the model's own colour and texture, lit by the sun
// in three hard bands over the ambient light, with a cool rim that lifts the silhouette off
// dark ground.
uniform vec4 base_color = vec4(1.0);
uniform sampler2D albedo_texture;
uniform bool use_albedo_texture = false;

void fragment(inout Surface s) {
    vec4 c = base_color;
    if (use_albedo_texture) c *= texture(albedo_texture, s.uv);
    float n_dot_l = u_sun_enabled ? dot(s.normal, u_sun_to_light) : 0.0;
    float band = n_dot_l > 0.55 ? 1.0 : (n_dot_l > 0.05 ? 0.7 : 0.42);
    float rim = pow(1.0 - max(dot(s.normal, s.view), 0.0), 3.0);
    vec3 sun = u_sun_enabled ? u_sun_color : vec3(0.0);
    s.albedo = c.rgb * (u_ambient + sun * band) + vec3(0.55, 0.7, 0.9) * rim * 0.35;
    s.alpha = c.a;
    s.unshaded = true;
}
