// A soft halo of light: a round glow falling off from the centre, breathing slowly; its tint's
// alpha sets how strong it is.
uniform vec4 tint = vec4(0.2, 1.0, 0.8, 1.0);
uniform float phase = 0.0;

void fragment(inout Surface s) {
    vec2 p = s.uv * 2.0 - 1.0;
    float r = dot(p, p);
    float glow = exp(-r * 4.2) * (1.0 - smoothstep(0.7, 1.0, r));
    float breath = 0.85 + 0.15 * sin(TIME * 2.3 + phase);
    s.albedo = vec3(0.0);
    s.emission = tint.rgb * 1.3;
    s.alpha = glow * breath * tint.a;
    s.unshaded = true;
}
