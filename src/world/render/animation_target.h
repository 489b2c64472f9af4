#pragma once
// AnimationTarget: what an animation player moves. A skeleton answers for its bones, a scene
// node adapter for its named nodes; the player only reads the current value of a property (the
// start of a cross-fade), asks for its rest value (where a property goes back to once no clip
// keys it) and writes the mixed one, so it knows nothing of either.

#include <optional>
#include <string>

#include "world/render/animation_clip.h"

class AnimationTarget {
public:
    virtual ~AnimationTarget() = default;
    // The current value of a property, or nothing when the target has no such name.
    virtual std::optional<TrackValue> read(const std::string& target, TrackProperty property) const = 0;
    // The property's rest value; nothing when the target keeps none, and the player then takes
    // the value the property had before a clip first moved it.
    virtual std::optional<TrackValue> rest(const std::string&, TrackProperty) const { return std::nullopt; }
    virtual void write(const std::string& target, TrackProperty property, const TrackValue& value) = 0;
    // Called after a whole pose has been written, for targets that derive something from it.
    virtual void pose_applied() {}
};
