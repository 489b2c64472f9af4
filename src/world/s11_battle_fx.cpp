/*
 * Builds short-lived battle effects out of lines, rings and shards, then fades and removes them.
 * Each impact or ultimate opens one effect: a holder node at a world point, with the pieces as its
 * children placed relative to it. The pieces share one material, so process fades them all by
 * writing a single alpha. The effect list stays in order of creation, which lets new_effect drop
 * the oldest from the front when the list is full.
 */
#include "world/s11_battle_fx.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "world/render/color_space.h"
#include "world/render/mesh.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"
#include "world/up_turn.h"

namespace {

constexpr float PI = 3.14159265358979f;
constexpr float TAU = 2.0f * PI;

// Decides only the look of an impact: a shot from the attacker for these heroes, a burst at the
// target for the others.
bool ranged(const std::string& hero) {
    return hero == "windrunner" || hero == "drow_ranger" || hero == "lina" || hero == "lich" || hero == "huskar";
}

float smoothstep(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

glm::vec3 on_circle(float radius, float angle, float y) {
    return {radius * std::cos(angle), y, radius * std::sin(angle)};
}

// A flat band of 48 segments in the horizontal plane, from radius − width to radius.
std::shared_ptr<Mesh> band_mesh(float radius, float width) {
    // Unindexed: each segment adds two triangles, six vertices, so the band has 288. The normals
    // all point up, and the effects' material turns culling off so that the band shows from both
    // sides.
    Mesh::Surface s;
    const float inner = radius - width;
    constexpr int SEGMENTS = 48;
    for (int k = 0; k < SEGMENTS; ++k) {
        const float a = TAU * static_cast<float>(k) / SEGMENTS;
        const float b = TAU * static_cast<float>(k + 1) / SEGMENTS;
        const glm::vec3 p(std::cos(a), 0.0f, std::sin(a));
        const glm::vec3 q(std::cos(b), 0.0f, std::sin(b));
        for (const glm::vec3& v : {inner * p, radius * p, radius * q, inner * p, radius * q, inner * q}) {
            s.positions.push_back(v);
            s.normals.emplace_back(0.0f, 1.0f, 0.0f);
        }
    }
    return std::make_shared<Mesh>(std::move(s));
}

}  // namespace

// Also the list of heroes that have effects: impact and ultimate do nothing for an id without an
// entry here.
const std::map<std::string, std::string>& S11BattleFx::PALETTE() {
    static const std::map<std::string, std::string> palette{
        {"axe", "#dc5b42"},          {"jugg", "#f5ce70"},          {"antimage", "#b071f5"},
        {"drow_ranger", "#9ce7ff"},  {"phantom_assassin", "#70c4bd"}, {"windrunner", "#b6e48e"},
        {"lina", "#ff9351"},         {"lich", "#8dd4ff"},          {"omni_knight", "#f4dd93"},
        {"huskar", "#e77444"},       {"faceless_void", "#bda0f2"}, {"troll_warlord", "#74cfec"},
        {"bloodseeker", "#d84856"},  {"legion_commander", "#edc57d"}, {"riki", "#8cbfc6"},
    };
    return palette;
}

// Full opacity for the first 35% of the life, then a smooth fall to 0 at its end; at phase 0.675,
// halfway through the fade, it is 0.5.
float S11BattleFx::opacity_at(double phase) { return 1.0f - smoothstep(0.35f, 1.0f, static_cast<float>(phase)); }

// The returned reference points into effects_, so it holds only until the list next changes;
// callers add all their pieces before opening another effect.
S11BattleFx::Effect& S11BattleFx::new_effect(const glm::vec3& origin, const std::string& color, double life) {
    while (effects_.size() >= MAX_EFFECTS) {
        // The handle is empty if the node has already gone, in which case only the list entry is
        // left to remove.
        if (Node* old = effects_.front().node.get()) old->queue_free();
        effects_.erase(effects_.begin());
    }
    auto* holder = create_child<Node>("Effect");
    holder->set_position(origin);
    auto material = std::make_shared<StandardMaterial>(ColorSpace::from_hex(color.c_str()));
    material->unshaded = true;
    material->transparent = true;
    material->cull = Material::Cull::Disabled;
    material->casts_shadow = false;
    Effect e;
    e.node = Node::handle_of(holder);
    e.material = std::move(material);
    e.color = color;
    e.life = life;
    effects_.push_back(std::move(e));
    return effects_.back();
}

void S11BattleFx::line(Effect& e, const glm::vec3& from, const glm::vec3& to, float width) {
    const glm::vec3 d = to - from;
    const float length = glm::length(d);
    // Points this close give no usable direction to turn the cylinder towards, so nothing is
    // drawn.
    if (length < 0.001f) return;
    auto* piece = e.node->create_child<MeshInstance>("Line", PrimitiveMesh::cylinder(width, 0.6f * width, length, 5));
    piece->material_override = e.material;
    piece->cast_shadows = false;
    // The cylinder is placed by its middle, so the midpoint makes it reach from one end to the
    // other.
    piece->set_position(0.5f * (from + to));
    piece->transform().rotation = up_turn::towards(d);
}

void S11BattleFx::ring(Effect& e, const glm::vec3& at, float radius, float width, bool vertical) {
    auto* piece = e.node->create_child<MeshInstance>("Ring", band_mesh(radius, width));
    piece->material_override = e.material;
    piece->cast_shadows = false;
    piece->set_position(at);
    // A quarter turn about x stands the flat band up in the xy plane.
    if (vertical) piece->set_rotation_euler({PI / 2.0f, 0.0f, 0.0f});
}

void S11BattleFx::shard(Effect& e, const glm::vec3& at, float length, float angle) {
    auto* piece = e.node->create_child<MeshInstance>(
        "Shard", PrimitiveMesh::prism({0.2f * length, length, 0.12f * length}));
    piece->material_override = e.material;
    piece->cast_shadows = false;
    piece->set_position(at);
    // The angle is in radians and sets both the turn and the lean. Callers pass the loop index, so
    // neighbouring shards differ: shard 2 turns by 2 and leans by 0.7.
    piece->set_rotation_euler({0.2f, angle, 0.35f * angle});
}

void S11BattleFx::impact(const std::string& hero, const glm::vec3& start, const glm::vec3& target) {
    auto colour = PALETTE().find(hero);
    if (colour == PALETTE().end()) return;
    Effect& e = new_effect(target, colour->second, IMPACT_LIFE);
    const glm::vec3 c(0.0f, 1.45f, 0.0f);
    if (ranged(hero)) {
        const float width = hero == "windrunner" || hero == "drow_ranger" ? 0.015f : 0.04f;
        // The holder stands at the target, so the attacker's position becomes an offset: from x =
        // 0 to a target at x = 5 the line starts at x = -5, 1.55 up, and ends above the target.
        line(e, start - target + glm::vec3(0.0f, 1.55f, 0.0f), c, width);
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * PI / 2.0f;
            shard(e, c + 0.13f * glm::vec3(std::cos(a), 0.15f, std::sin(a)), 0.22f, static_cast<float>(i));
        }
        return;
    }
    // Melee hits get an upright ring with three strokes rising from its centre, 120 degrees apart.
    ring(e, c, 0.28f, 0.05f, true);
    for (int i = 0; i < 3; ++i) {
        const float a = TAU * static_cast<float>(i) / 3.0f;
        line(e, c, c + glm::vec3(0.36f * std::cos(a), 0.22f, 0.36f * std::sin(a)), 0.024f);
    }
}

void S11BattleFx::ultimate(const std::string& hero, const glm::vec3& origin, const glm::vec3& target) {
    auto colour = PALETTE().find(hero);
    if (colour == PALETTE().end()) return;
    const bool dome = hero == "faceless_void";
    Effect& e = new_effect(origin, colour->second, dome ? DOME_LIFE : ULTIMATE_LIFE);
    // Here the holder stands at the caster, so pieces around the target need t added and pieces
    // around the caster do not.
    const glm::vec3 t = target - origin;
    const auto fi = [](int i) { return static_cast<float>(i); };
    if (dome) {
        const glm::vec3 m = 0.5f * t + glm::vec3(0.0f, 1.1f, 0.0f);
        // Half the distance plus a margin, so the dome centred between the two covers both until
        // the upper limit: 6 apart gives 4.4, 1 apart is raised to 2, and 20 apart is held at 8.
        const float r = std::clamp(glm::length(t) / 2.0f + 1.4f, 2.0f, 8.0f);
        for (int i = 0; i < 3; ++i)
            ring(e, m + glm::vec3(0.0f, fi(i - 1) * 0.5f, 0.0f), r - std::abs(fi(i - 1)) * 0.17f, 0.035f);
        ring(e, m, r, 0.03f, true);
        // The sphere needs a copy of the material because it is far fainter than the rings;
        // sharing theirs would give it their alpha.
        auto material = std::make_shared<StandardMaterial>(*e.material);
        material->albedo.a = 0.1f;
        auto* sphere = e.node->create_child<MeshInstance>("Dome", PrimitiveMesh::sphere(r, 12, 24));
        sphere->material_override = material;
        sphere->cast_shadows = false;
        sphere->set_position(m);
        e.dome = std::move(material);
    } else if (hero == "lina") {
        ring(e, t + glm::vec3(0.0f, 0.06f, 0.0f), 0.8f, 0.09f);
        for (int i = 0; i < 7; ++i) shard(e, t + on_circle(0.4f, TAU * fi(i) / 7.0f, 1.1f), 1.4f, fi(i));
    } else if (hero == "lich") {
        ring(e, t + glm::vec3(0.0f, 0.05f, 0.0f), 0.9f, 0.06f);
        // Odd shards sit 0.4 higher than even ones, at 1.0 against 0.6.
        for (int i = 0; i < 8; ++i)
            shard(e, t + on_circle(0.65f, TAU * fi(i) / 8.0f, 0.6f + 0.4f * fi(i % 2)), 0.65f, fi(i));
    } else if (hero == "drow_ranger" || hero == "windrunner" || hero == "huskar") {
        // Three parallel shots, the outer two shifted by the same offset at both ends.
        for (int i = 0; i < 3; ++i) {
            const glm::vec3 o(0.0f, fi(i - 1) * 0.24f, fi(i - 1) * 0.2f);
            line(e, glm::vec3(0.0f, 1.6f, 0.0f) + o, t + glm::vec3(0.0f, 1.4f, 0.0f) + o, 0.035f);
        }
        ring(e, {0.0f, 0.06f, 0.0f}, 0.72f, 0.045f);
    } else if (hero == "omni_knight") {
        ring(e, {0.0f, 0.05f, 0.0f}, 1.0f, 0.07f);
        // Eight spokes cross the ring on the ground, running from radius 0.7 to 1.2.
        for (int i = 0; i < 8; ++i) {
            const float a = TAU * fi(i) / 8.0f;
            line(e, on_circle(0.7f, a, 0.06f), on_circle(1.2f, a, 0.06f), 0.04f);
        }
        line(e, t + glm::vec3(0.0f, 3.1f, 0.0f), t + glm::vec3(0.0f, 0.3f, 0.0f), 0.1f);
    } else if (hero == "jugg") {
        // The rings climb from 0.3 to 1.56 and widen from 0.65 to 0.89.
        for (int i = 0; i < 4; ++i) ring(e, {0.0f, 0.3f + 0.42f * fi(i), 0.0f}, 0.65f + 0.08f * fi(i), 0.045f);
    } else if (hero == "antimage") {
        for (int i = 0; i < 2; ++i) ring(e, t + glm::vec3(0.0f, 0.9f + 0.8f * fi(i), 0.0f), 0.65f, 0.05f, true);
        line(e, {0.0f, 1.6f, 0.0f}, t + glm::vec3(0.0f, 1.5f, 0.0f), 0.055f);
    } else if (hero == "phantom_assassin" || hero == "riki") {
        for (int i = 0; i < 6; ++i) shard(e, t + on_circle(0.75f, TAU * fi(i) / 6.0f, 1.25f), 0.45f, fi(i));
        ring(e, t + glm::vec3(0.0f, 0.06f, 0.0f), 0.9f, 0.04f);
    } else if (hero == "troll_warlord") {
        for (int i = 0; i < 5; ++i)
            line(e, {0.0f, 1.2f, 0.0f}, t + on_circle(0.55f, TAU * fi(i) / 5.0f, 1.2f), 0.035f);
    } else if (hero == "legion_commander") {
        // Each pair of strokes meets in a peak 0.25 above its outer ends, giving three stacked
        // chevrons.
        for (int i = 0; i < 3; ++i) {
            const float y = 0.6f + 0.5f * fi(i);
            line(e, {-0.35f, y, 0.0f}, {0.0f, y + 0.25f, 0.0f}, 0.045f);
            line(e, {0.35f, y, 0.0f}, {0.0f, y + 0.25f, 0.0f}, 0.045f);
        }
    } else {
        // Palette heroes without a branch above, axe and bloodseeker, get this pattern around the
        // caster.
        for (int i = 0; i < 2; ++i) ring(e, {0.0f, 0.05f + 0.12f * fi(i), 0.0f}, 0.85f + 0.24f * fi(i), 0.06f);
        for (int i = 0; i < 6; ++i) shard(e, on_circle(0.75f, TAU * fi(i) / 6.0f, 0.4f), 0.42f, fi(i));
    }
}

void S11BattleFx::process(double delta) {
    Node::process(delta);
    // Survivors move to a new list in their old order, so the front stays the oldest effect.
    std::vector<Effect> kept;
    kept.reserve(effects_.size());
    for (Effect& e : effects_) {
        e.age += delta;
        const double phase = e.age / e.life;
        if (phase >= 1.0) {
            if (Node* node = e.node.get()) node->queue_free();
            continue;
        }
        const float opacity = opacity_at(phase);
        e.material->albedo.a = opacity;
        // The same 0.1 the dome starts with, so it fades in step with the rings without a jump on
        // the first frame.
        if (e.dome) e.dome->albedo.a = 0.1f * opacity;
        kept.push_back(std::move(e));
    }
    effects_ = std::move(kept);
}

void S11BattleFx::clear() {
    for (Effect& e : effects_) {
        // Nodes are only queued for freeing, while the list is emptied at once, so process no
        // longer touches these effects.
        if (Node* node = e.node.get()) node->queue_free();
    }
    effects_.clear();
}
