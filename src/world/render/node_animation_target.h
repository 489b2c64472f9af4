#pragma once
// NodeAnimationTarget: lets an animation player move a model in the scene. A track's target
// name is looked up below the root node: first as a bone of a SkeletonNode (the imported
// rigs), then as a node of that name (the procedural clips move "Visual"). After each pose the
// skeletons it touched bring their skins and attachments along. Lookups are remembered and
// dropped when their node goes away.

#include <string>
#include <unordered_map>
#include <vector>

#include "world/render/animation_target.h"
#include "world/render/node.h"

class SkeletonNode;

class NodeAnimationTarget : public AnimationTarget {
public:
    explicit NodeAnimationTarget(Node* root = nullptr) { set_root(root); }
    void set_root(Node* root);
    // Without a root set, the tracks address the subtree of this node's parent.
    void set_owner(Node* owner) { owner_ = Node::handle_of(owner); }
    Node* root() const;

    std::optional<TrackValue> read(const std::string& target, TrackProperty property) const override;
    // A bone's rest pose; a plain node keeps no rest of its own.
    std::optional<TrackValue> rest(const std::string& target, TrackProperty property) const override;
    void write(const std::string& target, TrackProperty property, const TrackValue& value) override;
    void pose_applied() override;

private:
    struct Resolved {
        NodeHandle<SkeletonNode> skeleton;  // set with a bone index, or
        int bone = -1;
        NodeHandle<Node> node;              // a plain node
    };
    const Resolved* resolve(const std::string& target) const;

    NodeHandle<Node> root_;
    NodeHandle<Node> owner_;
    mutable const Node* cached_root_ = nullptr;
    mutable std::unordered_map<std::string, Resolved> cache_;
    std::vector<NodeHandle<SkeletonNode>> touched_;
};
