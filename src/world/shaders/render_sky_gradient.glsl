// The built-in sky: zenith to horizon above, horizon to nadir below, eased towards the horizon.
vec3 sky(vec3 direction) {
    float y = direction.y;
    if (y >= 0.0) {
        float t = pow(clamp(y, 0.0, 1.0), 0.45);
        return mix(u_sky_horizon, u_sky_top, t);
    }
    float t = pow(clamp(-y, 0.0, 1.0), 0.35);
    return mix(u_ground_horizon, u_ground_bottom, t);
}
