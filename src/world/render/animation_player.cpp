#include "world/render/animation_player.h"

#include <algorithm>
#include <cmath>

namespace {

std::pair<std::string, std::string> split_name(const std::string& full_name) {
    const auto slash = full_name.find('/');
    if (slash == std::string::npos) return {"", full_name};
    return {full_name.substr(0, slash), full_name.substr(slash + 1)};
}

}  // namespace

void AnimationPlayer::add_clip_set(const std::string& set) { sets_[set]; }

void AnimationPlayer::remove_clip_set(const std::string& set) {
    if (set.empty()) {
        sets_[""].clear();
    } else {
        sets_.erase(set);
    }
    if (!assigned_.empty() && !has_clip(assigned_)) {
        assigned_.clear();
        playing_ = false;
        position_ = 0.0f;
    }
}

void AnimationPlayer::add_clip(const std::string& set, const std::string& name, const AnimationClip& clip) {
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
    const std::string wanted = name.empty() ? assigned_ : name;
    const AnimationClip* next = clip(wanted);
    if (next == nullptr) return false;
    speed = std::max(speed, 0.0f);
    if (wanted == assigned_) {
        speed_ = speed;
        if (ended_) {
            position_ = 0.0f;
            ended_ = false;
        }
        playing_ = true;
        return true;
    }
    if (cross_fade > 0.0f && !assigned_.empty()) {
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
    fade_elapsed_ += dt;
    if (current->loop) {
        if (current->length > 0.0f) position_ = std::fmod(position_, current->length);
        apply_pose();
        return;
    }
    if (position_ < current->length) {
        apply_pose();
        return;
    }
    position_ = current->length;
    apply_pose();
    playing_ = false;
    ended_ = true;
    // Raised last: a slot may start another clip.
    finished.emit(assigned_);
}

float AnimationPlayer::current_length() const {
    const AnimationClip* current = clip(assigned_);
    return current == nullptr ? 0.0f : current->length;
}

void AnimationPlayer::snapshot_for(const AnimationClip& next) {
    fade_from_.clear();
    if (target_ == nullptr) return;
    for (const auto& track : next.tracks) {
        if (const auto value = target_->read(track.target, track.property)) {
            fade_from_.push_back({track.target, track.property, *value});
        }
    }
}

void AnimationPlayer::apply_pose() {
    const AnimationClip* current = clip(assigned_);
    if (current == nullptr || target_ == nullptr) return;
    const bool fading = fade_time_ > 0.0f && fade_elapsed_ < fade_time_;
    const float w = fading ? fade_elapsed_ / fade_time_ : 1.0f;
    if (!fading) fade_from_.clear();
    for (const auto& track : current->tracks) {
        TrackValue value = track.sample(position_);
        if (fading) {
            for (const auto& from : fade_from_) {
                if (from.target == track.target && from.property == track.property) {
                    value = blend_track_values(track.property, from.value, value, w);
                    break;
                }
            }
        }
        target_->write(track.target, track.property, value);
    }
    target_->pose_applied();
}
