#pragma once
// Skeleton: the bones of one skinned model as plain data, each a name, a parent and a local
// pose (translation, rotation, scale) over its rest pose. Its owner (the scene's skinned mesh
// node, or a test) hands it to an animation player as the target of bone tracks, and reads the
// bones' skeleton-space transforms for skinning and for attachments. A bone name the skeleton
// does not have reads as the skeleton's origin.

#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "world/render/animation_target.h"

struct BonePose {
    glm::vec3 translation{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};

    glm::mat4 matrix() const;
};

class Skeleton : public AnimationTarget {
public:
    // Adds a bone; parent is the index of an earlier bone, or -1 for a root. Returns its index.
    int add_bone(const std::string& name, int parent, const BonePose& rest);

    int bone_count() const { return static_cast<int>(bones_.size()); }
    int find_bone(const std::string& name) const;
    const std::string& bone_name(int index) const { return bones_[index].name; }

    const BonePose& pose(int index) const { return bones_[index].pose; }
    void set_pose(int index, const BonePose& pose);
    const BonePose& rest(int index) const { return bones_[index].rest; }

    // The bone's transform in skeleton space; identity (the skeleton origin) for a missing bone.
    glm::mat4 bone_global_pose(int index) const;
    glm::mat4 bone_global_pose(const std::string& name) const;
    // Every bone's skeleton-space transform, parents before children.
    const std::vector<glm::mat4>& global_poses() const;
    // Changes each time a pose changes, so readers can tell a stale copy.
    unsigned revision() const { return revision_; }

    std::optional<TrackValue> read(const std::string& target, TrackProperty property) const override;
    std::optional<TrackValue> rest(const std::string& target, TrackProperty property) const override;
    void write(const std::string& target, TrackProperty property, const TrackValue& value) override;

private:
    struct Bone {
        std::string name;
        int parent = -1;
        BonePose rest;
        BonePose pose;
    };
    std::vector<Bone> bones_;
    std::unordered_map<std::string, int> by_name_;
    mutable std::vector<glm::mat4> globals_;
    mutable bool dirty_ = true;
    unsigned revision_ = 0;
};
