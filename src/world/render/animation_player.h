#pragma once
// AnimationPlayer: plays named clips on one target (a skeleton, or the nodes of a model). Clips
// stand in named sets: the model's own in the unnamed set "" (addressed by their bare names),
// others as "set/name" (the hero's role copies in "game", its procedural clips in "hero").
// Clip names list in byte order, so capitals sort before small letters.
//
// Playback: `play` starts a clip with an optional cross-fade and a per-play speed; playing the
// clip that is already assigned only changes its speed and keeps its position, unless it has
// run to its end, in which case it starts again. A clip that is not looping stops on its last
// pose and raises `finished` with its full name; a looping clip never finishes. `seek` jumps
// and can apply the pose at once; `stop` halts and rewinds; `pause` halts in place. A property
// that an earlier clip moved and the clip taking over does not key goes back to its rest value
// (blended over the cross-fade), so no part of a pose outlives the clip that made it. The owner
// calls `process` once a frame (ignored in manual mode and while the owner's processing is
// off); `advance` steps the player whatever the mode, which is how a manual owner drives it.
// Owned by the node or model that holds it; the target must outlive it or be reset first.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/signal.h"
#include "world/render/animation_clip.h"
#include "world/render/animation_target.h"

class AnimationPlayer {
public:
    explicit AnimationPlayer(AnimationTarget* target = nullptr) : target_(target) {}

    void set_target(AnimationTarget* target);
    AnimationTarget* target() const { return target_; }

    // Clip sets. The unnamed set always exists; adding a clip to a missing set creates it.
    // Stores a copy of the clip as set/name, replacing one of that name.
    void add_clip(const std::string& set, const std::string& name, const AnimationClip& clip);
    bool has_clip(const std::string& full_name) const { return clip(full_name) != nullptr; }
    const AnimationClip* clip(const std::string& full_name) const;
    // For changing a stored clip in place (its loop flag, say).
    AnimationClip* clip(const std::string& full_name);
    // Every full clip name in byte order.
    std::vector<std::string> clip_names() const;
    bool empty() const;

    static std::string full_name(const std::string& set, const std::string& name);
    // The last "/"-separated segment of a clip name.
    static std::string leaf(const std::string& full_name);

    // Plays a clip by full name ("" resumes the assigned one). Unknown names change nothing
    // and answer false. Negative speeds count as 0.
    bool play(const std::string& name = "", float cross_fade = 0.0f, float speed = 1.0f);
    void stop();
    void pause();
    // Jumps within the assigned clip; with apply the pose of that time is written at once.
    void seek(float seconds, bool apply = true);

    void set_manual(bool manual) { manual_ = manual; }
    bool manual() const { return manual_; }
    void process(float dt);
    void advance(float dt);

    const std::string& assigned_clip() const { return assigned_; }
    float position() const { return position_; }
    bool is_playing() const { return playing_; }
    // The per-play speed while playing, 0 otherwise.
    float playing_speed() const { return playing_ ? speed_ : 0.0f; }

    // The full name of a clip that ran to its end.
    Signal<std::string> finished;

private:
    struct FadeValue {
        std::string target;
        TrackProperty property;
        TrackValue value;
    };

    // One moved property: a target's name and its property, the two rotation forms counted as one.
    using Channel = std::pair<std::string, int>;
    struct Rest {
        TrackProperty property;
        TrackValue value;
    };

    void apply_pose();
    void snapshot_for(const AnimationClip& next);
    void note_channels(const AnimationClip& next);
    // A value mixed from the one the cross-fade left, when it left one.
    TrackValue faded(const std::string& target, TrackProperty property, const TrackValue& value, float w) const;

    AnimationTarget* target_ = nullptr;
    std::map<std::string, std::map<std::string, AnimationClip>> sets_{{"", {}}};
    std::string assigned_;
    float position_ = 0.0f;
    float speed_ = 1.0f;
    bool playing_ = false;
    bool ended_ = false;
    bool manual_ = false;
    float fade_time_ = 0.0f;
    float fade_elapsed_ = 0.0f;
    std::vector<FadeValue> fade_from_;
    // Every property a clip has keyed, with the value it returns to.
    std::map<Channel, Rest> rests_;
    // Those the assigned clip does not key, until they have been put back.
    std::vector<Channel> strays_;
};
