/*
 * Poses a tree of named bones and turns the local poses into skeleton-space matrices. Bones are
 * stored parents first, so one forward pass can build each global matrix from its parent's
 * finished one. Setting a pose, by index or through a named track write, only marks the matrices
 * stale and raises the revision; they are rebuilt on the next request.
 */
#include "world/render/skeleton.h"

#include <glm/gtc/matrix_transform.hpp>

glm::mat4 BonePose::matrix() const {
    // Scale applies first, then rotation, then translation, so a bone's scale never stretches its
    // own offset from the parent.
    return glm::translate(glm::mat4(1.0f), translation) * glm::mat4_cast(rotation) *
           glm::scale(glm::mat4(1.0f), scale);
}

int Skeleton::add_bone(const std::string& name, int parent, const BonePose& rest) {
    const int index = bone_count();
    // A parent that is not yet in the list turns the bone into a root: adding bone 3 with parent 3
    // or 5 stores -1. This keeps parents before children, which global_poses relies on.
    bones_.push_back({name, parent < index ? parent : -1, rest, rest});
    by_name_.emplace(name, index);  // the first bone of a name wins, as lookups expect
    dirty_ = true;
    ++revision_;
    return index;
}

int Skeleton::find_bone(const std::string& name) const {
    const auto it = by_name_.find(name);
    return it == by_name_.end() ? -1 : it->second;
}

void Skeleton::set_pose(int index, const BonePose& pose) {
    if (index < 0 || index >= bone_count()) return;
    bones_[index].pose = pose;
    dirty_ = true;
    ++revision_;
}

const std::vector<glm::mat4>& Skeleton::global_poses() const {
    // The returned reference is to the cache itself, so its contents change on the first call
    // after a pose change.
    if (dirty_) {
        globals_.resize(bones_.size());
        for (std::size_t i = 0; i < bones_.size(); ++i) {
            const glm::mat4 local = bones_[i].pose.matrix();
            const int parent = bones_[i].parent;
            globals_[i] = parent >= 0 ? globals_[parent] * local : local;
        }
        dirty_ = false;
    }
    return globals_;
}

glm::mat4 Skeleton::bone_global_pose(int index) const {
    if (index < 0 || index >= bone_count()) return glm::mat4(1.0f);
    return global_poses()[index];
}

glm::mat4 Skeleton::bone_global_pose(const std::string& name) const {
    return bone_global_pose(find_bone(name));
}

namespace {

std::optional<TrackValue> value_of(const BonePose& p, TrackProperty property) {
    switch (property) {
        case TrackProperty::Translation: return TrackValue(p.translation, 0.0f);
        case TrackProperty::Rotation: return quat_to_value(p.rotation);
        case TrackProperty::Scale: return TrackValue(p.scale, 0.0f);
        case TrackProperty::EulerRotation: return TrackValue(quat_to_euler(p.rotation), 0.0f);
    }
    return std::nullopt;
}

}  // namespace

std::optional<TrackValue> Skeleton::read(const std::string& target, TrackProperty property) const {
    const int index = find_bone(target);
    if (index < 0) return std::nullopt;
    return value_of(bones_[index].pose, property);
}

std::optional<TrackValue> Skeleton::rest(const std::string& target, TrackProperty property) const {
    const int index = find_bone(target);
    if (index < 0) return std::nullopt;
    return value_of(bones_[index].rest, property);
}

void Skeleton::write(const std::string& target, TrackProperty property, const TrackValue& value) {
    const int index = find_bone(target);
    if (index < 0) return;
    BonePose& p = bones_[index].pose;
    switch (property) {
        case TrackProperty::Translation: p.translation = glm::vec3(value); break;
        // Normalized because the matrix conversion expects a unit quaternion, and a blended track
        // value may not be one.
        case TrackProperty::Rotation: p.rotation = glm::normalize(value_to_quat(value)); break;
        case TrackProperty::Scale: p.scale = glm::vec3(value); break;
        case TrackProperty::EulerRotation: p.rotation = euler_to_quat(glm::vec3(value)); break;
    }
    dirty_ = true;
    ++revision_;
}
