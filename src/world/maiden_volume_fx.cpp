/*
 * Shows ice shards that circle the hero during the "cast" clip and burst from the right hand
 * during "attack". The shards are made once, hidden, and each frame is computed from the clip's
 * time alone, so they follow the animation without a clock of their own.
 */
#include "world/maiden_volume_fx.h"

#include <algorithm>
#include <cmath>

#include "world/hero_model.h"
#include "world/render/mesh_instance.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"

namespace {
constexpr float PI = 3.14159265358979f;
}

void MaidenVolumeFx::setup(HeroModel& hero, SkeletonNode& skeleton) {
    set_name("MaidenFrostFX");
    bind(hero, skeleton);
    // Frees the shards of an earlier setup, so a repeated call does not double them.
    for (auto& s : shards_) {
        if (MeshInstance* n = s.node.get()) n->queue_free();
    }
    shards_.clear();
    for (int i = 0; i < SHARD_COUNT; ++i) {
        // Three sizes in turn: 1, 1.2 and 1.4.
        const float k = 1.0f + 0.2f * static_cast<float>(i % 3);
        auto* node = create_child<MeshInstance>("Shard" + std::to_string(i),
                                                PrimitiveMesh::prism(glm::vec3(0.025f, 0.065f, 0.025f) * k));
        // One material per shard, because each carries its own opacity in its alpha.
        auto material = std::make_shared<StandardMaterial>(glm::vec4(0.82f, 0.85f, 0.72f, 0.0f));
        material->unshaded = true;
        material->transparent = true;
        material->casts_shadow = false;
        material->emission = {0.2f, 0.54f, 0.53f};
        material->emission_energy = 1.5f;
        node->material_override = material;
        node->cast_shadows = false;
        node->set_visible(false);
        shards_.push_back({node->handle<MeshInstance>(), material, 0.0f});
    }
}

void MaidenVolumeFx::process(double delta) {
    HeroRigEffect::process(delta);
    const HeroModel* h = hero();
    // Without a player the clip time would read as 0, so the shards are left as they are.
    if (!h || !player()) return;
    const std::string clip = clip_leaf();
    const float t = clip_time();
    const bool casting = clip == "cast" && !h->dead();
    const bool attacking = clip == "attack" && !h->dead();
    const glm::vec3 hand = attacking ? bone_origin("Hand.R") : glm::vec3(0.0f);
    for (int i = 0; i < static_cast<int>(shards_.size()); ++i) {
        Shard& shard = shards_[static_cast<size_t>(i)];
        MeshInstance* node = shard.node.get();
        if (!node) continue;
        const float phi = GOLDEN_ANGLE * static_cast<float>(i);
        // Stays 0 in any other clip and after death, which hides the shard below.
        float opacity = 0.0f;
        if (casting) {
            // Fades in over 0.25 seconds, holds at 0.8 and fades out from 3.45 to 4.1.
            opacity = std::clamp(t / 0.25f, 0.0f, 1.0f) * std::clamp((4.1f - t) / 0.65f, 0.0f, 1.0f) * 0.8f;
            const float a = phi + t * (2.7f + 0.3f * static_cast<float>(i % 3));
            const float r = 0.65f + 0.22f * std::sin(phi + t);
            // Shards climb from 0.1 towards 2.1 and wrap back to the bottom; the 0.17 step per
            // index staggers them.
            const float y = 0.1f + std::fmod(0.17f * static_cast<float>(i) + 0.9f * t, 2.0f);
            node->set_position({r * std::cos(a), y, r * std::sin(a)});
        } else if (attacking && i < 6 && t > 0.24f && t < 0.57f) {
            // Half a sine wave over the 0.33 second window, 0 at both ends and full at 0.405.
            // Meanwhile the ring of six widens from 0.07 to about 0.17 around the hand.
            opacity = std::sin(PI * (t - 0.24f) / 0.33f);
            node->set_position(hand + glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * (0.07f + 0.3f * (t - 0.24f)));
        }
        shard.opacity = opacity;
        node->set_visible(opacity > 0.005f);
        node->set_rotation_euler({2.0f * t + phi, phi, t});
        shard.material->albedo.a = opacity;
    }
}
