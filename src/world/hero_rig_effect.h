#pragma once
// HeroRigEffect: an effect node that a hero model hangs under one of its imported skeletons
// (venom flecks, frost shards, shadow wisps, hand charges). The model builds them through the
// factory installed here, so the hero model does not depend on each effect; without a factory
// no effect is made (main installs `RigEffects::make`). The model calls `setup` once the node
// is in place, and reaches the effects again at an attack's impact (`splash`,
// `discharge_event`), which do nothing unless an effect overrides them.
//
// An effect node has no transform of its own, so the positions it gives its children are in
// its skeleton's space. It and every helper node it adds elsewhere on the skeleton count as rig
// effects (`is_rig_effect`): the menu hero view leaves them out of a model's bounds.

#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "core/dict.h"
#include "world/render/node.h"

class AnimationPlayer;
class HeroModel;
class SkeletonNode;

class HeroRigEffect : public Node {
public:
    // Makes the effect of `hero_id` for `skeleton`, or null when the hero has none.
    using Factory = std::function<std::unique_ptr<HeroRigEffect>(const std::string& hero_id,
                                                                 const SkeletonNode& skeleton)>;
    // Meta key of helper nodes an effect places outside its own node.
    static constexpr const char* MARKER = "rig_effect";

    using Node::Node;

    virtual void setup(HeroModel& hero, SkeletonNode& skeleton) = 0;
    // The venom splash at an impact, strength 0 … 1.
    virtual void splash(float /*strength*/) {}
    // The lightning bolt of one attack cue towards its target.
    virtual void discharge_event(const Dict& /*cue*/) {}

    static void set_factory(Factory factory);
    static const Factory& factory();
    // An effect node, or a helper node one of them placed.
    static bool is_rig_effect(const Node& node);

protected:
    // Stores the hero and the skeleton for the helpers below.
    void bind(HeroModel& hero, SkeletonNode& skeleton);
    HeroModel* hero() const { return hero_.get(); }
    SkeletonNode* skeleton() const { return skeleton_.get(); }
    // The hero's clip player, or null.
    AnimationPlayer* player() const;
    // The clip clock: the leaf name of the clip the player is assigned and its position in it.
    std::string clip_leaf() const;
    float clip_time() const;
    // A bone's origin in skeleton space; the skeleton's origin for a missing bone.
    glm::vec3 bone_origin(const std::string& bone) const;

private:
    NodeHandle<HeroModel> hero_;
    NodeHandle<SkeletonNode> skeleton_;
};
