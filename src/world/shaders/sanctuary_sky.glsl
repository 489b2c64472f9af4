// A sanctuary island's own sky: its profile's zenith over its horizon colour, a warm glow
// where the sun stands, soft cloud banks in the island's fog colour, and the sea below.
uniform vec3 horizon = vec3(0.4, 0.5, 0.55);
uniform vec3 zenith = vec3(0.1, 0.2, 0.35);
uniform vec3 cloud_tint = vec3(0.7, 0.75, 0.8);
#include "sky_sun.glsl"

vec3 sky(vec3 direction) {
    float y = direction.y;
    if (y < 0.0) return mix(horizon * 0.62, zenith * 0.45, pow(clamp(-y, 0.0, 1.0), 0.3));
    vec3 color = mix(horizon, zenith, pow(clamp(y, 0.0, 1.0), 0.45));
    color += horizon * exp(-y * 20.0) * 0.35;
    vec2 p = direction.xz / max(y + 0.15, 0.05);
    float c = sin(p.x * 1.1 + TIME * 0.02) * sin(p.y * 0.8 + 1.3) + 0.5 * sin(p.x * 2.6 - p.y * 1.9 + TIME * 0.03);
    float clouds = smoothstep(0.3, 1.1, c) * smoothstep(0.02, 0.25, y) * (1.0 - smoothstep(0.5, 0.9, y));
    color = mix(color, cloud_tint, clouds * 0.55);
    color += sun_glow(direction, vec3(1.0, 0.82, 0.55), 80.0, 0.5, 5.0, 0.06);
    return color;
}
