/*
 * Applies animation tracks to scene nodes by target name. resolve turns a name into either a
 * skeleton with a bone index or a plain node, and read, rest and write branch on that result.
 * Found targets are cached for the current root, and a different root empties the cache. Bone
 * writes also note their skeleton in touched_, so pose_applied has to follow the writes of a pose
 * to sync those skeletons.
 */
#include "world/render/node_animation_target.h"

#include <algorithm>
#include <functional>

#include "world/render/skeleton_node.h"

void NodeAnimationTarget::set_root(Node* root) {
    root_ = Node::handle_of(root);
    cache_.clear();
}

Node* NodeAnimationTarget::root() const {
    // A root whose node was destroyed reads as null here, so the lookup falls back to the owner's
    // parent as if no root had been set.
    if (root_) return root_.get();
    return owner_ ? owner_->parent() : nullptr;
}

// The result points into cache_; use it before the next call, which may erase or clear entries.
const NodeAnimationTarget::Resolved* NodeAnimationTarget::resolve(const std::string& target) const {
    Node* root = this->root();
    if (root != cached_root_) {
        cache_.clear();
        cached_root_ = root;
    }
    const auto it = cache_.find(target);
    if (it != cache_.end()) {
        const Resolved& r = it->second;
        if ((r.bone >= 0 && r.skeleton) || r.node) return &r;
        cache_.erase(it);
    }
    if (root == nullptr) return nullptr;
    Resolved found;
    // Searches depth first, a node before its children. The first skeleton with the bone wins, and
    // a bone anywhere below the root beats a plain node of the same name.
    std::function<bool(Node*)> find_bone = [&](Node* n) {
        if (auto* s = dynamic_cast<SkeletonNode*>(n)) {
            const int bone = s->skeleton().find_bone(target);
            if (bone >= 0) {
                found.skeleton = Node::handle_of(s);
                found.bone = bone;
                return true;
            }
        }
        for (const auto& child : n->children()) {
            if (find_bone(child.get())) return true;
        }
        return false;
    };
    if (!find_bone(root)) {
        Node* node = root->name() == target ? root : root->find(target);
        // A miss is not cached, so a node added later is found, at the cost of a full search per
        // call until then.
        if (node == nullptr) return nullptr;
        found.node = Node::handle_of(node);
    }
    return &(cache_[target] = found);
}

std::optional<TrackValue> NodeAnimationTarget::read(const std::string& target, TrackProperty property) const {
    const Resolved* r = resolve(target);
    if (r == nullptr) return std::nullopt;
    if (r->bone >= 0) return r->skeleton->skeleton().read(r->skeleton->skeleton().bone_name(r->bone), property);
    const Transform& t = r->node->transform();
    switch (property) {
        case TrackProperty::Translation: return TrackValue(t.position, 0.0f);
        case TrackProperty::Rotation: return quat_to_value(t.rotation);
        case TrackProperty::Scale: return TrackValue(t.scale, 0.0f);
        case TrackProperty::EulerRotation: return TrackValue(t.euler(), 0.0f);
    }
    return std::nullopt;
}

std::optional<TrackValue> NodeAnimationTarget::rest(const std::string& target, TrackProperty property) const {
    const Resolved* r = resolve(target);
    if (r == nullptr || r->bone < 0) return std::nullopt;
    const Skeleton& skeleton = r->skeleton->skeleton();
    return skeleton.rest(skeleton.bone_name(r->bone), property);
}

void NodeAnimationTarget::write(const std::string& target, TrackProperty property, const TrackValue& value) {
    const Resolved* r = resolve(target);
    if (r == nullptr) return;
    if (r->bone >= 0) {
        SkeletonNode* s = r->skeleton.get();
        s->skeleton().write(s->skeleton().bone_name(r->bone), property, value);
        // Lists each skeleton once however many of its bones are written, so it is synced once per
        // pose.
        if (std::none_of(touched_.begin(), touched_.end(), [s](const auto& h) { return h.get() == s; })) {
            touched_.push_back(Node::handle_of(s));
        }
        return;
    }
    Transform& t = r->node->transform();
    switch (property) {
        case TrackProperty::Translation: t.position = glm::vec3(value); break;
        case TrackProperty::Rotation: t.rotation = glm::normalize(value_to_quat(value)); break;
        case TrackProperty::Scale: t.scale = glm::vec3(value); break;
        case TrackProperty::EulerRotation: t.set_euler(glm::vec3(value)); break;
    }
}

void NodeAnimationTarget::pose_applied() {
    for (const auto& s : touched_) {
        if (s) s->sync();
    }
    touched_.clear();
}
