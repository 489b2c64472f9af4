#pragma once
// The rig effects of the four heroes that carry one, made by hero id: the factory main installs
// for `HeroRigEffect` (frost shards for both ice maidens, shadow wisps for the demon, venom for
// the wyvern, lightning for the thunder god; nothing for any other hero).

#include <memory>
#include <string>

class HeroRigEffect;
class SkeletonNode;

namespace rig_effects {

std::unique_ptr<HeroRigEffect> make(const std::string& hero_id, const SkeletonNode& skeleton);

}  // namespace rig_effects
