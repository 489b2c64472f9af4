#pragma once
// ViperVolumeFx ("ViperVolumeFX"): the wyvern's venom — a spray of nine green flecks out of its
// jaw at each impact and a bigger one when a cast begins, each fleck shrinking away within
// 0.28 s (at once when the hero dies). Hung by the hero model under each skeleton of the hero's
// model.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "world/hero_rig_effect.h"

class MeshInstance;

class ViperVolumeFx : public HeroRigEffect {
public:
    static constexpr int FLECKS_PER_SPLASH = 9;
    static constexpr double FLECK_LIFE = 0.28;
    static constexpr float CAST_SPLASH = 1.8f;

    explicit ViperVolumeFx(std::string name = "ViperVolumeFX") : HeroRigEffect(std::move(name)) {}

    void setup(HeroModel& hero, SkeletonNode& skeleton) override;
    void splash(float strength = 1.0f) override;
    void process(double delta) override;

    struct Fleck {
        NodeHandle<MeshInstance> node;
        double age = 0.0;
        glm::vec3 velocity{0.0f};
        float radius = 0.0f;
    };
    const std::vector<Fleck>& flecks() const { return flecks_; }

private:
    std::vector<Fleck> flecks_;
    bool last_cast_ = false;
};
