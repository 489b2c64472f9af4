/*
 * Turns simple solids into flat-shaded triangles, sorted into one surface per palette slot. Each
 * shape is broken down into convex polygons or slab outlines that end in `face`, the one place
 * that applies the placement, works out the normal and appends vertices and indices. The current
 * joint and placement are shared state read at that moment, so they must be set before a shape is
 * added. Corner order decides which way a face looks, so each shape lists its corners
 * counter-clockwise from outside. Writing out copies the surfaces and leaves the builder as it
 * was.
 */
#include "figure_builder.h"

#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

namespace {

constexpr float TAU = 6.28318530718f;

// Two unit vectors across a direction.
void basis(glm::vec3 axis, glm::vec3& u, glm::vec3& v) {
    // The reference must not run along the axis, or the cross product would be zero and
    // normalising it would give NaN; nearly upright axes therefore take x instead of y. Taken in
    // the order u, axis, v the result is right-handed, so turning a shape onto it keeps its
    // winding.
    const glm::vec3 ref = std::abs(axis.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
    u = glm::normalize(glm::cross(ref, axis));
    v = glm::cross(u, axis);
}

}  // namespace

void FigureBuilder::face(Slot slot, const std::vector<glm::vec3>& corners, bool centre_fan) {
    if (corners.size() < 3) return;
    std::vector<glm::vec3> p;
    p.reserve(corners.size() + 1);
    for (const auto& c : corners) p.push_back(glm::vec3(placement_ * glm::vec4(c, 1.0f)));
    glm::vec3 n(0.0f);
    // Summing the cross products round the closed outline gives a vector along the normal, twice
    // the area long, wherever the polygon lies. It uses every corner, so a few corners in one line
    // do not spoil it. A sum near zero means no area, and the face is dropped before the division.
    for (size_t i = 0; i < p.size(); ++i) n += glm::cross(p[i], p[(i + 1) % p.size()]);
    const float len = glm::length(n);
    if (len < 1e-8f) return;
    n /= len;
    GltfWriterSurface& s = surfaces_[static_cast<size_t>(slot)];
    // Indices count from the vertices already in this slot's surface, so this must be read before
    // `put` adds more.
    const auto base = static_cast<unsigned>(s.positions.size());
    const auto put = [&](const glm::vec3& q) {
        s.positions.push_back(q);
        s.normals.push_back(n);
        s.joints.emplace_back(joint_, 0, 0, 0);
        s.weights.emplace_back(1.0f, 0.0f, 0.0f, 0.0f);
    };
    for (const auto& q : p) put(q);
    const auto count = static_cast<unsigned>(p.size());
    // The extra vertex at the mean of the corners gives one triangle per edge, which also fits a
    // concave outline as long as all of its edge can be seen from that mean. The plain fan from
    // the first corner needs a convex outline and makes two triangles fewer than it has corners.
    if (centre_fan) {
        glm::vec3 centre(0.0f);
        for (const auto& q : p) centre += q;
        put(centre / static_cast<float>(count));
        for (unsigned i = 0; i < count; ++i)
            s.indices.insert(s.indices.end(), {base + count, base + i, base + (i + 1) % count});
    } else {
        for (unsigned i = 1; i + 1 < count; ++i)
            s.indices.insert(s.indices.end(), {base, base + i, base + i + 1});
    }
}

void FigureBuilder::polygon(Slot slot, const std::vector<glm::vec3>& corners) {
    face(slot, corners, false);
}

void FigureBuilder::box(Slot slot, glm::vec3 c, glm::vec3 size) {
    const glm::vec3 h = size * 0.5f;
    glm::vec3 v[8];
    // The bits of the index pick the signs: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 is binary
    // 101, so it lies at +x, -y, +z.
    for (int i = 0; i < 8; ++i)
        v[i] = c + glm::vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
    quad(slot, v[4], v[5], v[7], v[6]);  // +z
    quad(slot, v[1], v[0], v[2], v[3]);  // -z
    quad(slot, v[5], v[1], v[3], v[7]);  // +x
    quad(slot, v[0], v[4], v[6], v[2]);  // -x
    quad(slot, v[6], v[7], v[3], v[2]);  // +y
    quad(slot, v[0], v[1], v[5], v[4]);  // -y
}

void FigureBuilder::frustum(Slot slot, glm::vec3 base, glm::vec2 r0, glm::vec2 r1, float height,
                            int sides, bool caps) {
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    std::vector<glm::vec3> lo, hi;
    for (int i = 0; i < sides; ++i) {
        // The half step turns a flat facet, not an edge, toward +z. Radii reach to the corners:
        // with 4 sides and a radius of 0.1 the flats lie about 0.071 from the middle.
        const float a = TAU * (static_cast<float>(i) + 0.5f) / static_cast<float>(sides);
        lo.push_back(base + glm::vec3(std::sin(a) * r0.x, 0, std::cos(a) * r0.y));
        hi.push_back(top + glm::vec3(std::sin(a) * r1.x, 0, std::cos(a) * r1.y));
    }
    for (int i = 0; i < sides; ++i) {
        const int j = (i + 1) % sides;
        // With both top radii zero the upper ring is a single point, so each side is a triangle
        // and there is no top to cap.
        if (r1.x <= 0.0f && r1.y <= 0.0f) {
            polygon(slot, {lo[i], lo[j], top});
        } else {
            quad(slot, lo[i], lo[j], hi[j], hi[i]);
        }
    }
    if (!caps) return;
    if (r1.x > 0.0f || r1.y > 0.0f) polygon(slot, hi);
    // The ring runs counter-clockwise seen from above, so it is reversed to make the bottom cap
    // look down.
    std::vector<glm::vec3> bottom(lo.rbegin(), lo.rend());
    if (r0.x > 0.0f || r0.y > 0.0f) polygon(slot, bottom);
}

void FigureBuilder::tube(Slot slot, glm::vec3 a, glm::vec3 b, float r0, float r1, int sides,
                         bool caps) {
    const glm::vec3 d = b - a;
    const float length = glm::length(d);
    if (length < 1e-6f) return;
    const glm::vec3 axis = d / length;
    glm::vec3 u, v;
    basis(axis, u, v);
    // A frustum built along +y, turned onto the segment.
    const glm::mat4 turn(glm::vec4(u, 0), glm::vec4(axis, 0), glm::vec4(v, 0), glm::vec4(a, 1));
    const glm::mat4 saved = placement_;
    // The turn acts first and the caller's placement after it, so a tube inside a placed part
    // lands where its two points would. The saved placement must be put back, or later shapes
    // would be turned too.
    placement_ = saved * turn;
    frustum(slot, glm::vec3(0), {r0, r0}, {r1, r1}, length, sides, caps);
    placement_ = saved;
}

void FigureBuilder::ball(Slot slot, glm::vec3 c, glm::vec3 r, int rings, int segments) {
    const auto at = [&](int ring, int seg) {
        const float phi = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
        const float a = TAU * static_cast<float>(seg) / static_cast<float>(segments);
        return c + glm::vec3(std::sin(phi) * std::sin(a) * r.x, std::cos(phi) * r.y, std::sin(phi) * std::cos(a) * r.z);
    };
    // Bands of flat four-cornered facets (the corners of a band's cell lie in one plane),
    // closed by fans of triangles at the poles.
    for (int ring = 0; ring < rings; ++ring) {
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 p00 = at(ring, s), p01 = at(ring, s + 1), p10 = at(ring + 1, s), p11 = at(ring + 1, s + 1);
            // Ring 0 starts at the +y pole, where p00 and p01 coincide; in the last ring p10 and
            // p11 do. Three corners are used there, so 3 rings of 6 segments give 6 + 12 + 6 = 24
            // triangles. At least 2 rings are needed: a single one has both ends at poles and no
            // area.
            if (ring == 0) {
                polygon(slot, {p00, p10, p11});
            } else if (ring == rings - 1) {
                polygon(slot, {p00, p10, p01});
            } else {
                polygon(slot, {p00, p10, p11, p01});
            }
        }
    }
}

void FigureBuilder::spike(Slot slot, glm::vec3 base, glm::vec3 tip, float radius, int sides) {
    tube(slot, base, tip, radius, 0.0f, sides, true);
}

void FigureBuilder::slab(Slot slot, const std::vector<glm::vec2>& outline_given, float thickness) {
    std::vector<glm::vec2> given = outline_given;
    if (slab_mirror_) {
        for (auto& p : given) p.x = -p.x;
    }
    // Either winding is accepted: a clockwise outline is turned round so every face looks out.
    float area = 0.0f;
    // Twice the signed area, positive for counter-clockwise. It is taken after the mirroring
    // because negating x reverses the winding: (0,0), (1,0), (1,1) gives 1, and its mirror image
    // gives -1 and is turned round.
    for (size_t i = 0; i < given.size(); ++i) {
        const glm::vec2 a = given[i], b = given[(i + 1) % given.size()];
        area += a.x * b.y - b.x * a.y;
    }
    const std::vector<glm::vec2> outline =
        area >= 0.0f ? given : std::vector<glm::vec2>(given.rbegin(), given.rend());
    const float h = thickness * 0.5f;
    std::vector<glm::vec3> front, back;
    for (const auto& p : outline) front.emplace_back(p.x, p.y, h);
    for (auto it = outline.rbegin(); it != outline.rend(); ++it)
        back.emplace_back(it->x, it->y, -h);
    // Outlines of more than four corners are fanned from their mean, so they may be concave within
    // the limits of that fan; smaller ones should be convex.
    face(slot, front, outline.size() > 4);
    face(slot, back, outline.size() > 4);
    for (size_t i = 0; i < outline.size(); ++i) {
        const glm::vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        quad(slot, {a.x, a.y, -h}, {b.x, b.y, -h}, {b.x, b.y, h}, {a.x, a.y, h});
    }
}

void FigureBuilder::write_to(GltfWriter& writer, const std::array<int, SLOT_COUNT>& materials,
                             int node, int skin, const std::string& name, float scale) const {
    std::vector<GltfWriterSurface> out;
    for (int i = 0; i < SLOT_COUNT; ++i) {
        if (surfaces_[i].indices.empty()) continue;
        // Works on a copy, so one builder can be written again at another scale. Normals stay as
        // they are, since scaling all axes alike does not turn them.
        GltfWriterSurface s = surfaces_[i];
        for (auto& p : s.positions) p *= scale;
        s.material = materials[i];
        out.push_back(std::move(s));
    }
    if (out.empty()) return;
    writer.set_mesh(node, writer.add_mesh(name, out), skin);
}

int FigureBuilder::triangles() const {
    int n = 0;
    for (const auto& s : surfaces_) n += static_cast<int>(s.indices.size() / 3);
    return n;
}

bool FigureBuilder::empty() const {
    return triangles() == 0;
}

void FigureBuilder::extend(glm::vec3& lo, glm::vec3& hi) const {
    for (const auto& s : surfaces_) {
        for (const auto& p : s.positions) {
            // The bounds only grow, so the caller must start them at a real point or turned inside
            // out. Positions include the placement but not the scale given to `write_to`.
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
    }
}
