// Glow, each level: a 9-tap Gaussian along one axis in five filtered reads.
in vec2 v_uv;
out vec4 o_color;
uniform sampler2D u_source;
uniform vec2 u_direction;  // one texel of the source along the blur axis

void main() {
    vec3 c = texture(u_source, v_uv).rgb * 0.2270270;
    c += texture(u_source, v_uv + u_direction * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv - u_direction * 1.3846154).rgb * 0.3162162;
    c += texture(u_source, v_uv + u_direction * 3.2307692).rgb * 0.0702703;
    c += texture(u_source, v_uv - u_direction * 3.2307692).rgb * 0.0702703;
    o_color = vec4(c, 1.0);
}
