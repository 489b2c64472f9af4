/*
 * Animates sparks in the hands from the hero's current clip and its time, and builds a short-lived
 * bolt mesh when an impact cue arrives. setup creates the hand nodes once; process then scales
 * them by strength and rebuilds their line meshes while they show. discharge_event turns a cue
 * into a world position, which discharge joins to the right hand through bolt_points. Sparks and
 * bolts share the one material made in setup.
 */
#include "world/zuus_volume_fx.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "app_core/graphics_quality.h"
#include "world/hero_model.h"
#include "world/render/bone_attachment.h"
#include "world/render/color_space.h"
#include "world/render/mesh_instance.h"
#include "world/render/node_timer.h"
#include "world/render/primitive_mesh.h"
#include "world/render/scene.h"
#include "world/render/skeleton_node.h"
#include "world/render/standard_material.h"
#include "world/territory_stage.h"
#include "world/territory_world.h"
#include "world/up_turn.h"

namespace {

constexpr float TAU = 6.28318530717959f;
constexpr const char* HANDS[2] = {"Hand.R", "Hand.L"};

// Eased step from 0 at a to 1 at b, flat at both ends. The edges must differ, as their distance is
// the divisor.
float smoothstep(float a, float b, float x) {
    const float u = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

}  // namespace

void ZuusVolumeFx::setup(HeroModel& hero, SkeletonNode& skeleton) {
    bind(hero, skeleton);
    core_ = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#fff0bc"));
    core_->unshaded = true;
    // The bolt is made of flat ribbons with this material, so both faces have to be drawn.
    core_->cull = Material::Cull::Disabled;
    core_->casts_shadow = false;
    core_->emission = glm::vec3(ColorSpace::from_hex("#ff9d27"));
    core_->emission_energy = 2.8f;
    for (int i = 0; i < 2; ++i) {
        auto* hand = skeleton.create_child<BoneAttachment>(std::string("ZuusHand") + (i == 0 ? "R" : "L"), HANDS[i]);
        hand->set_meta(MARKER, true);
        auto* charge = hand->create_child<Node>("Charge");
        charge->set_position({0.0f, 0.2f, 0.0f});
        // Hidden until process finds a clip that charges this hand.
        charge->set_visible(false);
        auto* orb = charge->create_child<MeshInstance>("Orb", PrimitiveMesh::sphere(0.055f, 6, 12));
        orb->material_override = core_;
        orb->cast_shadows = false;
        auto* lines = charge->create_child<MeshInstance>("Sparks");
        lines->material_override = core_;
        lines->cast_shadows = false;
        orbs_[i] = Node::handle_of(charge);
        bolts_[i] = lines->handle<MeshInstance>();
    }
}

// Each clip multiplies a rise by a fall, so the charge swells, holds and fades. In "attack" it is
// half strength at 0.12 s, full from 0.2 to 0.4 s, half again at 0.46 s and gone by 0.52 s. Only
// "cast" charges the left hand.
float ZuusVolumeFx::strength(const std::string& clip, float t, int hand) {
    if (clip == "cast") return smoothstep(0.15f, 0.58f, t) * (1.0f - smoothstep(1.9f, 2.4f, t));
    if (hand != 0) return 0.0f;
    if (clip == "victory") return smoothstep(0.2f, 0.58f, t) * (1.0f - smoothstep(2.5f, 3.0f, t));
    if (clip == "attack") return smoothstep(0.04f, 0.2f, t) * (1.0f - smoothstep(0.4f, 0.52f, t));
    return 0.0f;
}

void ZuusVolumeFx::process(double delta) {
    HeroRigEffect::process(delta);
    const HeroModel* h = hero();
    if (!h || !player()) return;
    const std::string clip = clip_leaf();
    const float t = clip_time();
    const int rays = GraphicsQuality::resolved() == "low" ? 3 : 5;
    for (int i = 0; i < 2; ++i) {
        Node* charge = orbs_[i].get();
        MeshInstance* lines = bolts_[i].get();
        if (!charge || !lines) continue;
        const float s = h->dead() ? 0.0f : strength(clip, t, i);
        // A charge too faint to see is hidden, which also skips building its mesh.
        const bool shown = s > 0.01f;
        charge->set_visible(shown);
        if (!shown) continue;
        charge->set_scale(glm::vec3(s));
        std::vector<glm::vec3> points;
        // Four segments of two points each per ray: 40 points for five rays.
        points.reserve(static_cast<size_t>(rays) * 8);
        for (int j = 0; j < rays; ++j) {
            // Rays are spread evenly, 72 degrees apart when there are five, and the whole fan
            // turns at 4 radians per second of clip time.
            const float angle = TAU * static_cast<float>(j) / static_cast<float>(rays) + 4.0f * t;
            glm::vec3 previous(0.0f);
            for (int k = 1; k <= 4; ++k) {
                const float fk = static_cast<float>(k);
                // Each step goes 0.028 further out, to 0.112 at the tip, while the fast sine
                // shakes the height by up to 0.02. The charge's scale shrinks both.
                const glm::vec3 p(0.028f * fk * std::cos(angle), 0.02f * std::sin(27.0f * t + static_cast<float>(j) + fk),
                                  0.028f * fk * std::sin(angle));
                // Points go in as pairs, one pair per segment, so each inner joint appears twice.
                points.push_back(previous);
                points.push_back(p);
                previous = p;
            }
        }
        lines->mesh = PrimitiveMesh::lines(points, glm::vec4(1.0f));
    }
}

void ZuusVolumeFx::discharge_event(const Dict& cue) {
    const HeroModel* h = hero();
    if (!h) return;
    TerritoryWorld* world = nullptr;
    // The effect has no direct link to the world, so it climbs the hero's ancestors until a stage
    // supplies one. A hero outside any stage fires no bolt.
    for (Node* p = h->parent(); p && !world; p = p->parent()) {
        if (auto* stage = dynamic_cast<TerritoryStage*>(p)) world = stage->world();
    }
    if (!world) return;
    const HeroModel* target = world->get_model(QString::fromStdString(dict::get_string(cue, "targetId")));
    if (!target) return;
    // Aims above the target's origin instead of at it.
    discharge(target->global_position() + glm::vec3(0.0f, 1.15f, 0.0f));
}

std::vector<glm::vec3> ZuusVolumeFx::bolt_points(const glm::vec3& start, const glm::vec3& target) {
    const glm::vec3 d = target - start;
    const glm::vec3 lateral = up_turn::across(d);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    std::vector<glm::vec3> points{start};
    for (int k = 1; k <= BOLT_SEGMENTS; ++k) {
        const float fk = static_cast<float>(k);
        glm::vec3 p = start + d * (fk / BOLT_SEGMENTS);
        // The jag comes from sines of the step number, not from random values, so the same ends
        // give the same bolt. At k = 1 it is about 0.109 along lateral and -0.043 along up.
        if (k < BOLT_SEGMENTS) p += lateral * (0.12f * std::sin(13.7f * fk)) + up * (0.1f * std::cos(8.3f * fk));
        // The last point is the target itself, free of rounding from the division.
        points.push_back(k == BOLT_SEGMENTS ? target : p);
    }
    return points;
}

void ZuusVolumeFx::discharge(const glm::vec3& target) {
    const SkeletonNode* s = skeleton();
    if (!s || !scene()) return;
    // The bone's origin is in skeleton space; w = 1 makes the matrix apply its translation too.
    const glm::vec3 start = glm::vec3(s->global_matrix() * glm::vec4(bone_origin("Hand.R"), 1.0f));
    const glm::vec3 d = target - start;
    // Too short a bolt has no dependable direction to build a width from.
    if (glm::length(d) < 0.05f) return;
    // Two crossed ribbons, one widened sideways and one upwards, keep the bolt visible when one of
    // them is seen edge-on. Each is 0.06 wide in total.
    const glm::vec3 widths[2] = {up_turn::across(d) * 0.03f, glm::vec3(0.0f, 0.03f, 0.0f)};
    const std::vector<glm::vec3> points = bolt_points(start, target);
    Mesh::Surface ribbon;
    for (size_t k = 1; k < points.size(); ++k) {
        const glm::vec3& a = points[k - 1];
        const glm::vec3& b = points[k];
        for (const glm::vec3& w : widths) {
            // Two triangles per ribbon piece: 12 segments, 2 ribbons and 6 vertices make 144
            // positions.
            for (const glm::vec3& v : {a - w, a + w, b + w, a - w, b + w, b - w}) ribbon.positions.push_back(v);
        }
    }
    // The points are already in world space, so the bolt hangs on the scene's root and does not
    // follow the hand.
    auto* bolt = scene()->root()->create_child<MeshInstance>("ZuusImpactBolt", std::make_shared<Mesh>(std::move(ribbon)));
    bolt->material_override = core_;
    bolt->cast_shadows = false;
    NodeHandle<MeshInstance> handle = bolt->handle<MeshInstance>();
    // The callback holds a handle, not a pointer, so a bolt already gone by then is skipped.
    NodeTimer::after(bolt, BOLT_SECONDS, [handle] {
        if (MeshInstance* b = handle.get()) b->queue_free();
    });
}
