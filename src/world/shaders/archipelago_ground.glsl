// Island ground and cliffs: the mesh's own painted colours, broken up by a cheap value noise so
// large faces do not read flat; cliffs add dark strata bands and lighter ledges, open ground a
// lighter, grassier top where it faces the sky.
uniform float is_cliff = 0.0;

#include "noise.glsl"

void fragment(inout Surface s) {
    vec3 base = s.color.rgb;
    float n = noise3(s.world_position * 0.55);
    if (is_cliff > 0.5) {
        float strata = 0.5 + 0.5 * sin(s.world_position.y * 3.1 + n * 2.5);
        base *= mix(0.72, 1.08, strata);
        base = mix(base, base * vec3(1.12, 1.08, 0.98), smoothstep(0.75, 0.95, s.normal.y));
        s.roughness = 0.95;
    } else {
        float up = smoothstep(0.55, 0.95, s.normal.y);
        base *= mix(0.86, 1.12, n);
        base = mix(base * 0.85, base * vec3(1.04, 1.1, 0.94), up);
        s.roughness = 0.9;
    }
    s.albedo = base;
}
