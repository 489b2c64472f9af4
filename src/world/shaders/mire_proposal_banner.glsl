// Hanging banners: the painted cloth with a woven border band, a faded middle and folds that
// shade slowly as if moved by wind.
void fragment(inout Surface s) {
    float border = step(s.uv.x, 0.1) + step(0.9, s.uv.x) + step(0.92, s.uv.y);
    float fold = 0.85 + 0.15 * sin(s.uv.x * 18.0 + TIME * 1.2 + s.uv.y * 2.0);
    vec3 base = s.color.rgb * fold;
    base = mix(base, vec3(0.78, 0.6, 0.28), clamp(border, 0.0, 1.0) * 0.7);
    s.albedo = base;
    s.roughness = 0.95;
}
