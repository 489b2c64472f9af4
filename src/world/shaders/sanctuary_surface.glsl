// Sanctuary stone, ground and wood: painted colours weathered by noise; wood (1) shows a grain
// along its length; moss (moss_amount) settles on the upward faces; a trace of the island's
// accent lingers in the cracks.
uniform float wood = 0.0;
uniform float moss_amount = 0.0;
uniform vec4 accent = vec4(1.0);

#include "noise.glsl"

void fragment(inout Surface s) {
    vec3 p = s.world_position;
    float n = noise3(p * 0.7);
    vec3 base = s.color.rgb;
    if (wood > 0.5) {
        float grain = 0.5 + 0.5 * sin((p.x + p.z) * 9.0 + n * 6.0);
        base *= mix(0.75, 1.05, grain);
        s.roughness = 0.9;
    } else {
        base *= mix(0.8, 1.12, n);
        float crack = 1.0 - smoothstep(0.0, 0.025, abs(n - 0.5));
        base = mix(base, base * 0.72 + accent.rgb * 0.05, crack * 0.35);
        s.roughness = 0.88;
    }
    float moss = smoothstep(0.5, 0.92, s.normal.y) * smoothstep(0.55 - moss_amount, 0.8 - moss_amount * 0.5, n);
    base = mix(base, vec3(0.16, 0.27, 0.08), moss * min(moss_amount * 3.0, 1.0));
    s.albedo = base;
}
