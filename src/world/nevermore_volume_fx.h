#pragma once
// NevermoreVolumeFx: the shadow demon's smoke — sixteen faint dark wisps that swell and drift up
// and out around its feet, and seven embers rising through them. They fade out in the second
// after its death and come back when the model is reset. Hung by the hero model under each
// skeleton of the hero's model; it keeps its own clock.

#include <memory>
#include <vector>

#include "world/hero_rig_effect.h"

class Mesh;
class MeshInstance;

class NevermoreVolumeFx : public HeroRigEffect {
public:
    static constexpr int WISP_COUNT = 16;
    static constexpr int EMBER_COUNT = 7;

    explicit NevermoreVolumeFx(std::string name = "NevermoreVolumeFX") : HeroRigEffect(std::move(name)) {}

    void setup(HeroModel& hero, SkeletonNode& skeleton) override;
    void process(double delta) override;

    const std::vector<NodeHandle<MeshInstance>>& wisps() const { return wisps_; }
    const std::vector<NodeHandle<MeshInstance>>& embers() const { return embers_; }

private:
    std::vector<NodeHandle<MeshInstance>> wisps_, embers_;
    double time_ = 0.0;
};
