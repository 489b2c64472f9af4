#pragma once
// What each modelled hero looks like: its body, head, shoulders, back, weapons, how it swings
// and its palette. The table in hero_looks.cpp is the one place to change a hero's look; the
// part builders (hero_body.cpp, hero_heads.cpp, hero_gear.cpp, hero_weapons.cpp) read it.

#include <string>
#include <vector>

// Builds of the figures. The batch's heroes each get one of their own, so that no two share a
// silhouette at the size a duel shows them: broad and short for the brutes, slim and long-legged
// for assassins and archers, skirts, robes and gowns for the knights and casters.
enum class Body {
    Knight,
    Warrior,
    Lithe,
    Robed,
    Brute,
    Bear,
    Wyvern,
    Spiny,
    Imp,
    Fiend,
    Rogue,
    Titan,
    Captain,
    Squat,
    Samurai,
    Archer,
    Ranger,
    Dancer,
    Gown,
    Gaunt,
    Savage,
    Small
};
enum class Head {
    Bald,
    HornedHelm,
    CrestHelm,
    PlumeHelm,
    Hood,
    Mask,
    Topknot,
    Mohawk,
    Ponytail,
    FlameHair,
    Skull,
    Dome,
    Sage,
    Bear,
    Reptile,
    Snout,
    ImpHelm,
    FiendHorns,
    Tusked,
    Veil,
    Cowl,
    FinMask
};
enum class Shoulders { None, Plates, Spiked, Fur, Feathers, Bone };
enum class Back { None, Cape, Tatters, Wings, Quills, Banner };
enum class Weapon {
    None,
    Greataxe,
    HandAxe,
    Sword,
    Katana,
    Glaive,
    Bow,
    IceStaff,
    OrbStaff,
    Cleaver,
    Hook,
    Claws,
    Spear,
    Dagger,
    Mace,
    Hammer,
    Shield,
    Club,
    CurvedBlade
};
// How the attack swings (hero_clips.cpp).
enum class Swing { Chop, Slash, Thrust, Shoot, Throw, Swipe };

// Colours as sRGB hex: skin (or fur, scales), main cloth or armour, second cloth, metal, dark
// leather and ink, hair, accent trim, and the glow of eyes, gems and charms.
struct Palette {
    const char* skin;
    const char* main;
    const char* second;
    const char* metal;
    const char* dark;
    const char* hair;
    const char* accent;
    const char* glow;
};

struct HeroLook {
    const char* id;
    const char* prefix;  // mesh names begin with it (the toon shader picks meshes by it)
    Body body;
    Head head;
    Shoulders shoulders;
    Back back;
    bool tail;
    Weapon main;  // in Hand.R
    Weapon off;   // in Hand.L (staves and shields on Staff)
    Swing swing;
    Swing alt_swing;  // the alternate attack of heroes that alternate
    bool alt_left;    // the alternate attack strikes with the left hand
    Palette palette;
};

const std::vector<HeroLook>& hero_looks();
const HeroLook* find_look(const std::string& id);
