/*
 * Holds the geometry of directional shadows, with no state between calls. A slice's corners go
 * into `slice_matrix`, `footprint` projects the same corners through the resulting matrix, and
 * `outside` tests rectangles against that outline. The outline's counter-clockwise order is part
 * of the contract, because `outside` derives its outward normals from it.
 */
#include "world/render/shadow_cascades.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

std::vector<float> ShadowCascades::splits(float near, float far, int count, float lambda) {
    if (count != 2 && count != 4) count = 4;
    // The logarithmic term divides by `near`, so it must stay above zero, and `far` must stay
    // beyond it for the splits to increase.
    near = std::max(near, 0.001f);
    far = std::max(far, near * 1.001f);
    lambda = std::clamp(lambda, 0.0f, 1.0f);
    std::vector<float> out;
    for (int i = 1; i <= count; ++i) {
        const float f = static_cast<float>(i) / static_cast<float>(count);
        const float logarithmic = near * std::pow(far / near, f);
        const float even = near + (far - near) * f;
        // With near 1, far 100, two slices and lambda 0.5, the first split mixes 10 (logarithmic)
        // and 50.5 (even) into 30.25.
        out.push_back(lambda * logarithmic + (1.0f - lambda) * even);
    }
    // Rounding in the mix could miss `far` slightly; the last slice must end on it exactly.
    out.back() = far;
    return out;
}

glm::mat4 ShadowCascades::slice_matrix(const std::array<glm::vec3, 8>& corners,
                                       const glm::vec3& light_direction, int tile_texels) {
    glm::vec3 center(0.0f);
    for (const auto& c : corners) center += c;
    center /= 8.0f;
    // A bounding sphere keeps the box the same size as the camera turns.
    float radius = 0.0f;
    for (const auto& c : corners) radius = std::max(radius, glm::length(c - center));
    // Rounding up to a sixteenth absorbs small float differences that would change the texel size:
    // 10.01 becomes 10.0625.
    radius = std::ceil(radius * 16.0f) / 16.0f;

    const glm::vec3 dir = glm::normalize(light_direction);
    // `lookAt` needs an up vector that is not parallel to the view direction, so a nearly vertical
    // light uses z.
    const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(0.0f, 1.0f, 0.0f);
    // Casters behind the slice (between it and the light) still need room in depth.
    const float depth_reach = radius * 2.0f + 60.0f;
    // For radius 10 the eye stands 70 back from the centre: the sphere fills depths 60 to 80, the
    // first 60 are left for casters, and the far plane lies at 90.
    glm::mat4 view = glm::lookAt(center - dir * (depth_reach - radius), center, up);
    const glm::mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, depth_reach + radius);

    // Snap the origin to the texel grid.
    glm::mat4 vp = proj * view;
    glm::vec4 origin = vp * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    const float half = static_cast<float>(std::max(tile_texels, 1)) * 0.5f;
    // The world origin serves as a fixed reference point. In a 1024 tile, an origin at x 0.1 falls
    // on texel 51.2, so the whole projection shifts by -0.2 texels.
    const glm::vec2 texel = glm::vec2(origin) * half;
    const glm::vec2 offset = (glm::round(texel) - texel) / half;
    glm::mat4 snap(1.0f);
    snap[3] = glm::vec4(offset, 0.0f, 1.0f);
    return snap * vp;
}

std::vector<glm::vec2> ShadowCascades::footprint(const std::array<glm::vec3, 8>& corners, const glm::mat4& slice) {
    std::vector<glm::vec2> points;
    for (const auto& c : corners) points.emplace_back(slice * glm::vec4(c, 1.0f));
    std::sort(points.begin(), points.end(), [](const glm::vec2& a, const glm::vec2& b) {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    });
    const auto cross = [](const glm::vec2& o, const glm::vec2& a, const glm::vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Monotone chain: the lower then the upper hull, counter-clockwise.
    std::vector<glm::vec2> hull(points.size() * 2);
    size_t k = 0;
    for (const auto& p : points) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
        hull[k++] = p;
    }
    // Starting `lower` past the finished lower hull keeps this pass from popping its points.
    for (size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], points[i]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The upper pass ends on the starting point again, so the repeated last entry is cut.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

bool ShadowCascades::outside(const std::vector<glm::vec2>& outline, const glm::vec2& lo, const glm::vec2& hi,
                             float margin) {
    // An outline without area rules nothing out.
    if (outline.size() < 3) return false;
    // Separating axes: the rectangle's two and each edge of the outline.
    glm::vec2 outline_lo = outline[0];
    glm::vec2 outline_hi = outline[0];
    for (const auto& p : outline) {
        outline_lo = glm::min(outline_lo, p);
        outline_hi = glm::max(outline_hi, p);
    }
    if (lo.x > outline_hi.x + margin || hi.x < outline_lo.x - margin || lo.y > outline_hi.y + margin ||
        hi.y < outline_lo.y - margin) {
        return true;
    }
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i];
        const glm::vec2 b = outline[(i + 1) % outline.size()];
        const glm::vec2 edge = b - a;
        const float length = glm::length(edge);
        if (length <= 0.0f) continue;
        // For the edge from (1, 0) to (0, 1) the normal is (0.71, 0.71) and the nearest corner is
        // `lo`. With `lo` at (0.8, 0.8) the distance is about 0.42, so a margin of 0.1 gives true,
        // though the bounding boxes of a triangle closed at (0, 0) and the rectangle overlap.
        const glm::vec2 out = glm::vec2(edge.y, -edge.x) / length;  // counter-clockwise: outwards
        // The rectangle's corner reaching furthest back towards the outline.
        const glm::vec2 nearest(out.x >= 0.0f ? lo.x : hi.x, out.y >= 0.0f ? lo.y : hi.y);
        if (glm::dot(out, nearest - a) > margin) return true;
    }
    return false;
}
