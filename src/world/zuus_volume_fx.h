#pragma once
// ZuusVolumeFx ("ZuusVolumeFX"): the thunder god's lightning — a charge of crackling sparks in
// each hand while it winds up an attack, casts or strikes its victory pose, and at every
// attack impact a bolt from its right hand to the defender. The hero model hangs it under each
// skeleton of the hero's model; the charges follow the hands through bone attachments on that
// skeleton, and the bolt lives on its own at the top of the scene for 0.12 s.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "world/hero_rig_effect.h"

class MeshInstance;
class StandardMaterial;

class ZuusVolumeFx : public HeroRigEffect {
public:
    static constexpr int BOLT_SEGMENTS = 12;
    static constexpr double BOLT_SECONDS = 0.12;

    explicit ZuusVolumeFx(std::string name = "ZuusVolumeFX") : HeroRigEffect(std::move(name)) {}

    void setup(HeroModel& hero, SkeletonNode& skeleton) override;
    void discharge_event(const Dict& cue) override;
    // One bolt from the right hand to a world position.
    void discharge(const glm::vec3& target);
    void process(double delta) override;

    // The charge of a hand (0 right, 1 left) at a clip and a time of it, 0 … 1.
    static float strength(const std::string& clip, float t, int hand);
    // The bolt's points from a start to a target (13, both ends included).
    static std::vector<glm::vec3> bolt_points(const glm::vec3& start, const glm::vec3& target);

    Node* charge(int hand) const { return orbs_[hand].get(); }
    MeshInstance* sparks(int hand) const { return bolts_[hand].get(); }
    const std::shared_ptr<StandardMaterial>& core() const { return core_; }

private:
    std::shared_ptr<StandardMaterial> core_;
    NodeHandle<Node> orbs_[2];
    NodeHandle<MeshInstance> bolts_[2];
};
