// Glow, first step: the parts of the image above the threshold (plus the bloom share of all of
// it), at half size; the 2×2 box of the larger image keeps thin bright lines.
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_source_texel;
uniform float u_exposure;
uniform float u_threshold;
uniform float u_bloom;
uniform float u_strength;

void main() {
    vec3 c = vec3(0.0);
    c += texture(u_source, v_uv + u_source_texel * vec2(-0.5, -0.5)).rgb;
    c += texture(u_source, v_uv + u_source_texel * vec2(0.5, -0.5)).rgb;
    c += texture(u_source, v_uv + u_source_texel * vec2(-0.5, 0.5)).rgb;
    c += texture(u_source, v_uv + u_source_texel * vec2(0.5, 0.5)).rgb;
    c = c * 0.25 * u_exposure;
    vec3 glow = max(c - vec3(u_threshold), vec3(0.0)) + c * u_bloom;
    o_color = vec4(min(glow * u_strength, vec3(64.0)), 1.0);
}
