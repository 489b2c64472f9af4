// What each hero's passive and ultimate shows, read from the ability's own name and text: the
// batch heroes' logic is one generic entry each, and two heroes whose entries name the same
// effect still do it differently (a poison that hits versus a poison cloud), so every ability
// names its motif and the colour of what it does here. An ability missing from the table falls
// back to the motif of its logic entries.
#include <map>

#include "hero_art_parts.h"

namespace hero_art {

const AbilityLook* ability_look(const std::string& key) {
    // "hero/passive" or "hero/ultimate", or the arena HUD's art name -> motif and colour.
    static const std::map<std::string, AbilityLook> looks{
        // Strikes that poison; the ultimate is a viper's bite.
        {"viper/passive", {"drop", "#8cf07a"}},
        {"viper/ultimate", {"fang", "#c8f05a"}},
        // Frost that gives back mana; the winter's edict of ice bursts.
        {"crystal_maiden/passive", {"fountain", "#9fe4ff"}},
        {"crystal_maiden/ultimate", {"crystal", "#c8f0ff"}},
        // Poison damage heaped into flesh; rot that seeps.
        {"butcher/passive", {"heart", "#ffb0a0"}},
        {"butcher/ultimate", {"cloud", "#a8e07a"}},
        // Mana discharges as lightning; a storm's strike.
        {"zuus/passive", {"bolt", "#fff07a"}},
        {"zuus/ultimate", {"storm", "#e8e0ff"}},
        // Swipes that open the hide; a flurry of fast blows.
        {"ursa/passive", {"claws", "#ffb07a"}},
        {"ursa/ultimate", {"chevrons", "#ffe27a"}},
        // Quills sprayed as health is lost; a goo that slows and opens wounds.
        {"spinyback/passive", {"burst", "#f0d890"}},
        {"spinyback/ultimate", {"drop", "#70e0c0"}},
        // Souls gathered from rounds; a wave of silence.
        {"nevermore/passive", {"wisp", "#d0c0ff"}},
        {"nevermore/ultimate", {"rings", "#c8a0ff"}},
        {"h_warden/passive", {"claws", "#8cf07a"}},
        {"h_warden/ultimate", {"hammer", "#a0c8ff"}},
        {"h_plague/passive", {"flask", "#c8e05a"}},
        {"h_plague/ultimate", {"skull", "#b8e07a"}},
        {"h_frost/passive", {"wind", "#9fe4ff"}},
        {"h_frost/ultimate", {"snowflake", "#d8f4ff"}},
        {"h_bulwark/passive", {"hide", "#c0d0e0"}},
        {"h_bulwark/ultimate", {"tower", "#a8c8ff"}},
        {"h_mender/passive", {"leaf", "#60f0a0"}},
        {"h_mender/ultimate", {"sun", "#fff0a0"}},
        {"h_assassin/passive", {"skull", "#e8d8ff"}},
        {"h_assassin/ultimate", {"boot", "#c8a0ff"}},
        {"h_warlord/passive", {"rift", "#e0e4ea"}},
        {"h_warlord/ultimate", {"broken_sword", "#ffe0b0"}},
        {"h_arcanist/passive", {"orb", "#6ad8ff"}},
        {"h_arcanist/ultimate", {"burst", "#c8a0ff"}},
        {"h_hunter/passive", {"target", "#ff8a5a"}},
        {"h_hunter/ultimate", {"arrows", "#d8f0a0"}},
        {"h_juggernaut/passive", {"flame", "#ff9a3a"}},
        {"h_juggernaut/ultimate", {"hammer", "#e8c08a"}},
        // An axe spun up by blows taken; the headsman's call that finishes the weak.
        {"axe/passive", {"whirl", "#ffb07a"}},
        {"axe/ultimate", {"skull", "#ff7a5a"}},
        // A critical blow tears a whirl of steel off the blade; a dance of steel.
        {"jugg/passive", {"star", "#ffd85a"}},
        {"jugg/ultimate", {"whirl", "#e8eef4"}},
        // Mana torn from the foe; a void rift that stuns.
        {"antimage/passive", {"hand", "#ff7ad8"}},
        {"antimage/ultimate", {"rift", "#d0a0ff"}},
        // Arrows of ice; a volley of rime.
        {"drow_ranger/passive", {"arrows", "#9fe4ff"}},
        {"drow_ranger/ultimate", {"snowflake", "#c8f0ff"}},
        // Focus from critical blows; deadly precision.
        {"phantom_assassin/passive", {"eye", "#ffd0e0"}},
        {"phantom_assassin/ultimate", {"target", "#ff6a8a"}},
        // A fair wind from dodges; a piercing volley.
        {"windrunner/passive", {"wind", "#e0ffd0"}},
        {"windrunner/ultimate", {"arrows", "#ffe27a"}},
        // Dragon's breath from fury; the heart of a blaze.
        {"lina/passive", {"flame", "#ffd05a"}},
        {"lina/ultimate", {"sun", "#ff7a3a"}},
        // A mantle of ice; a sphere of cold.
        {"lich/passive", {"shield", "#9fe4ff"}},
        {"lich/ultimate", {"orb", "#c8f0ff"}},
        // Cleansing that heals; the hammer of requital.
        {"omni_knight/passive", {"cross", "#fff0a0"}},
        {"omni_knight/ultimate", {"hammer", "#fff0c0"}},
        // Blood that burns hotter as health falls; burning spears.
        {"huskar/passive", {"broken_heart", "#ff5ad0"}},
        {"huskar/ultimate", {"spear", "#ffb03a"}},
        // A loop of time; the frozen moment.
        {"faceless_void/passive", {"swirl", "#e0a0ff"}},
        {"faceless_void/ultimate", {"hourglass", "#e0d0ff"}},
        // Stances: a thrown axe or a blow that feeds fury; a rain of axes.
        {"troll_warlord/passive", {"axe", "#ff9a5a"}},
        {"troll_warlord/ultimate", {"burst", "#ff9a3a"}},
        // A bloodbath that heals; a frenzy of blood.
        {"bloodseeker/passive", {"drop", "#ff4a4a"}},
        {"bloodseeker/ultimate", {"fang", "#ff3a5a"}},
        // Overwhelming odds called in by the shield; a press of shields.
        {"legion_commander/passive", {"banner", "#ffd85a"}},
        {"legion_commander/ultimate", {"chevrons", "#a8c8ff"}},
        // Gone in smoke after a dodge; tricks in a cloud of smoke.
        {"riki/passive", {"cloud", "#d0c8e0"}},
        {"riki/ultimate", {"claws", "#c8a0ff"}},
        // The arena HUD's own ability art.
        {"dragon_knight_black_dragon", {"horn", "#c070ff"}},
        {"holy_boom", {"sun", "#fff6c0"}},
        {"jianji_ulti", {"sword", "#e8eef4"}},
        {"leshrac_interact_active", {"bolt", "#a0f0ff"}},
        {"magnataur_blanching", {"flask", "#8cf07a"}},
        {"magnataur_pan_frying", {"fountain", "#f0f0ff"}},
        {"sect_shield_ulti", {"shield", "#a8c8ff"}},
        {"sxy_ult", {"burst", "#ff7ae0"}},
        {"treasure_ability", {"crystal", "#5ad0ff"}},
        {"troll_warlord_fervor_active", {"chevrons", "#ff6a3a"}},
        {"wasteland_active", {"skull", "#e8e0c0"}},
        {"zen_talent", {"leaf", "#c8f0a0"}},
        {"zen_ulti", {"lantern", "#b8f4ff"}},
    };
    const auto it = looks.find(key);
    return it == looks.end() ? nullptr : &it->second;
}

const CardLook* card_look(const std::string& card_id) {
    // Cards whose words and logic would draw the picture of another card: what each one is
    // and does, from its text.
    static const std::map<std::string, CardLook> looks{
        // A strike that lays a vulnerability aims at the mark it leaves.
        {"vulnerability_strike", {"target", "sword"}},
        // A blade kept sharp: the blade alone.
        {"keen_blade", {"sword", ""}},
        // Chaos drawn from a strike.
        {"chaos_strike", {"rift", "swirl"}},
        // Attack for a while: a blade with a burst.
        {"burst_blade", {"burst", "star"}},
        // Attack speed that stacks with every blow, each stack a spark.
        {"fervor", {"chevrons", "star"}},
        // A crit that takes a share of the owner's health: the headsman's axe.
        {"executioners_mark", {"axe", "heart"}},
        // Damage to a poisoned foe: the poison that festers.
        {"festering_wound", {"drop", "burst"}},
        // A wound that will not heal.
        {"grievous_wounds", {"broken_heart", "claws"}},
        // A heal from missing health: breath back in the lungs.
        {"second_wind", {"wind", "heart"}},
        // Sixty stacks of poison at the start: the plague itself.
        {"plague_bearer", {"skull", ""}},
        // Ultimate power from focus.
        {"arcane_focus", {"eye", "bolt"}},
    };
    const auto it = looks.find(card_id);
    return it == looks.end() ? nullptr : &it->second;
}

}  // namespace hero_art
