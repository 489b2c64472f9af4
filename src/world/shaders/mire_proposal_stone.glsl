// The sunken temple's stone and bark: the painted colour weathered by noise, wet and dark near
// the waterline, with moss creeping over the faces that look up (moss_amount).
uniform float moss_amount = 0.0;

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
    float n = noise3(s.world_position * 0.9);
    vec3 base = s.color.rgb * mix(0.78, 1.1, n);
    // Stone close to the water stays darker and wetter.
    float wet = 1.0 - smoothstep(0.05, 1.2, s.world_position.y);
    base *= mix(1.0, 0.8, wet);
    // Moss gathers in the joints of the upward faces: fine patches, more with moss_amount.
    float joints = noise3(s.world_position * 2.7);
    float moss = smoothstep(0.45, 0.9, s.normal.y) * smoothstep(0.78 - moss_amount, 0.95 - moss_amount, joints);
    base = mix(base, vec3(0.14, 0.22, 0.08), moss * 0.7);
    s.albedo = base;
    s.roughness = mix(0.94, 0.55, wet);
}
