/*
 * Binds the player to the target it moves, holding both as members, and steps the player in the
 * node's own frame update.
 */
#include "world/render/animation_player_node.h"

AnimationPlayerNode::AnimationPlayerNode(std::string name) : Node(std::move(name)) {
    target_.set_owner(this);
    player_.set_target(&target_);
}

void AnimationPlayerNode::set_root(Node* root) { target_.set_root(root); }

void AnimationPlayerNode::process(double delta) {
    Node::process(delta);
    player_.process(static_cast<float>(delta));
}
