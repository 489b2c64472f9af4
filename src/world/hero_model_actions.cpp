// HeroModel: timed attacks, reactions, the swing arc and the per-frame step.
#include <QEasingCurve>
#include <algorithm>
#include <cmath>

#include "data/s11_batch_assets.h"
#include "world/hero_model.h"
#include "world/hero_rig_effect.h"
#include "world/render/animation_player_node.h"
#include "world/render/color_space.h"
#include "world/render/mesh_instance.h"
#include "world/render/node_tween.h"
#include "world/render/primitive_mesh.h"
#include "world/render/standard_material.h"

namespace {

constexpr float PI = 3.14159265358979f;

// Heroes that snap straight to idle on a reset instead of blending there.
bool snaps_to_idle(const std::string& id) {
    return id == "viper" || id == "ursa" || id == "butcher" || id == "zuus" || id == "crystal_maiden" ||
           id == "s11_crystal_maiden" || id == "nevermore" || S11BatchAssets::has(id);
}

// Ursa and butcher are missing from this list although they snap to idle on a reset, so they keep
// the arc and get their own timing for it in `_spawn_swing_arc`.
bool shows_arc(const std::string& id) {
    return !(id == "viper" || id == "nevermore" || id == "zuus" || id == "crystal_maiden" ||
             id == "s11_crystal_maiden" || S11BatchAssets::has(id));
}

// Replaces only the x angle and keeps yaw and roll. A null node is ignored, so the per-frame step
// can pass an absent arm unchecked.
void set_pitch(Node* node, float pitch) {
    if (!node) return;
    glm::vec3 e = node->transform().euler();
    e.x = pitch;
    node->set_rotation_euler(e);
}

}  // namespace

// Starts the swing of one event, possibly part-way through. The stored id marks the swing as
// running: `play_cast` queues behind it, and `sync_attack_impact` uses it to tell whether this
// event has already begun.
void HeroModel::begin_timed_attack(const Dict& event, double playback_rate, double now) {
    if (dead_) return;
    timed_attack_id_ = dict::get_string(event, "id");
    const std::string clip = dict::get_string(event, "clip", "attack");
    ursa_attack_left_ = clip == "attack_alt";
    state_ = "attack";
    state_time_ = 0.0;
    const double duration = dict::get_float(event, "duration");
    const double windup = dict::get_float(event, "windup");
    const double time = dict::get_float(event, "time");
    // Length of the swing as shown: a duration of 0.8 at playback rate 2 gives 0.4 s. The floors
    // prevent a division by zero here and below.
    const double d = std::max(duration / std::max(playback_rate, 0.001), 0.0001);
    // Fraction of the swing already past, in event time, where `time` is the impact and the swing
    // starts `windup` earlier. With time 10, windup 0.3, duration 0.8 and now 9.9 it is 0.2 / 0.8
    // = 0.25.
    const double p = std::clamp((now - time + windup) / std::max(duration, 0.0001), 0.0, 1.0);
    if (mesh_mode_) {
        const double length = _mesh_clip_length(clip);
        // Speed that fits the whole clip into the swing: a 1.0 s clip shown in 0.4 s plays at 2.5.
        attack_speed_scale_ = length / d;
        _play_mesh_clip(clip, static_cast<float>(attack_speed_scale_));
        if (AnimationPlayer* player = anim()) player->seek(static_cast<float>(length * p), true);
    } else {
        // The procedural swing lasts 0.32 s at scale 1, and `step_procedural` divides 0.32 by this
        // scale to get the length back. For d = 0.4 the scale is 0.8, and 0.32 / 0.8 is 0.4 again.
        attack_speed_scale_ = 0.32 / d;
        state_time_ = p * d;
    }
}

// Puts the model at the moment of contact. An event that was not begun before is started here with
// its own impact time as the clock, so its progress is windup / duration.
void HeroModel::sync_attack_impact(const Dict& event, double playback_rate) {
    if (dead_) return;
    if (timed_attack_id_ != dict::get_string(event, "id"))
        begin_timed_attack(event, playback_rate, dict::get_float(event, "time"));
    if (mesh_mode_) {
        if (AnimationPlayer* player = anim()) {
            // Clip and speed are read before `stop()`, then the clip restarts with no fade, so the
            // contact pose appears at once and is not blended in.
            const std::string clip = player->assigned_clip();
            const float speed = player->playing_speed();
            player->stop();
            if (!clip.empty()) {
                player->play(clip, 0.0f, std::max(speed, 0.05f));
                const float length = _mesh_clip_length(dict::get_string(event, "clip", "attack"));
                // The contact phase is a fraction of the clip: 0.4 of a 1.2 s clip seeks to 0.48
                // s.
                player->seek(length * static_cast<float>(dict::get_float(event, "contactPhase")), true);
            }
        }
    }
    _spawn_swing_arc();
    if (hero_id == "viper") {
        if (auto* fx = dynamic_cast<HeroRigEffect*>(find("ViperVolumeFX"))) fx->splash(1.0f);
    } else if (hero_id == "zuus") {
        if (auto* fx = dynamic_cast<HeroRigEffect*>(find("ZuusVolumeFX"))) fx->discharge_event(event);
    }
}

// Adds a short-lived ring under the visual, so it follows the body, and lets a tween sweep, fade
// and finally free it.
void HeroModel::_spawn_swing_arc() {
    Node* visual = visual_.get();
    if (!visual || dead_ || !shows_arc(hero_id)) return;
    auto material = std::make_shared<StandardMaterial>(glm::vec4(ColorSpace::to_linear(glm::vec3(1.0f, 0.86f, 0.62f)), 0.8f));
    material->unshaded = true;
    material->transparent = true;
    material->cull = Material::Cull::Disabled;
    material->casts_shadow = false;
    material->emission = glm::vec3(ColorSpace::from_hex("#ffb163"));
    material->emission_energy = 2.4f;
    auto* arc = visual->create_child<MeshInstance>("SwingArc", PrimitiveMesh::torus(0.3f, 0.52f, 20, 8));
    arc->material_override = material;
    arc->cast_shadows = false;
    // An alternate swing of these two heroes sweeps the other way: 75 to -90 degrees becomes -75
    // to 90.
    const bool mirrored = (hero_id == "ursa" || hero_id == "butcher") && ursa_attack_left_;
    const float m = mirrored ? -1.0f : 1.0f;
    arc->set_position(hero_id == "butcher" ? glm::vec3(0.0f, 1.05f, 0.7f) : glm::vec3(0.0f, 1.28f, -0.3f));
    const float x = PI / 2.0f;
    arc->set_rotation_euler({x, 0.0f, 75.0f * PI / 180.0f * m});
    // The ratio never drops below 1, so slow attacks keep the base time while fast ones shorten
    // it: ursa at scale 2 sweeps in 0.06 s. Other heroes use the fixed times.
    const float r = static_cast<float>(std::max(attack_speed_scale_, 1.0));
    double sweep = 0.24, fade = 0.18;
    if (hero_id == "ursa") sweep = fade = 0.12 / r;
    if (hero_id == "butcher") sweep = fade = 0.14 / r;
    // The callbacks hold a handle, not the raw pointer, because the arc can be freed with its
    // parent while the tween is pending.
    NodeHandle<MeshInstance> h = arc->handle<MeshInstance>();
    NodeTween* tween = NodeTween::create(arc);
    const float z_from = 75.0f * PI / 180.0f * m, z_to = -PI / 2.0f * m;
    tween->tween_value(
        [h, x](float z) {
            if (MeshInstance* a = h.get()) a->set_rotation_euler({x, 0.0f, z});
        },
        z_from, z_to, sweep, QEasingCurve::OutQuad);
    // Starts from the material's initial alpha of 0.8, so the fade begins without a jump.
    tween->parallel()->tween_value([material](float t) { material->albedo.a = 0.8f * (1.0f - t); }, 0.0f, 1.0f, fade);
    tween->callback([h] {
        if (MeshInstance* a = h.get()) a->queue_free();
    });
}

// During a timed attack the cast is only remembered, as one flag however often it is requested.
// The end of the swing releases it, in `_on_mesh_anim_finished` or in `process`.
void HeroModel::play_cast() {
    if (dead_) return;
    if (!timed_attack_id_.empty()) {
        queued_timed_cast_ = true;
        return;
    }
    state_ = "cast";
    state_time_ = 0.0;
    if (mesh_mode_) _play_mesh_clip("cast", 1.0f);
}

// A hit never interrupts an attack, but it does replace a running cast.
void HeroModel::play_hit() {
    if (dead_ || state_ == "attack") return;
    state_ = "hit";
    state_time_ = 0.0;
    if (mesh_mode_) _play_mesh_clip("hit", 1.0f);
}

// Once `dead_` is set, attacks, casts and hits are refused, and a finished clip no longer changes
// the state. Pending work is dropped so that nothing follows the fall.
void HeroModel::play_death() {
    if (dead_) return;
    dead_ = true;
    timed_attack_id_.clear();
    queued_timed_cast_ = false;
    state_ = "dead";
    state_time_ = 0.0;
    if (mesh_mode_) _play_mesh_clip("death", 1.0f);
}

void HeroModel::reset() {
    timed_attack_id_.clear();
    queued_timed_cast_ = false;
    ursa_attack_left_ = false;
    dead_ = false;
    state_ = "idle";
    state_time_ = 0.0;
    attack_speed_scale_ = 1.0;
    // The procedural death leaves the body rolled and lowered. The idle step rewrites only height
    // and pitch, so without this the roll would remain after a revival.
    if (Node* visual = visual_.get()) {
        visual->set_position(glm::vec3(0.0f));
        visual->set_rotation_euler(glm::vec3(0.0f));
        visual->set_scale(glm::vec3(1.0f));
    }
    if (!mesh_mode_) return;
    if (snaps_to_idle(hero_id)) {
        if (AnimationPlayer* player = anim()) {
            player->stop();
            const std::string idle = find_clip("idle");
            if (!idle.empty()) {
                player->play(idle, 0.0f, 1.0f);
                player->seek(0.0f, true);
            }
        }
    } else {
        _play_mesh_clip("idle");
    }
}

void HeroModel::process(double delta) {
    Node::process(delta);
    if (!visual_) return;
    // A procedural swing returns to idle without clearing its id, so that is done here on the next
    // frame. The id must go before `play_cast`, which would otherwise queue the cast again.
    if (state_ == "idle" && !timed_attack_id_.empty()) {
        timed_attack_id_.clear();
        if (queued_timed_cast_) {
            queued_timed_cast_ = false;
            play_cast();
        }
    }
    t_ += delta;
    if (mesh_mode_) {
        _spin_ice(delta);
        // Clips leave their states through the finish handler, so in mesh mode the timer advances
        // only after death.
        if (dead_) state_time_ += delta;
        return;
    }
    step_procedural(delta);
}

void HeroModel::step_procedural(double dt) {
    Node* visual = visual_.get();
    Node* right = right_arm_.get();
    Node* left = left_arm_.get();
    Node* glow = weapon_glow_.get();
    const float t = static_cast<float>(t_);
    if (dead_) {
        state_time_ += dt;
        // The fall takes 0.5 s and then holds. At 0.25 s the body is half over, with a roll of
        // -0.725 and a height of -0.175.
        const float f = static_cast<float>(std::min(1.0, state_time_ / 0.5));
        visual->set_rotation_euler({0.0f, 0.0f, -1.45f * f});
        glm::vec3 p = visual->position();
        p.y = -0.35f * f;
        visual->set_position(p);
        return;
    }
    state_time_ += dt;
    if (state_ == "attack") {
        const double phase = std::clamp(state_time_ / (0.32 / std::max(attack_speed_scale_, 0.05)), 0.0, 1.0);
        // The sine goes 0, 1, 0 over the swing, so the arm moves from 0.2 to -2.2 at the middle
        // and back to 0.2.
        set_pitch(right, 0.2f + (-2.2f - 0.2f) * static_cast<float>(std::sin(PI * phase)));
        if (phase >= 1.0) {
            state_ = "idle";
            state_time_ = 0.0;
            attack_speed_scale_ = 1.0;
        }
    } else if (state_ == "cast") {
        const double phase = std::clamp(state_time_ / 0.6, 0.0, 1.0);
        // The factor 1.2 completes the lift at 5/6 of the cast, after 0.5 s, and the clamp holds
        // it there. Halfway through, the lift is about 0.81.
        const float lift = static_cast<float>(std::sin(std::clamp(1.2 * phase, 0.0, 1.0) * PI / 2.0));
        set_pitch(right, 0.2f + (-2.6f - 0.2f) * lift);
        set_pitch(left, 0.2f + (-2.6f - 0.2f) * lift);
        glm::vec3 p = visual->position();
        p.y = 0.07f * lift;
        visual->set_position(p);
        if (glow) glow->set_scale(glm::vec3(1.0f + 0.8f * lift));
        if (phase >= 1.0) {
            state_ = "idle";
            state_time_ = 0.0;
            p.y = 0.0f;
            visual->set_position(p);
        }
    } else if (state_ == "hit") {
        set_pitch(visual, 0.12f * static_cast<float>(std::sin(40.0 * state_time_)));
        if (state_time_ > 0.25) {
            // The shake is cut off at an arbitrary point of its sine, so the pitch is set level
            // explicitly.
            set_pitch(visual, 0.0f);
            state_ = "idle";
            state_time_ = 0.0;
        }
    } else {
        // Any state without its own branch gets the idle motion too. It runs on `t_`, which state
        // changes do not restart, and it also brings the arms and glow back after a cast.
        glm::vec3 p = visual->position();
        p.y = 0.04f * std::sin(2.2f * t);
        visual->set_position(p);
        set_pitch(visual, 0.0f);
        set_pitch(right, 0.2f + 0.08f * std::sin(1.7f * t));
        set_pitch(left, 0.2f + 0.08f * std::sin(1.7f * t + 1.0f));
        if (glow) glow->set_scale(glm::vec3(1.0f));
    }
}
