// The sunken temple's sky: a heavy green-grey dusk, a sickly pale band at the horizon where
// the marsh vapour glows, thin drifting cloud streaks, and dark water below.
const vec3 zenith = vec3(0.03, 0.075, 0.07);
const vec3 horizon = vec3(0.28, 0.38, 0.32);
const vec3 haze = vec3(0.45, 0.56, 0.42);
const vec3 below = vec3(0.02, 0.05, 0.045);

vec3 sky(vec3 direction) {
    float y = direction.y;
    if (y < 0.0) return mix(horizon * 0.5, below, pow(clamp(-y, 0.0, 1.0), 0.35));
    vec3 color = mix(horizon, zenith, pow(clamp(y, 0.0, 1.0), 0.5));
    color += haze * exp(-y * 18.0) * 0.5;
    vec2 p = direction.xz / max(y + 0.12, 0.05);
    float cloud = sin(p.x * 1.3 + TIME * 0.02) * sin(p.y * 0.9 - TIME * 0.015) + 0.4 * sin(p.x * 3.1 + p.y * 2.2);
    color = mix(color, haze * 0.6, smoothstep(0.35, 1.0, cloud) * smoothstep(0.0, 0.3, y) * 0.35);
    return color;
}
