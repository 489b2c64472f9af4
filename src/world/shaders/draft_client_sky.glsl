// The draft's sky over the sunken temple: a deep teal zenith, a pale green-grey haze that
// thickens toward the horizon, a warm glow low on the left where the key light comes from, and
// below the horizon the marsh water fading into dark green.
const vec3 zenith_color = vec3(0.030, 0.075, 0.090);
const vec3 upper_color = vec3(0.090, 0.190, 0.190);
const vec3 haze_color = vec3(0.420, 0.500, 0.440);
const vec3 marsh_color = vec3(0.035, 0.070, 0.055);
const vec3 glow_direction = vec3(-0.62, 0.22, -0.75);

vec3 sky(vec3 direction) {
    vec3 d = normalize(direction);
    float y = d.y;
    vec3 color;
    if (y >= 0.0) {
        float low = pow(clamp(y, 0.0, 1.0), 0.35);
        color = mix(haze_color, upper_color, smoothstep(0.0, 0.55, low));
        color = mix(color, zenith_color, smoothstep(0.45, 1.0, low));
        // Soft banks of mist a little above the horizon.
        float bank = sin(d.x * 7.0 + d.z * 3.0) * 0.5 + 0.5;
        color += vec3(0.05, 0.07, 0.06) * bank * exp(-y * 9.0);
    } else {
        // The haze runs on below the horizon and settles into the marsh without a seam.
        float t = smoothstep(0.0, 0.6, pow(clamp(-y, 0.0, 1.0), 0.5));
        color = mix(haze_color, marsh_color, t);
    }
    float glow = max(dot(d, normalize(glow_direction)), 0.0);
    color += vec3(0.95, 0.62, 0.30) * (pow(glow, 48.0) * 0.35 + pow(glow, 5.0) * 0.10);
    return color;
}
