/*
 * Generates the vertices and indices of simple shapes. The solid and flat shapes fill a Builder:
 * curved surfaces go through grid, which samples a function over a sheet, and flat ones through
 * quad, cap or single triangles; done then moves the surface into a new Mesh. Winding is derived
 * from the vertex normals, so a shape has to give normals that point outward, and add its vertices
 * before the triangles that use them. lines bypasses the Builder and stores bare point pairs
 * without indices.
 */
#include "world/render/primitive_mesh.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>

namespace {

constexpr float PI = glm::pi<float>();
constexpr float TAU = glm::two_pi<float>();

// Collects one surface; every triangle is wound so its face normal agrees with the vertex
// normals, which spares each builder the bookkeeping of winding order.
struct Builder {
    Mesh::Surface s;

    uint32_t vertex(const glm::vec3& p, const glm::vec3& n, const glm::vec2& uv) {
        s.positions.push_back(p);
        s.normals.push_back(n);
        s.uvs.push_back(uv);
        return static_cast<uint32_t>(s.positions.size() - 1);
    }

    // Swaps two corners when the face normal points against the sum of the vertex normals, so
    // triangles end up counter-clockwise seen from the side the normals face.
    void triangle(uint32_t a, uint32_t b, uint32_t c) {
        const glm::vec3 face =
            glm::cross(s.positions[b] - s.positions[a], s.positions[c] - s.positions[a]);
        // The squared length of the cross product is four times the squared area. At a sphere's
        // pole a whole row of vertices falls on one point, so one of the two triangles in each
        // cell there has no area and is left out.
        if (glm::dot(face, face) < 1e-14f) return;  // a sliver at a pole
        const glm::vec3 n = s.normals[a] + s.normals[b] + s.normals[c];
        if (glm::dot(face, n) < 0.0f) std::swap(b, c);
        s.indices.insert(s.indices.end(), {a, b, c});
    }

    // A flat four-cornered face, corners in order around it.
    void quad(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3,
              const glm::vec3& outward) {
        // Each face gets four vertices of its own, so neighbouring faces share no normals and the
        // edge between them stays sharp.
        const glm::vec3 n = glm::normalize(outward);
        const uint32_t a = vertex(p0, n, {0.0f, 1.0f});
        const uint32_t b = vertex(p1, n, {1.0f, 1.0f});
        const uint32_t c = vertex(p2, n, {1.0f, 0.0f});
        const uint32_t d = vertex(p3, n, {0.0f, 0.0f});
        triangle(a, b, c);
        triangle(a, c, d);
    }

    // A parametric sheet: `at(u, v)` gives position and normal for u, v in [0, 1].
    void grid(int cols, int rows,
              const std::function<std::pair<glm::vec3, glm::vec3>(float, float)>& at) {
        // Indices start from here, so a sheet can be added to a builder that already holds
        // vertices.
        const uint32_t base = static_cast<uint32_t>(s.positions.size());
        // There is one more row and column of vertices than of cells: 4 columns and 2 rows give 15
        // vertices. On a closed shape the last column repeats the positions of the first but has u
        // = 1, so a texture does not run backwards across the seam.
        for (int r = 0; r <= rows; ++r) {
            for (int c = 0; c <= cols; ++c) {
                const float u = static_cast<float>(c) / static_cast<float>(cols);
                const float v = static_cast<float>(r) / static_cast<float>(rows);
                const auto [p, n] = at(u, v);
                vertex(p, n, {u, v});
            }
        }
        const uint32_t stride = static_cast<uint32_t>(cols + 1);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // Vertices lie row by row: with 4 columns the stride is 5, so the cell at row 1,
                // column 2 starts at base + 7.
                const uint32_t a = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
                triangle(a, a + stride, a + stride + 1);
                triangle(a, a + stride + 1, a + 1);
            }
        }
    }

    // A flat disc at height y facing `up_sign` (+1 up, -1 down).
    void cap(float radius, float y, int segments, float up_sign) {
        const glm::vec3 n(0.0f, up_sign, 0.0f);
        const uint32_t centre = vertex({0.0f, y, 0.0f}, n, {0.5f, 0.5f});
        const uint32_t first = static_cast<uint32_t>(s.positions.size());
        // The first rim point is repeated at the end, so the last triangle needs no wrap back to
        // the start.
        for (int i = 0; i <= segments; ++i) {
            const float t = TAU * static_cast<float>(i) / static_cast<float>(segments);
            vertex({std::sin(t) * radius, y, std::cos(t) * radius}, n,
                   {0.5f + 0.5f * std::sin(t), 0.5f + 0.5f * std::cos(t)});
        }
        for (int i = 0; i < segments; ++i) {
            triangle(centre, first + static_cast<uint32_t>(i), first + static_cast<uint32_t>(i + 1));
        }
    }

    // Moves the surface out, so a builder serves for one mesh.
    std::shared_ptr<Mesh> done() { return std::make_shared<Mesh>(std::move(s)); }
};

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::sphere(float radius, int rings, int segments) {
    Builder b;
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    b.grid(segments, rings, [radius](float u, float v) {
        // phi runs from the top pole to the bottom one and theta once around y, starting at +z.
        // The unit direction serves as the normal and, times the radius, as the position.
        const float phi = v * PI;
        const float theta = u * TAU;
        const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
        return std::pair{n * radius, n};
    });
    return b.done();
}

std::shared_ptr<Mesh> PrimitiveMesh::capsule(float radius, float height, int rings, int segments) {
    Builder b;
    rings = std::max(rings, 1);
    segments = std::max(segments, 3);
    // The height includes both round ends: radius 0.5 and height 2 leave a straight part of 1,
    // half of it 0.5. A height below the diameter is not kept; the result is a sphere of the given
    // radius.
    const float half_middle = std::max(height * 0.5f - radius, 0.0f);
    // Rows run from the top pole over the upper hemisphere, down the straight side and over the
    // lower hemisphere; the two equator rows differ only in height.
    const int rows = rings * 2 + 1;
    b.grid(segments, rows, [=](float u, float v) {
        // grid passes only fractions, so the row number is recovered by rounding. With 4 rings the
        // vertex rows run from 0 to 9: rows 4 and 5 both get k = 4, the equator, with the straight
        // side between them, and row 9 gets k = 8, the bottom pole.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rows)));
        const bool upper = row <= rings;
        const int k = upper ? row : row - 1;
        const float phi = static_cast<float>(k) / static_cast<float>(rings) * (PI * 0.5f);
        const float theta = u * TAU;
        const glm::vec3 n(std::sin(phi) * std::sin(theta), std::cos(phi), std::sin(phi) * std::cos(theta));
        return std::pair{n * radius + glm::vec3(0.0f, upper ? half_middle : -half_middle, 0.0f), n};
    });
    return b.done();
}

std::shared_ptr<Mesh> PrimitiveMesh::cylinder(float top_radius, float bottom_radius, float height,
                                              int segments, bool caps) {
    Builder b;
    segments = std::max(segments, 3);
    const float h = height * 0.5f;
    // Tilts the side normals to match the taper: a top radius of 0, bottom radius of 1 and height
    // of 1 give a slope of 1, so the normals point 45 degrees upward. The lower limit keeps a
    // height of zero from dividing by zero.
    const float slope = (bottom_radius - top_radius) / std::max(height, 1e-6f);
    b.grid(segments, 1, [=](float u, float v) {
        const float theta = u * TAU;
        const float r = top_radius + (bottom_radius - top_radius) * v;
        const glm::vec3 n = glm::normalize(glm::vec3(std::sin(theta), slope, std::cos(theta)));
        return std::pair{glm::vec3(std::sin(theta) * r, h - v * height, std::cos(theta) * r), n};
    });
    if (caps) {
        // An end with radius 0 is the tip of a cone and has nothing to close.
        if (top_radius > 0.0f) b.cap(top_radius, h, segments, 1.0f);
        if (bottom_radius > 0.0f) b.cap(bottom_radius, -h, segments, -1.0f);
    }
    return b.done();
}

std::shared_ptr<Mesh> PrimitiveMesh::box(const glm::vec3& size) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    // Each face: its normal axis and two in-plane axes.
    const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec3 n = axes[axis];
        const glm::vec3 u = axes[(axis + 1) % 3];
        const glm::vec3 v = axes[(axis + 2) % 3];
        for (float sign : {1.0f, -1.0f}) {
            // Multiplying by h leaves only the half size along the face's own axis. For size (2,
            // 4, 6) the +y face is centred at (0, 2, 0), with du = (0, 0, 3) and dv = (1, 0, 0).
            // Both signs use the same corner order, because triangle corrects the winding.
            const glm::vec3 c = n * sign * h;
            const glm::vec3 du = u * h;
            const glm::vec3 dv = v * h;
            b.quad(c - du - dv, c + du - dv, c + du + dv, c - du + dv, n * sign);
        }
    }
    return b.done();
}

std::shared_ptr<Mesh> PrimitiveMesh::prism(const glm::vec3& size, float apex) {
    Builder b;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 l(-h.x, -h.y, 0.0f);
    const glm::vec3 r(h.x, -h.y, 0.0f);
    // apex slides the top edge from the left side at 0 to the right side at 1; 0.5 gives a
    // symmetric roof.
    const glm::vec3 t(-h.x + size.x * std::clamp(apex, 0.0f, 1.0f), h.y, 0.0f);
    const glm::vec3 front(0.0f, 0.0f, h.z);
    for (float sign : {1.0f, -1.0f}) {
        const glm::vec3 z = front * sign;
        const glm::vec3 n(0.0f, 0.0f, sign);
        const uint32_t a = b.vertex(l + z, n, {0.0f, 1.0f});
        const uint32_t c = b.vertex(r + z, n, {1.0f, 1.0f});
        const uint32_t d = b.vertex(t + z, n, {std::clamp(apex, 0.0f, 1.0f), 0.0f});
        b.triangle(a, c, d);
    }
    const glm::vec3 centre = (l + r + t) / 3.0f;
    const glm::vec3 edges[3][2] = {{l, r}, {r, t}, {t, l}};
    for (const auto& e : edges) {
        const glm::vec3 along = e[1] - e[0];
        // An edge has two perpendiculars in the xy plane. The one pointing away from the
        // triangle's centre is the outward normal, so the next line flips it when it points
        // inward.
        glm::vec3 out = glm::normalize(glm::vec3(along.y, -along.x, 0.0f));
        if (glm::dot(out, (e[0] + e[1]) * 0.5f - centre) < 0.0f) out = -out;
        b.quad(e[0] + front, e[1] + front, e[1] - front, e[0] - front, out);
    }
    return b.done();
}

std::shared_ptr<Mesh> PrimitiveMesh::torus(float inner_radius, float outer_radius, int rings,
                                           int ring_segments) {
    Builder b;
    // An inner radius of 0.5 and an outer one of 1 give a ring of radius 0.75 and a tube of radius
    // 0.25. Swapping the two gives the same shape.
    const float major = (inner_radius + outer_radius) * 0.5f;
    const float minor = std::abs(outer_radius - inner_radius) * 0.5f;
    // rings counts the steps around the whole ring, ring_segments those around the tube.
    b.grid(std::max(rings, 3), std::max(ring_segments, 3), [=](float u, float v) {
        const float theta = u * TAU;
        const float phi = v * TAU;
        const glm::vec3 n(std::cos(phi) * std::sin(theta), std::sin(phi), std::cos(phi) * std::cos(theta));
        const glm::vec3 centre(std::sin(theta) * major, 0.0f, std::cos(theta) * major);
        return std::pair{centre + n * minor, n};
    });
    return b.done();
}

std::shared_ptr<Mesh> PrimitiveMesh::quad(const glm::vec2& size) {
    Builder b;
    const float x = size.x * 0.5f;
    const float y = size.y * 0.5f;
    // Stands upright in the xy plane, facing +z.
    b.quad({-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}, {0.0f, 0.0f, 1.0f});
    return b.done();
}

std::shared_ptr<Mesh> PrimitiveMesh::plane(const glm::vec2& size, int subdivide) {
    Builder b;
    // Counts extra cuts per side: 0 gives a single cell, 3 gives 4 by 4 cells with 32 triangles.
    // Negative values count as 0.
    const int cells = std::max(subdivide, 0) + 1;
    b.grid(cells, cells, [size](float u, float v) {
        return std::pair{glm::vec3((u - 0.5f) * size.x, 0.0f, (v - 0.5f) * size.y),
                         glm::vec3(0.0f, 1.0f, 0.0f)};
    });
    return b.done();
}

std::shared_ptr<Mesh> PrimitiveMesh::disc(float radius, int segments) {
    Builder b;
    b.cap(radius, 0.0f, std::max(segments, 3), 1.0f);
    return b.done();
}

std::shared_ptr<Mesh> PrimitiveMesh::lines(const std::vector<glm::vec3>& points, const glm::vec4& color) {
    Mesh::Surface s;
    s.primitive = Mesh::Primitive::Lines;
    s.positions = points;
    // Each segment takes its own two points, so a leftover point is dropped: 5 points give 2
    // segments. A connected path has to repeat its inner points.
    if (s.positions.size() % 2 != 0) s.positions.pop_back();
    s.colors.assign(s.positions.size(), color);
    return std::make_shared<Mesh>(std::move(s));
}
