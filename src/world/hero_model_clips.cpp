// HeroModel: clip playback, the finish handler and the procedural clip set.
#include <algorithm>

#include "data/s11_batch_assets.h"
#include "world/hero_model.h"
#include "world/render/animation_player_node.h"

namespace {

// The cast to unsigned char matters: `std::tolower` is undefined for negative values, which a
// plain char can hold.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The length is tested first, because a longer suffix would make the subtraction wrap and
// `compare` throw.
bool ends_with(const std::string& s, std::string_view p) {
    return s.size() >= p.size() && s.compare(s.size() - p.size(), p.size(), p) == 0;
}

// Heroes whose attack clips blend in almost at once, so a fast swing is not smeared.
bool quick_attack_fade(const std::string& id) {
    return id == "viper" || id == "ursa" || id == "butcher" || id == "zuus" || id == "crystal_maiden" ||
           id == "s11_crystal_maiden" || id == "nevermore" || S11BatchAssets::has(id);
}

// Heroes with an alternate swing "attack_alt".
bool alternates(const std::string& id) {
    return id == "ursa" || id == "butcher" || id == "nevermore" || S11BatchAssets::has(id);
}

using V = glm::vec3;
using Keys = std::vector<std::pair<float, glm::vec3>>;

// The tracks drive the node named "Visual", so the body moves as a whole. An empty key list adds
// no track, and the clip then leaves that property alone.
AnimationClip clip_of(float length, bool loop, const Keys& pos, const Keys& rot, const Keys& scale) {
    AnimationClip c;
    c.length = length;
    c.loop = loop;
    if (!pos.empty()) c.add_vector_track("Visual", TrackProperty::Translation, pos);
    if (!rot.empty()) c.add_vector_track("Visual", TrackProperty::EulerRotation, rot);
    if (!scale.empty()) c.add_vector_track("Visual", TrackProperty::Scale, scale);
    return c;
}

}  // namespace

// Tries the exact name, then the "hero/" library, then the leaf name without regard to case. So
// "idle" finds "hero/idle", and an exact match wins over a looser one.
std::string HeroModel::find_clip(const std::string& clip) const {
    const AnimationPlayer* p = anim();
    if (!p) return "";
    if (p->has_clip(clip)) return clip;
    if (p->has_clip("hero/" + clip)) return "hero/" + clip;
    const std::string wanted = lower(clip);
    for (const std::string& name : p->clip_names()) {
        if (lower(AnimationPlayer::leaf(name)) == wanted) return name;
    }
    return "";
}

float HeroModel::clip_cross_fade(const std::string& clip, float speed) const {
    const float rate = std::max(speed, 0.05f);
    if (clip == "death") return 0.05f;
    // The prefix test covers "attack_alt" too. Dividing by the rate keeps the fade the same share
    // of the swing: at speed 2 it lasts 0.0175 s.
    if (clip.rfind("attack", 0) == 0 && quick_attack_fade(hero_id)) return 0.035f / rate;
    return 0.08f;
}

// Without a player or a matching clip nothing happens and the current clip plays on. The floor of
// 0.05 keeps a zero speed from freezing the clip.
void HeroModel::_play_mesh_clip(const std::string& clip, float speed) {
    AnimationPlayer* p = anim();
    if (!p) return;
    const float rate = std::max(speed, 0.05f);
    const std::string found = find_clip(clip);
    if (found.empty()) return;
    p->play(found, clip_cross_fade(clip, speed), rate);
}

// Returns the length at normal speed, or 0 if no leaf name matches; `begin_timed_attack` then
// works out a speed of 0.
float HeroModel::_mesh_clip_length(const std::string& clip) const {
    const AnimationPlayer* p = anim();
    if (!p) return 0.0f;
    const std::string wanted = lower(clip);
    for (const std::string& name : p->clip_names()) {
        if (lower(AnimationPlayer::leaf(name)) == wanted) return p->clip(name)->length;
    }
    return 0.0f;
}

// Moves a mesh hero on from attack, cast or hit when its clip ends: to victory, to a queued cast
// or to idle.
void HeroModel::_on_mesh_anim_finished(const std::string& anim_name) {
    if (dead_) return;
    // The lookup plays clips found by their lower-cased leaf ("Attack", "CAST"), so the ends
    // are compared in lower case too; otherwise such a clip would never leave its state.
    const std::string name = lower(anim_name);
    if (state_ == "victory" || ends_with(name, "victory")) return;
    if (ends_with(name, "idle") || ends_with(name, "death")) return;
    // The ended clip must belong to the current state, so the end of a hit clip cannot cut short a
    // cast that replaced it.
    const bool own_end = (state_ == "attack" || state_ == "cast" || state_ == "hit") && ends_with(name, state_);
    // "attack_alt" does not end with "attack", so the alternate swing needs a test of its own.
    const bool alt_end = alternates(hero_id) && state_ == "attack" && ends_with(name, "attack_alt");
    if (!own_end && !alt_end) return;
    const bool timed = !timed_attack_id_.empty();
    // Cleared before `play_cast` below, which would queue the cast again while an id is set.
    // `timed` keeps the answer for the victory test.
    timed_attack_id_.clear();
    // After a timed swing the winner goes straight to victory, and a waiting cast is dropped.
    if (timed && outcome_ == "win") {
        queued_timed_cast_ = false;
        state_ = "victory";
        _play_mesh_clip("victory");
        return;
    }
    if (queued_timed_cast_) {
        queued_timed_cast_ = false;
        play_cast();
        return;
    }
    state_ = "idle";
    state_time_ = 0.0;
    attack_speed_scale_ = 1.0;
    _play_mesh_clip("idle", 1.0f);
}

// Registers the clips in the "hero" library, where `find_clip` looks second. Attack and cast last
// 0.32 s and 0.6 s, the same as in `step_procedural`.
void HeroModel::_build_mesh_anims() {
    auto* node = create_child<AnimationPlayerNode>("Anim");
    AnimationPlayer& p = node->player();
    const V O(0.0f), I(1.0f);
    // The first and last keys are equal on every track, so the loop closes without a jump.
    p.add_clip("hero", "idle",
               clip_of(2.0f, true,
                       {{0.0f, O}, {0.5f, V(0, 0.05f, 0)}, {1.0f, V(0, 0.012f, 0)}, {1.5f, V(0, 0.04f, 0)}, {2.0f, O}},
                       {{0.0f, V(0.03f, -0.08f, 0)}, {1.0f, V(-0.02f, 0.08f, 0)}, {2.0f, V(0.03f, -0.08f, 0)}},
                       {{0.0f, I}, {1.0f, V(1.02f, 0.985f, 1.02f)}, {2.0f, I}}));
    p.add_clip("hero", "attack",
               clip_of(0.32f, false,
                       {{0.0f, O}, {0.08f, V(0, 0.03f, 0.1f)}, {0.16f, V(0, 0.05f, 0.22f)}, {0.32f, O}},
                       {{0.0f, O}, {0.08f, V(-0.28f, 0.35f, 0.12f)}, {0.16f, V(-0.85f, -0.28f, -0.1f)}, {0.32f, O}},
                       {{0.0f, I}, {0.16f, V(1.04f, 0.97f, 1.06f)}, {0.32f, I}}));
    p.add_clip("hero", "cast",
               clip_of(0.6f, false, {{0.0f, O}, {0.2f, V(0, 0.16f, 0)}, {0.4f, V(0, 0.1f, 0)}, {0.6f, O}},
                       {{0.0f, O}, {0.2f, V(-0.25f, 0.85f, 0)}, {0.4f, V(-0.18f, -0.7f, 0)}, {0.6f, O}},
                       {{0.0f, I}, {0.25f, V(1.08f, 1.12f, 1.08f)}, {0.6f, I}}));
    p.add_clip("hero", "hit",
               clip_of(0.25f, false,
                       {{0.0f, O}, {0.06f, V(0.04f, 0.02f, -0.03f)}, {0.12f, V(-0.05f, 0, 0.02f)}, {0.25f, O}},
                       {{0.0f, O}, {0.05f, V(0.14f, 0.1f, 0.12f)}, {0.12f, V(-0.12f, -0.12f, -0.08f)}, {0.25f, O}},
                       {}));
    // Unlike the other clips, this one has no keys back to rest, so its last pose is the fallen
    // body.
    p.add_clip("hero", "death",
               clip_of(0.55f, false, {{0.0f, O}, {0.55f, V(0, -0.45f, 0)}}, {{0.0f, O}, {0.55f, V(0.2f, 0.15f, -1.45f)}},
                       {{0.0f, I}, {0.55f, V(1.05f, 0.82f, 1.05f)}}));
    anim_ = node->handle<AnimationPlayerNode>();
    // The remembered connection is cleared before the finish handler is connected for the new
    // player.
    connected_anim_.reset();
    connect_finished();
}
