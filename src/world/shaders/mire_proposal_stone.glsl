// The sunken temple's stone and bark: the painted colour weathered by noise, wet and dark near
// the waterline, with moss creeping over the faces that look up (moss_amount).
uniform float moss_amount = 0.0;

#include "noise.glsl"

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
