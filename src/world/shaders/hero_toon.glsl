// Toon look of the heroes' imported models: three hard bands of sunlight and the shared rim
// along the silhouette.
uniform vec3 rim_color = vec3(0.55, 0.7, 0.9);
#include "toon_rim.glsl"

void fragment(inout Surface s) {
    float n_dot_l = toon_sun_facing(s);
    toon_shade(s, n_dot_l > 0.55 ? 1.0 : (n_dot_l > 0.05 ? 0.7 : 0.42));
}
