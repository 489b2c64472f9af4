#pragma once
// AnimationPlayerNode: an animation player in the scene. Its clips move the nodes and bones
// found below its root (its parent unless set otherwise), and it advances once a frame while
// it can process, so a model whose processing is switched off stands still. `player()` is the
// whole playback interface (clip sets, play, seek, manual stepping, `finished`).

#include "world/render/animation_player.h"
#include "world/render/node.h"
#include "world/render/node_animation_target.h"

class AnimationPlayerNode : public Node {
public:
    explicit AnimationPlayerNode(std::string name = "AnimationPlayer");

    AnimationPlayer& player() { return player_; }
    const AnimationPlayer& player() const { return player_; }
    // The node whose subtree the tracks address; null: the parent.
    void set_root(Node* root);

    void process(double delta) override;

private:
    AnimationPlayer player_;
    NodeAnimationTarget target_;
};
