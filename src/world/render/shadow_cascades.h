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
};
