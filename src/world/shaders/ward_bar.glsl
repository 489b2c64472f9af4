// The ward's health bar: a framed bar whose fill runs from a worn red to a healthy green as the
// ward's health falls and rises, with a faint sheen towards the top and a soft dark ellipse in
// the middle so the white count over it stays readable.
uniform float fill_ratio = 0.0;

vec3 lin(vec3 c) { return pow(c, vec3(2.2)); }

void fragment(inout Surface s) {
    vec2 uv = s.uv;
    vec3 border = lin(vec3(0.42, 0.55, 0.78));
    vec3 background = lin(vec3(0.02, 0.04, 0.08));
    vec3 color;
    float alpha = 0.96;
    if (uv.x < 0.022 || uv.x > 0.978 || uv.y < 0.14 || uv.y > 0.86) {
        color = border;
        alpha = 0.95;
    } else {
        vec2 inner = vec2((uv.x - 0.022) / 0.956, (uv.y - 0.14) / 0.72);
        vec3 fill = mix(lin(vec3(0.62, 0.19, 0.14)), lin(vec3(0.12, 0.55, 0.36)), fill_ratio);
        color = inner.x <= fill_ratio ? fill + 0.12 * fill * smoothstep(0.4, 1.0, inner.y) : background;
        float shade = 0.5 * (1.0 - smoothstep(0.35, 0.95, length((inner - 0.5) * vec2(2.4, 1.5))));
        color = mix(color, background, shade);
    }
    s.albedo = color;
    s.emission = 0.3 * color;
    s.alpha = alpha;
    s.unshaded = true;
}
