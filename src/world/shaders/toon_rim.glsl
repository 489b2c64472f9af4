// The toon shading every hero model shares: the model's own colour and texture, lit by the sun
// in the bands the including shader works out, over the ambient light, with a rim along the
// silhouette's edge against the camera. The rim, tinted by the fighter's side colour, is what
// lifts a figure some sixty pixels tall off a busy island floor. The including shader declares
// its own `uniform vec3 rim_color` before the include line, since each look has its default.
uniform vec4 base_color = vec4(1.0);
uniform sampler2D albedo_texture;
uniform bool use_albedo_texture = false;
uniform float rim_strength = 0.0;

// How squarely the sun meets the surface, -1 to 1; 0 when the scene has no sun.
float toon_sun_facing(Surface s) { return u_sun_enabled ? dot(s.normal, u_sun_to_light) : 0.0; }

// Shades s in light band `band` (a share of the sun's light) and lays the rim over it.
void toon_shade(inout Surface s, float band) {
    vec4 c = base_color;
    if (use_albedo_texture) c *= texture(albedo_texture, s.uv);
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
