#pragma once
// MaidenVolumeFx ("MaidenFrostFX"): the ice maiden's frost — sixteen shards that rise around her
// in a vortex while she casts and burst as a small ring from her right hand as she strikes.
// The hero model hangs it under a skeleton that has the bone Staff; it follows the hero's clip.

#include <memory>
#include <vector>

#include "world/hero_rig_effect.h"

class MeshInstance;
class StandardMaterial;

class MaidenVolumeFx : public HeroRigEffect {
public:
    static constexpr int SHARD_COUNT = 16;
    static constexpr float GOLDEN_ANGLE = 2.399963f;

    explicit MaidenVolumeFx(std::string name = "MaidenFrostFX") : HeroRigEffect(std::move(name)) {}

    void setup(HeroModel& hero, SkeletonNode& skeleton) override;
    void process(double delta) override;

    struct Shard {
        NodeHandle<MeshInstance> node;
        std::shared_ptr<StandardMaterial> material;
        float opacity = 0.0f;
    };
    const std::vector<Shard>& shards() const { return shards_; }

private:
    std::vector<Shard> shards_;
};
