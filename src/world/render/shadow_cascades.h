#pragma once
// ShadowCascades: how the directional shadow map is shared out over the view. The view depth
// from the near plane to the shadow distance is split into 2 or 4 slices, each drawn into its
// own tile of the map, so near shadows get many texels and far ones few. Splits mix an even and
// a logarithmic scheme by `lambda`.

#include <array>
#include <glm/glm.hpp>
#include <vector>

class ShadowCascades {
public:
    // The far end of each slice (increasing, the last equal to `far`); `count` is 2 or 4
    // (anything else counts as 4).
    static std::vector<float> splits(float near, float far, int count, float lambda);
    // The light's view-projection for one slice: an orthographic box around the slice's
    // frustum corners, looking along `light_direction`, snapped to whole texels so the shadow
    // edges do not crawl when the camera moves.
    static glm::mat4 slice_matrix(const std::array<glm::vec3, 8>& corners,
                                  const glm::vec3& light_direction, int tile_texels);

    // Where the slice's own frustum falls in its tile: the convex outline (counter-clockwise,
    // in the tile's -1..1 coordinates) of the corners seen through `slice`. Only receivers
    // inside it read the slice, so the rest of the square box is never looked at.
    static std::vector<glm::vec2> footprint(const std::array<glm::vec3, 8>& corners, const glm::mat4& slice);
    // True when the rectangle [lo, hi] (tile coordinates) lies wholly more than `margin` away
    // from the convex outline: nothing drawn there can be read.
    static bool outside(const std::vector<glm::vec2>& outline, const glm::vec2& lo, const glm::vec2& hi,
                        float margin);
};
