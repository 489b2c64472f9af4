/*
 * Turns simple shapes into flat-shaded triangles, grouped by material for a glTF mesh. The shape
 * methods compute corners and pass them to `quad` or `triangle`, which pick a jittered colour and
 * hand over to `put_triangle`, where the placement and the face normal are applied. Jitter and
 * roughness draw from one shared random stream, so adding, dropping or reordering shapes changes
 * the look of those that follow. `write_to` comes last and copies the surfaces out in order of
 * first use.
 */
#include "low_poly_builder.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr float TAU = 6.28318530718f;

// The sRGB curve undone for one channel in 0..1: a straight line near black, a power above it. Hex
// 80 is 0.502 and comes out near 0.216.
float to_linear(float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); }

// Rotates about y; a quarter turn takes +z to +x, the same sense as the sin/cos directions used
// for the round shapes.
glm::vec3 turn(glm::vec3 p, float yaw) {
    const float c = std::cos(yaw), s = std::sin(yaw);
    return {p.x * c + p.z * s, p.y, -p.x * s + p.z * c};
}

}  // namespace

float SceneRandom::next() {
    // xorshift32: the same sequence on every platform.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, so the largest result is 16777215/16777216 and rounding
    // can't produce 1.
    return static_cast<float>(state_ >> 8) / 16777216.0f;
}

glm::vec4 LowPolyBuilder::linear(const char* hex) {
    const std::string h = hex[0] == '#' ? hex + 1 : hex;
    const auto channel = [&](int i) { return to_linear(static_cast<float>(std::stoi(h.substr(i * 2, 2), nullptr, 16)) / 255.0f); };
    return {channel(0), channel(1), channel(2), 1.0f};
}

glm::vec4 LowPolyBuilder::jittered(const char* color, float jitter) {
    const glm::vec4 col = linear(color);
    // One factor for all three channels changes brightness but keeps the hue; a jitter of 0.06
    // gives 0.94 to 1.06. The draw happens even at jitter 0, so the stream still advances.
    const float k = 1.0f + jitter * (random_.next() * 2.0f - 1.0f);
    return glm::vec4(glm::vec3(col) * k, 1.0f);
}

void LowPolyBuilder::put_triangle(const std::string& material, glm::vec3 a, glm::vec3 b, glm::vec3 c, const glm::vec4& col,
                          glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
    const auto place = [&](glm::vec3 p) { return glm::vec3(placement_ * glm::vec4(p, 1.0f)); };
    a = place(a);
    b = place(b);
    c = place(c);
    // Taken after placement, so the normal fits the final shape. Corners run counter-clockwise
    // seen from the outside.
    glm::vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // Collapsed triangles have no normal to divide by. A cone (`r1` of 0) relies on this: the
    // second half of each side quad has two equal corners and is dropped here.
    if (len < 1e-7f) return;
    n /= len;
    auto it = surfaces_.find(material);
    if (it == surfaces_.end()) {
        it = surfaces_.emplace(material, GltfWriterSurface{}).first;
        // The map sorts by name, so the order of first use is kept separately.
        order_.push_back(material);
    }
    GltfWriterSurface& s = it->second;
    // Corners are never shared between triangles, as each carries its own face's normal and
    // colour. The fifth triangle of a surface starts at index 12.
    const auto base = static_cast<unsigned>(s.positions.size());
    for (const auto& [p, uv] : {std::pair{a, ua}, std::pair{b, ub}, std::pair{c, uc}}) {
        s.positions.push_back(p);
        s.normals.push_back(n);
        s.uvs.push_back(uv);
        s.colors.push_back(col);
    }
    s.indices.insert(s.indices.end(), {base, base + 1, base + 2});
}

void LowPolyBuilder::triangle(const std::string& material, glm::vec3 a, glm::vec3 b, glm::vec3 c, const char* color,
                              float jitter, glm::vec2 ua, glm::vec2 ub, glm::vec2 uc) {
    put_triangle(material, a, b, c, jittered(color, jitter), ua, ub, uc);
}

void LowPolyBuilder::quad(const std::string& material, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d,
                          const char* color, float jitter) {
    // One colour for both halves, so a flat face reads as one facet.
    const glm::vec4 col = jittered(color, jitter);
    put_triangle(material, a, b, c, col, {0, 1}, {1, 1}, {1, 0});
    put_triangle(material, a, c, d, col, {0, 1}, {1, 0}, {0, 0});
}

void LowPolyBuilder::box(const std::string& material, glm::vec3 center, glm::vec3 size, const char* color, float yaw) {
    const glm::vec3 h = size * 0.5f;
    glm::vec3 v[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of `i` choose the sides: corner 5 (binary 101) is +x, -y, +z. The face lists
        // below depend on this numbering.
        const glm::vec3 local((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        v[i] = center + turn(local, yaw);
    }
    quad(material, v[4], v[5], v[7], v[6], color);  // +z
    quad(material, v[1], v[0], v[2], v[3], color);  // -z
    quad(material, v[5], v[1], v[3], v[7], color);  // +x
    quad(material, v[0], v[4], v[6], v[2], color);  // -x
    quad(material, v[6], v[7], v[3], v[2], color);  // +y
    quad(material, v[0], v[1], v[5], v[4], color);  // -y
}

void LowPolyBuilder::cylinder(const std::string& material, glm::vec3 base, float r0, float r1, float height, int sides,
                              const char* color, float yaw, bool caps) {
    const glm::vec3 top = base + glm::vec3(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = yaw + TAU * i / sides, a1 = yaw + TAU * (i + 1) / sides;
        const glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        quad(material, base + d0 * r0, base + d1 * r0, top + d1 * r1, top + d0 * r1, color);
        if (caps) {
            // The two caps list their rim corners in opposite order, so the top faces up and the
            // bottom down. A zero radius has no cap and makes no colour draw.
            if (r1 > 0.0f) triangle(material, top, top + d0 * r1, top + d1 * r1, color, 0.03f);
            if (r0 > 0.0f) triangle(material, base, base + d1 * r0, base + d0 * r0, color, 0.03f);
        }
    }
}

void LowPolyBuilder::crystal(const std::string& material, glm::vec3 base, float radius, float height, int sides,
                             const char* color, float yaw, float tilt) {
    const glm::mat4 saved = placement_;
    // Read from the right: tilt first, then yaw to choose which way it leans, then the move to
    // `base`, all inside the caller's placement.
    placement_ = saved * glm::translate(glm::mat4(1.0f), base) * glm::rotate(glm::mat4(1.0f), yaw, {0, 1, 0}) *
                 glm::rotate(glm::mat4(1.0f), tilt, {1, 0, 0});
    // With a height of 10 the prism ends at 7.2 and the tip takes the rest. The foot is drawn in
    // to 0.8 of the radius and left open.
    const float body = height * 0.72f;
    const glm::vec3 tip(0, height, 0);
    for (int i = 0; i < sides; ++i) {
        const float a0 = TAU * i / sides, a1 = TAU * (i + 1) / sides;
        const glm::vec3 d0(std::sin(a0) * radius, 0, std::cos(a0) * radius), d1(std::sin(a1) * radius, 0, std::cos(a1) * radius);
        quad(material, d0 * 0.8f, d1 * 0.8f, d1 + glm::vec3(0, body, 0), d0 + glm::vec3(0, body, 0), color, 0.1f);
        triangle(material, d0 + glm::vec3(0, body, 0), d1 + glm::vec3(0, body, 0), tip, color, 0.12f);
    }
    // Without this, later shapes would inherit the tilt.
    placement_ = saved;
}

void LowPolyBuilder::rock(const std::string& material, glm::vec3 center, glm::vec3 radii, const char* color, float roughness) {
    const glm::vec3 p[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    const int faces[8][3] = {{0, 2, 4}, {4, 2, 1}, {1, 2, 5}, {5, 2, 0}, {4, 3, 0}, {1, 3, 4}, {5, 3, 1}, {0, 3, 5}};
    // Refine once: each face into four, the new corners pushed out onto the ball and roughed up.
    std::map<std::pair<int, int>, glm::vec3> mids;
    std::vector<glm::vec3> corners(p, p + 6);
    for (auto& c : corners) c *= 1.0f + roughness * (random_.next() - 0.5f);
    // Neighbouring faces name their common edge in opposite directions, so the key is sorted and
    // both get the same roughened point. Separate random points would open cracks.
    const auto mid = [&](int a, int b) {
        const auto key = std::minmax(a, b);
        auto it = mids.find(key);
        if (it != mids.end()) return it->second;
        glm::vec3 m = glm::normalize(corners[a] + corners[b]) * (1.0f + roughness * (random_.next() - 0.5f));
        return mids[key] = m;
    };
    for (const auto& f : faces) {
        const glm::vec3 a = corners[f[0]], b = corners[f[1]], c = corners[f[2]];
        const glm::vec3 ab = mid(f[0], f[1]), bc = mid(f[1], f[2]), ca = mid(f[2], f[0]);
        // The radii stretch the finished unit ball, so roughness scales with each axis.
        const auto put = [&](glm::vec3 x, glm::vec3 y, glm::vec3 z) {
            triangle(material, center + x * radii, center + y * radii, center + z * radii, color, 0.08f);
        };
        put(a, ab, ca);
        put(ab, b, bc);
        put(ca, bc, c);
        put(ab, bc, ca);
    }
}

void LowPolyBuilder::ring(const std::string& material, glm::vec3 center, float inner, float outer, float thickness,
                          int segments, const char* color) {
    const glm::vec3 up(0, thickness * 0.5f, 0);
    for (int i = 0; i < segments; ++i) {
        const float a0 = TAU * i / segments, a1 = TAU * (i + 1) / segments;
        const glm::vec3 d0(std::sin(a0), 0, std::cos(a0)), d1(std::sin(a1), 0, std::cos(a1));
        const glm::vec3 i0 = center + d0 * inner, i1 = center + d1 * inner, o0 = center + d0 * outer, o1 = center + d1 * outer;
        quad(material, i0 + up, o0 + up, o1 + up, i1 + up, color, 0.03f);
        quad(material, o0 - up, i0 - up, i1 - up, o1 - up, color, 0.03f);
        quad(material, o0 - up, o1 - up, o1 + up, o0 + up, color, 0.03f);
        // The inner wall runs from `i1` to `i0`, the reverse of the outer one, so that it faces
        // the hole.
        quad(material, i1 - up, i0 - up, i0 + up, i1 + up, color, 0.03f);
    }
}

void LowPolyBuilder::sheet(const std::string& material, glm::vec3 a, glm::vec3 b, float height, const char* color) {
    const glm::vec3 up(0, height, 0);
    // Zero jitter keeps both halves the exact same colour, though each still takes a draw.
    triangle(material, a, b, b + up, color, 0.0f, {0, 1}, {1, 1}, {1, 0});
    triangle(material, a, b + up, a + up, color, 0.0f, {0, 1}, {1, 0}, {0, 0});
}

void LowPolyBuilder::write_to(GltfWriter& writer, MaterialTable& materials, int node, const std::string& name) {
    std::vector<GltfWriterSurface> out;
    for (const std::string& material : order_) {
        // A copy, so the builder keeps its geometry after writing.
        GltfWriterSurface s = surfaces_.at(material);
        s.material = materials.id(writer, material);
        out.push_back(std::move(s));
    }
    // With nothing gathered, the node is left without a mesh.
    if (out.empty()) return;
    writer.set_mesh(node, writer.add_mesh(name, out));
}

int MaterialTable::id(GltfWriter& writer, const std::string& name) {
    auto it = ids_.find(name);
    if (it != ids_.end()) return it->second;
    // Ids are looked up by name alone, so a table must stay with one writer; with a second, it
    // would return ids the first one gave out.
    return ids_[name] = writer.add_material(name, glm::vec4(1.0f));
}
