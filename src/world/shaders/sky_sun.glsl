// The sun of the islands' skies: where it stands, the same for every island so that the sky's
// glow agrees with the light the islands are lit by, and the glow it casts around itself.
const vec3 sun_direction = vec3(-0.249, 0.848, 0.468);

// The sun's glow seen along `direction` (unit length): a tight disc, pow(facing, disc_power)
// times disc, over a wide halo, pow(facing, halo_power) times halo, both in the colour tint.
vec3 sun_glow(vec3 direction, vec3 tint, float disc_power, float disc, float halo_power, float halo) {
    float sun = max(dot(direction, normalize(sun_direction)), 0.0);
    return tint * (pow(sun, disc_power) * disc + pow(sun, halo_power) * halo);
}
