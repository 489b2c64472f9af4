/*
 * Keeps handles to a hero and its skeleton and answers an effect's questions about clip and bones
 * through them. Each answer is looked up afresh and falls back to a neutral value once its node is
 * gone.
 */
#include "world/hero_rig_effect.h"

#include "world/hero_model.h"
#include "world/render/animation_player.h"
#include "world/render/skeleton_node.h"

namespace {
HeroRigEffect::Factory& installed() {
    static HeroRigEffect::Factory f;
    return f;
}
}  // namespace

void HeroRigEffect::set_factory(Factory factory) { installed() = std::move(factory); }
const HeroRigEffect::Factory& HeroRigEffect::factory() { return installed(); }

bool HeroRigEffect::is_rig_effect(const Node& node) {
    return dynamic_cast<const HeroRigEffect*>(&node) != nullptr || node.has_meta(MARKER);
}

void HeroRigEffect::bind(HeroModel& hero, SkeletonNode& skeleton) {
    hero_ = hero.handle<HeroModel>();
    skeleton_ = skeleton.handle<SkeletonNode>();
}

AnimationPlayer* HeroRigEffect::player() const {
    HeroModel* h = hero_.get();
    return h ? h->anim() : nullptr;
}

std::string HeroRigEffect::clip_leaf() const {
    const AnimationPlayer* p = player();
    return p ? AnimationPlayer::leaf(p->assigned_clip()) : std::string();
}

// Zero also means the start of a clip, so check player() where the difference matters.
float HeroRigEffect::clip_time() const {
    const AnimationPlayer* p = player();
    return p ? p->position() : 0.0f;
}

glm::vec3 HeroRigEffect::bone_origin(const std::string& bone) const {
    const SkeletonNode* s = skeleton_.get();
    // The fourth column of a bone's matrix is its translation.
    return s ? glm::vec3(s->bone_pose(bone)[3]) : glm::vec3(0.0f);
}
