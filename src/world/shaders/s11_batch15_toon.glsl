// Toon look of the content batch's heroes: like the roster's, with softer bands, since those
// models carry painted shading in their textures, and the same rim in the fighter's side colour.
uniform vec3 rim_color = vec3(0.9, 0.75, 0.55);
#include "toon_rim.glsl"

void fragment(inout Surface s) {
    float n_dot_l = toon_sun_facing(s);
    toon_shade(s, smoothstep(-0.05, 0.1, n_dot_l) * 0.35 + smoothstep(0.45, 0.6, n_dot_l) * 0.25 + 0.4);
}
