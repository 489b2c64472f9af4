// The archipelago's evening sky: a deep blue zenith over a warm band at the horizon, a soft
// glow where the sun stands, and below the horizon the sea fading into dark water.
const vec3 zenith_color = vec3(0.045, 0.085, 0.22);
const vec3 horizon_color = vec3(0.50, 0.53, 0.60);
const vec3 sea_color = vec3(0.035, 0.085, 0.12);
#include "sky_sun.glsl"

vec3 sky(vec3 direction) {
    float y = direction.y;
    vec3 color;
    if (y >= 0.0) {
        float t = pow(clamp(y, 0.0, 1.0), 0.42);
        color = mix(horizon_color, zenith_color, t);
        // A thin bright band hugging the horizon.
        color += vec3(0.30, 0.16, 0.04) * exp(-y * 24.0);
    } else {
        float t = pow(clamp(-y, 0.0, 1.0), 0.3);
        color = mix(horizon_color * 0.55, sea_color, t);
    }
    color += sun_glow(normalize(direction), vec3(1.0, 0.78, 0.5), 64.0, 0.6, 6.0, 0.08);
    return color;
}
