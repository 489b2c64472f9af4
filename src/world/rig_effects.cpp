/*
 * Picks a hero's volume effect by exact id, with two ids sharing the maiden's; any other id gives
 * a null pointer, which the caller has to expect.
 */
#include "world/rig_effects.h"

#include "world/maiden_volume_fx.h"
#include "world/nevermore_volume_fx.h"
#include "world/viper_volume_fx.h"
#include "world/zuus_volume_fx.h"

namespace rig_effects {

std::unique_ptr<HeroRigEffect> make(const std::string& hero_id, const SkeletonNode&) {
    if (hero_id == "crystal_maiden" || hero_id == "s11_crystal_maiden") return std::make_unique<MaidenVolumeFx>();
    if (hero_id == "nevermore") return std::make_unique<NevermoreVolumeFx>();
    if (hero_id == "viper") return std::make_unique<ViperVolumeFx>();
    if (hero_id == "zuus") return std::make_unique<ZuusVolumeFx>();
    return nullptr;
}

}  // namespace rig_effects
