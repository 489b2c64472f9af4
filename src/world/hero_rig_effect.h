#pragma once
// HeroRigEffect: an effect node that a hero model hangs under one of its imported skeletons
// (venom flecks, frost shards, shadow wisps, hand charges). The model builds them through the
// factory installed here, so the hero model does not depend on each effect; without a factory
// no effect is made. The model calls `setup` once the node is in place, and reaches the
// effects again at an attack's impact (`splash`, `discharge_event`), which do nothing unless
// an effect overrides them.

#include <functional>
#include <memory>
#include <string>

#include "core/dict.h"
#include "world/render/node.h"

class HeroModel;
class SkeletonNode;

class HeroRigEffect : public Node {
public:
    // Makes the effect of `hero_id` for `skeleton`, or null when the hero has none.
    using Factory = std::function<std::unique_ptr<HeroRigEffect>(const std::string& hero_id,
                                                                 const SkeletonNode& skeleton)>;

    using Node::Node;

    virtual void setup(HeroModel& hero, SkeletonNode& skeleton) = 0;
    // The venom splash at an impact, strength 0 … 1.
    virtual void splash(float /*strength*/) {}
    // The lightning bolt of one attack cue towards its target.
    virtual void discharge_event(const Dict& /*cue*/) {}

    static void set_factory(Factory factory);
    static const Factory& factory();
};
