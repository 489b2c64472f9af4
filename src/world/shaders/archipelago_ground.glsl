// Island ground and cliffs: the mesh's own painted colours, broken up by a cheap value noise so
// large faces do not read flat; cliffs add dark strata bands and lighter ledges, open ground a
// lighter, grassier top where it faces the sky.
uniform float is_cliff = 0.0;

float hash3(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
float noise3(vec3 p) {
    vec3 i = floor(p), f = fract(p);
    f = f * f * (3.0 - 2.0 * f);
    float a = mix(hash3(i), hash3(i + vec3(1, 0, 0)), f.x);
    float b = mix(hash3(i + vec3(0, 1, 0)), hash3(i + vec3(1, 1, 0)), f.x);
    float c = mix(hash3(i + vec3(0, 0, 1)), hash3(i + vec3(1, 0, 1)), f.x);
    float d = mix(hash3(i + vec3(0, 1, 1)), hash3(i + vec3(1, 1, 1)), f.x);
    return mix(mix(a, b, f.y), mix(c, d, f.y), f.z);
}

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
