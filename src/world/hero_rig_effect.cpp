#include "world/hero_rig_effect.h"

namespace {
HeroRigEffect::Factory& installed() {
    static HeroRigEffect::Factory f;
    return f;
}
}  // namespace

void HeroRigEffect::set_factory(Factory factory) { installed() = std::move(factory); }
const HeroRigEffect::Factory& HeroRigEffect::factory() { return installed(); }
