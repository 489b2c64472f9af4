/*
 * Plays one assigned clip at a time on a target and fades from the pose it stood in. play()
 * records rest values and, for a cross-fade, the current pose; advance() then moves the clock and
 * apply_pose() writes the sampled values. Channels that earlier clips moved but the current one
 * does not key are called strays, and they are led back to rest so that no old pose sticks. rests_
 * grows over the target's whole time here, while strays_ and fade_from_ belong to one change of
 * clip.
 */
#include "world/render/animation_player.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {

// Splits at the first slash, while leaf() cuts at the last: "a/b/c" is clip "b/c" in set "a", and
// its leaf is "c".
std::pair<std::string, std::string> split_name(const std::string& full_name) {
    const auto slash = full_name.find('/');
    if (slash == std::string::npos) return {"", full_name};
    return {full_name.substr(0, slash), full_name.substr(slash + 1)};
}

// A quaternion track and an Euler track on one target turn the same thing.
int channel_of(TrackProperty property) {
    return static_cast<int>(property == TrackProperty::EulerRotation ? TrackProperty::Rotation : property);
}

}  // namespace

void AnimationPlayer::set_target(AnimationTarget* target) {
    target_ = target;
    // Both were learned from the old target, and its values must not be written to the new one.
    rests_.clear();
    strays_.clear();
}

void AnimationPlayer::add_clip(const std::string& set, const std::string& name, const AnimationClip& clip) {
    // Stores a copy and replaces a clip of the same set and name.
    sets_[set][name] = clip;
}

const AnimationClip* AnimationPlayer::clip(const std::string& full_name) const {
    const auto [set, name] = split_name(full_name);
    const auto s = sets_.find(set);
    if (s == sets_.end()) return nullptr;
    const auto c = s->second.find(name);
    return c == s->second.end() ? nullptr : &c->second;
}

AnimationClip* AnimationPlayer::clip(const std::string& full_name) {
    return const_cast<AnimationClip*>(std::as_const(*this).clip(full_name));
}

std::vector<std::string> AnimationPlayer::clip_names() const {
    std::vector<std::string> names;
    for (const auto& [set, clips] : sets_) {
        for (const auto& [name, clip] : clips) names.push_back(full_name(set, name));
    }
    // std::string compares by unsigned character code, which is the order callers rely on.
    std::sort(names.begin(), names.end());
    return names;
}

bool AnimationPlayer::empty() const {
    return std::all_of(sets_.begin(), sets_.end(), [](const auto& s) { return s.second.empty(); });
}

std::string AnimationPlayer::full_name(const std::string& set, const std::string& name) {
    return set.empty() ? name : set + "/" + name;
}

std::string AnimationPlayer::leaf(const std::string& full_name) {
    const auto slash = full_name.rfind('/');
    return slash == std::string::npos ? full_name : full_name.substr(slash + 1);
}

bool AnimationPlayer::play(const std::string& name, float cross_fade, float speed) {
    // An empty name means the clip assigned last, which is how a paused or stopped clip is
    // resumed.
    const std::string wanted = name.empty() ? assigned_ : name;
    const AnimationClip* next = clip(wanted);
    if (next == nullptr) return false;
    speed = std::max(speed, 0.0f);
    // Asking again for the assigned clip does not restart it or its fade; it goes on from its
    // position at the new speed. Only a clip that ran to its end starts over.
    if (wanted == assigned_) {
        speed_ = speed;
        if (ended_) {
            position_ = 0.0f;
            ended_ = false;
        }
        playing_ = true;
        return true;
    }
    // Must come before snapshot_for(), which reads strays_, and before the new clip writes
    // anything, because a current value may be taken as the rest.
    note_channels(*next);
    if (cross_fade > 0.0f && !assigned_.empty()) {
        // Takes the pose as it stands, so a change in the middle of a fade starts from the
        // half-mixed pose without a jump.
        snapshot_for(*next);
        fade_time_ = cross_fade;
    } else {
        fade_from_.clear();
        fade_time_ = 0.0f;
    }
    fade_elapsed_ = 0.0f;
    assigned_ = wanted;
    position_ = 0.0f;
    speed_ = speed;
    ended_ = false;
    playing_ = true;
    return true;
}

void AnimationPlayer::stop() {
    // The assigned clip is kept, and the target stays in its last pose because nothing is written
    // here.
    playing_ = false;
    ended_ = false;
    position_ = 0.0f;
    fade_from_.clear();
    fade_time_ = 0.0f;
}

void AnimationPlayer::pause() { playing_ = false; }

void AnimationPlayer::seek(float seconds, bool apply) {
    const AnimationClip* current = clip(assigned_);
    if (current == nullptr) return;
    position_ = std::clamp(seconds, 0.0f, current->length);
    // Seeking back from the end lifts the ended mark, so a later play() goes on from this position
    // and not from 0. Seeking does not start or stop playback.
    if (position_ < current->length) ended_ = false;
    if (apply) apply_pose();
}

void AnimationPlayer::process(float dt) {
    if (!manual_) advance(dt);
}

void AnimationPlayer::advance(float dt) {
    const AnimationClip* current = clip(assigned_);
    if (!playing_ || current == nullptr) return;
    position_ += dt * speed_;
    // The fade runs on plain time, so it finishes on schedule even at speed 0.
    fade_elapsed_ += dt;
    if (current->loop) {
        // Carries the overshoot into the next round: 2.5 s in a clip of 2 s becomes 0.5 s. The
        // length check avoids a remainder by zero.
        if (current->length > 0.0f) position_ = std::fmod(position_, current->length);
        apply_pose();
        return;
    }
    if (position_ < current->length) {
        apply_pose();
        return;
    }
    // Lands exactly on the end, so the last keys are shown even when a long frame steps past them.
    position_ = current->length;
    apply_pose();
    playing_ = false;
    ended_ = true;
    // Raised last: a slot may start another clip.
    finished.emit(assigned_);
}

void AnimationPlayer::note_channels(const AnimationClip& next) {
    strays_.clear();
    if (target_ == nullptr) return;
    std::set<Channel> keyed;
    for (const auto& track : next.tracks) {
        Channel channel{track.target, channel_of(track.property)};
        // A rest is noted only once per channel; a later clip would otherwise record a pose
        // already moved by an earlier one.
        if (rests_.count(channel) == 0) {
            // Before this clip writes it, a property the target keeps no rest for still holds
            // the value no clip has touched.
            auto rest = target_->rest(track.target, track.property);
            if (!rest) rest = target_->read(track.target, track.property);
            if (rest) rests_.emplace(channel, Rest{track.property, *rest});
        }
        keyed.insert(std::move(channel));
    }
    // If the last clip turned an arm and the next has no key for it, the arm becomes a stray here.
    for (const auto& entry : rests_) {
        if (keyed.count(entry.first) == 0) strays_.push_back(entry.first);
    }
}

void AnimationPlayer::snapshot_for(const AnimationClip& next) {
    fade_from_.clear();
    if (target_ == nullptr) return;
    for (const auto& track : next.tracks) {
        if (const auto value = target_->read(track.target, track.property)) {
            fade_from_.push_back({track.target, track.property, *value});
        }
    }
    // Strays need a starting value too, or they would snap to rest while everything else fades.
    for (const Channel& channel : strays_) {
        const Rest& rest = rests_.at(channel);
        if (const auto value = target_->read(channel.first, rest.property)) {
            fade_from_.push_back({channel.first, rest.property, *value});
        }
    }
}

TrackValue AnimationPlayer::faded(const std::string& target, TrackProperty property, const TrackValue& value,
                                  float w) const {
    // A channel that could not be read for the snapshot has no entry and takes its new value at
    // once.
    for (const auto& from : fade_from_) {
        if (from.target == target && from.property == property) return blend_track_values(property, from.value, value, w);
    }
    return value;
}

void AnimationPlayer::apply_pose() {
    const AnimationClip* current = clip(assigned_);
    if (current == nullptr || target_ == nullptr) return;
    const bool fading = fade_time_ > 0.0f && fade_elapsed_ < fade_time_;
    // The weight is the new clip's share: 0.05 s into a fade of 0.2 s it is 0.25.
    const float w = fading ? fade_elapsed_ / fade_time_ : 1.0f;
    if (!fading) fade_from_.clear();
    for (const auto& track : current->tracks) {
        const TrackValue value = track.sample(position_);
        target_->write(track.target, track.property, fading ? faded(track.target, track.property, value, w) : value);
    }
    for (const Channel& channel : strays_) {
        // The lookup always succeeds, since strays_ holds only channels taken from rests_ and both
        // are cleared together.
        const Rest& rest = rests_.at(channel);
        target_->write(channel.first, rest.property, fading ? faded(channel.first, rest.property, rest.value, w) : rest.value);
    }
    // Once the fade is over the strays stand at rest, and nothing keys them any more.
    if (!fading) strays_.clear();
    // Told last, once tracks and strays are all written, so the target sees a complete pose.
    target_->pose_applied();
}
