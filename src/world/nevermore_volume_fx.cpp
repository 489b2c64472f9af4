/*
 * Builds a pool of smoke puffs and embers once and then moves the same nodes in endless cycles.
 * setup() creates the nodes, and process() works out each one's place, size and visibility afresh
 * from the clock and its index, so nothing but time_ carries over between frames. The hero's death
 * time gives one fade factor that both groups obey.
 */
#include "world/nevermore_volume_fx.h"

#include <algorithm>
#include <cmath>

#include "world/hero_model.h"
#include "world/render/color_space.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/shader.h"
#include "world/render/shader_material.h"
#include "world/render/standard_material.h"

namespace {

constexpr float PI = 3.14159265358979f;

float smoothstep(float a, float b, float x) {
    const float u = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return u * u * (3.0f - 2.0f * u);
}

float wrap01(float x) { return x - std::floor(x); }

}  // namespace

void NevermoreVolumeFx::setup(HeroModel& hero, SkeletonNode& skeleton) {
    bind(hero, skeleton);
    // A repeated setup() first releases the old nodes and clears their handles, so process() never
    // drives two sets.
    for (auto* list : {&wisps_, &embers_}) {
        for (auto& h : *list) {
            if (MeshInstance* n = h.get()) n->queue_free();
        }
        list->clear();
    }
    // Wisps and embers share this one mesh, and each node's scale gives it its size and shape.
    const auto puff = PrimitiveMesh::sphere(1.0f, 6, 12);
    auto smoke = std::make_shared<ShaderMaterial>(Shader::load("nevermore_wisp"));
    smoke->unshaded = true;
    smoke->transparent = true;
    smoke->depth_write = false;
    smoke->casts_shadow = false;
    smoke->fallback = StandardMaterial(glm::vec4(0.025f, 0.006f, 0.012f, 0.12f));
    smoke->fallback.unshaded = true;
    smoke->fallback.transparent = true;
    for (int i = 0; i < WISP_COUNT; ++i) {
        auto* wisp = create_child<MeshInstance>("Wisp" + std::to_string(i), puff);
        wisp->material_override = smoke;
        wisp->cast_shadows = false;
        wisps_.push_back(wisp->handle<MeshInstance>());
    }
    auto glow = std::make_shared<StandardMaterial>(ColorSpace::from_hex("#c82118"));
    glow->unshaded = true;
    glow->casts_shadow = false;
    for (int i = 0; i < EMBER_COUNT; ++i) {
        auto* ember = create_child<MeshInstance>("Ember" + std::to_string(i), puff);
        ember->material_override = glow;
        ember->cast_shadows = false;
        ember->set_scale({0.009f, 0.025f, 0.009f});
        embers_.push_back(ember->handle<MeshInstance>());
    }
}

void NevermoreVolumeFx::process(double delta) {
    HeroRigEffect::process(delta);
    const HeroModel* h = hero();
    if (!h) return;
    time_ += delta;
    const float t = static_cast<float>(time_);
    const float death = h->dead() ? static_cast<float>(h->state_time()) : 0.0f;
    // Full strength until 0.6 s after death, half at 1.2 s and nothing from 1.8 s on. A living
    // hero has death = 0, so fade is 1.
    const float fade = 1.0f - smoothstep(0.6f, 1.8f, death);
    for (size_t i = 0; i < wisps_.size(); ++i) {
        MeshInstance* wisp = wisps_[i].get();
        if (!wisp) continue;
        const float fi = static_cast<float>(i);
        // p runs from 0 to 1 in about 2.6 s and starts over; sixteen steps of 0.0618 spread the
        // wisps over nearly a whole cycle.
        const float p = wrap01(0.38f * t + 0.0618f * fi);
        const float angle = 2.4f * fi + 2.0f * p;
        const float radius = 0.17f + 0.19f * p;
        // The sine is zero at both ends of the cycle, so the jump from the outer end back to the
        // start is not seen. At p = 0.5 the size peaks near 0.16.
        const float size = (0.11f + 0.1f * p) * std::sin(PI * p) * fade;
        wisp->set_position({radius * std::cos(angle), 0.055f + 0.16f * p, radius * std::sin(angle)});
        wisp->set_scale({1.6f * size, 0.5f * size, size});
        wisp->set_visible(size > 1e-4f);
    }
    for (size_t i = 0; i < embers_.size(); ++i) {
        MeshInstance* ember = embers_[i].get();
        if (!ember) continue;
        const float fi = static_cast<float>(i);
        const float p = wrap01(0.45f * t + 0.143f * fi);
        const float angle = 2.4f * fi + p;
        ember->set_position({0.26f * std::cos(angle), 0.08f + 0.46f * p, 0.26f * std::sin(angle)});
        // Embers do not shrink, so they are hidden near both ends of the cycle to cover their jump
        // back down.
        ember->set_visible(fade > 0.01f && p > 0.15f && p < 0.85f);
    }
}
