// The sky pass: drawn behind every surface, the colour for each view direction comes from
// `vec3 sky(vec3 direction)` — the built-in gradient, or a sky shader's code put in place of
// the SKY_CODE line. Fog covers the sky only as far as `u_fog_sky_affect` says.
in vec2 v_ndc;
in vec3 v_ray;  // the view ray through this pixel, from the vertex stage
out vec4 o_color;

uniform float TIME;
uniform float u_sky_energy;
uniform vec3 u_sky_top;
uniform vec3 u_sky_horizon;
uniform vec3 u_ground_horizon;
uniform vec3 u_ground_bottom;
uniform bool u_fog_enabled;
uniform vec3 u_fog_color;
uniform float u_fog_density;
uniform float u_fog_sky_affect;

//@SKY_CODE

void main() {
    vec3 direction = normalize(v_ray);
    vec3 color = sky(direction) * u_sky_energy;
    if (u_fog_enabled && u_fog_density > 0.0) color = mix(color, u_fog_color, clamp(u_fog_sky_affect, 0.0, 1.0));
    o_color = vec4(color, 1.0);
}
