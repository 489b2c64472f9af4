// The ten generic heroes that close the built-in list. Written compactly with the store's
// builders: no ids or descriptions on their abilities (the store derives them), three
// passive talents each, and the default shard added at seeding.

#include "data/hero_db.h"
#include "data/viper_hero.h"

namespace {

// Builds the per-tier number list that nearly every logic entry in these heroes carries; stat()
// calls it for a single track, and entries with two tracks call it directly. Each list passed here
// has five values, one per tier, but the length isn't checked, so a short list would go through
// unnoticed. Mixed lists keep their mix: {2, 2.4, 2.8, 3.2, 4} becomes integer 2, three doubles,
// then integer 4.
Dict t5(std::initializer_list<double> values) {
    Dict list = Dict::array();
    // Whole numbers stay integers, as in the logic catalogue's own defaults.
    for (double value : values) {
        // Casting to int and back drops any fraction, so 2.4 becomes 2.0 and fails the comparison
        // while 3.0 passes. The value must fit in an int, since converting a larger double is
        // undefined.
        if (value == static_cast<double>(static_cast<int>(value))) {
            list.push_back(static_cast<int>(value));
        } else {
            list.push_back(value);
        }
    }
    return list;
}

// Nine doubles in a row convert freely, so two swapped arguments still compile. The Warden's call
// reads as health 1250, health regen 0, mana 100, mana regen 9, damage 24, attack speed 0.95, crit
// chance 10, crit multiplier 150, evasion 8. These numbers don't pass through t5(), so whole
// values stay doubles here.
Dict base(double health, double regen, double mana, double mana_regen, double damage,
          double attack_speed, double crit, double crit_multiplier, double evasion) {
    return Dict{{"health", health},
                {"healthRegen", regen},
                {"mana", mana},
                {"manaRegen", mana_regen},
                {"damage", damage},
                {"attackSpeed", attack_speed},
                {"critChance", crit},
                {"critMultiplier", crit_multiplier},
                {"evasion", evasion}};
}

// The interval comes last, after the logics, so that passives fired by an event can leave it out.
// Chance is a fraction here, with 1.0 for certain, unlike critChance in base(), which is written
// as 10 or 20.
Dict passive(const char* name, const char* trigger, double chance, const Dict& logics,
             double interval = 0.0) {
    Dict p = Dict{{"name", name}, {"trigger", trigger}, {"chance", chance}};
    // An interval of zero or less leaves the key out instead of storing 0, so readers must cope
    // with its absence. Only the two "periodic" passives, Mender with 2.0 and Arcanist with 2.5,
    // get the key.
    if (interval > 0.0) p["interval"] = interval;
    p["logics"] = logics;
    return p;
}

// The cost is fixed at 100 for all ten heroes, so the mana given to base() has to reach at least
// 100 for the pool to hold it. Nine heroes have exactly 100 and the Arcanist has 120.
Dict ultimate(const char* name, const Dict& logics) {
    return Dict{{"name", name}, {"manaCost", 100}, {"logics", logics}};
}

// Shortcut for a logic with one overridden track: stat("heal", "value", {90, 140, 190, 240, 330})
// hands _lv() an object whose only key is "value". The key differs between logics, such as
// "reduction" for poison_reduction and "pct" for heal_from_max_hp, so check it for each logic. A
// logic that needs two tracks calls _lv() itself.
Dict stat(const char* logic, const char* key, std::initializer_list<double> values) {
    Dict overrides = Dict::object();
    overrides[key] = t5(values);
    // Called from a free function without an object, so _lv() has to remain a static member that
    // code outside the class can reach.
    return HeroDB::_lv(logic, overrides);
}

// Logics are passed as a list even when there is just one, so a single entry is wrapped here.
Dict one(Dict entry) { return Dict::array({std::move(entry)}); }

}  // namespace

Dict HeroDB::_generic_heroes() {
    Dict list = Dict::array();
    // Captures the list by reference and appends to it, so the order of the calls below is the
    // order of the heroes in the result.
    auto hero = [&](const char* id, const char* name, const Dict& styles, const Dict& b,
                    const Dict& p, const Dict& u, const Dict& talents) {
        list.push_back(_hero(id, name, styles, b, p, u, talents));
    };
    // The passive holds 3 in all five tiers, so it doesn't grow, unlike the other passives in this
    // list. In the ultimate, pct and count are separate tracks that line up by position: 150 goes
    // with 3 at the first tier and 400 with 5 at the last.
    hero("h_warden", "Warden", Dict::array({"sect_attack"}),
         base(1250, 0, 100, 9, 24, 0.95, 10, 150, 8),
         passive("Fury Swipes", "on_attack", 1.0, one(stat("poison", "value", {3, 3, 3, 3, 3}))),
         ultimate("Overpower",
                  Dict::array({stat("damage", "value", {60, 90, 120, 150, 210}),
                               _lv("attack_speed_attacks",
                                   {{"pct", t5({150, 200, 250, 300, 400})},
                                    {"count", t5({3, 3, 4, 4, 5})}})})),
         Dict::array({
             _talent("h_warden_t1", "Закалённый клинок", 5, "left",
                     one(stat("stat_damage", "value", {8, 16, 24, 32, 48}))),
             _talent("h_warden_t2", "Стойкость", 10, "right",
                     one(stat("stat_max_hp", "value", {60, 120, 180, 240, 360}))),
             _talent("h_warden_t3", "Неистовство", 15, "left",
                     one(stat("stat_attack_speed", "value", {6, 12, 18, 24, 36}))),
         }));
    // The percent_hp_damage entry goes through _l() with no numbers of its own, so there is
    // nothing to tune for it here. Only the dot tracks scale, from 22 damage over 2.4 to 60 over
    // 4.4.
    hero("h_plague", "Plague", Dict::array({"sect_poison"}),
         base(1150, 2, 100, 10, 20, 1.0, 8, 150, 10),
         passive("Venom", "on_attack", 0.7, one(stat("poison", "value", {4, 8, 12, 16, 24}))),
         ultimate("Plague Cloud",
                  Dict::array({_lv("dot", {{"damage", t5({22, 30, 38, 46, 60})},
                                           {"duration", t5({2.4, 2.8, 3.2, 3.6, 4.4})}}),
                               _l("percent_hp_damage")})),
         Dict::array({
             _talent("h_plague_t1", "Едкая кровь", 5, "left",
                     one(stat("stat_damage", "value", {6, 12, 18, 24, 36}))),
             _talent("h_plague_t2", "Иммунитет", 10, "right",
                     one(stat("poison_reduction", "reduction", {10, 20, 30, 40, 55}))),
             _talent("h_plague_t3", "Эпидемия", 15, "left",
                     one(stat("stat_regen", "value", {1, 2, 3, 4, 6}))),
         }));
    // Count and damage grow together in multi_hit, so the total climbs much faster than either
    // track: 3 hits of 24 make 72 at the first tier, 7 hits of 64 make 448 at the last.
    hero("h_frost", "Frost", Dict::array({"sect_ice"}), base(1200, 0, 100, 10, 21, 0.98, 10, 150, 9),
         passive("Chill", "on_attack", 0.8, one(stat("frost", "value", {4, 8, 12, 16, 24}))),
         ultimate("Crystal Nova",
                  Dict::array({_lv("multi_hit", {{"count", t5({3, 4, 5, 6, 7})},
                                                 {"damage", t5({24, 32, 40, 48, 64})}}),
                               _lv("slow", {{"pct", t5({20, 30, 40, 50, 60})},
                                            {"duration", t5({1.5, 1.8, 2.1, 2.4, 3})}})})),
         Dict::array({
             _talent("h_frost_t1", "Ледяной панцирь", 5, "right",
                     one(stat("stat_max_hp", "value", {50, 100, 150, 200, 300}))),
             _talent("h_frost_t2", "Пронизывающий холод", 10, "left",
                     one(stat("stat_damage", "value", {7, 14, 21, 28, 42}))),
             _talent("h_frost_t3", "Вечная мерзлота", 15, "right",
                     one(stat("stat_evasion", "value", {3, 6, 9, 12, 18}))),
         }));
    // The pct track of max_hp_gain is written out as five zeros to keep the gain purely flat, 80
    // up to 280. Leaving the track out would bring in the catalogue's default instead of zero.
    hero("h_bulwark", "Bulwark", Dict::array({"sect_shield"}),
         base(1600, 1, 100, 9, 18, 0.9, 5, 150, 5),
         passive("Iron Skin", "on_hit", 0.5, one(stat("shield", "value", {6, 9, 12, 15, 21}))),
         ultimate("Fortress",
                  Dict::array({stat("shield", "value", {30, 45, 60, 75, 105}),
                               _lv("max_hp_gain", {{"flat", t5({80, 120, 160, 200, 280})},
                                                   {"pct", t5({0, 0, 0, 0, 0})}})})),
         Dict::array({
             _talent("h_bulwark_t1", "Толстая шкура", 5, "left",
                     one(stat("stat_max_hp", "value", {80, 160, 240, 320, 480}))),
             _talent("h_bulwark_t2", "Ответный удар", 10, "right",
                     one(_lv("attack_block", {{"chance", t5({15, 20, 25, 30, 40})},
                                              {"reduction", t5({10, 18, 26, 34, 45})}}))),
             _talent("h_bulwark_t3", "Несокрушимость", 15, "left",
                     one(stat("stat_regen", "value", {2, 4, 6, 8, 12}))),
         }));
    // The trailing 2.0 is the passive's interval, needed because its trigger is "periodic" and not
    // an event.
    hero("h_mender", "Mender", Dict::array({"sect_regen"}),
         base(1200, 4, 100, 11, 19, 0.96, 8, 150, 8),
         passive("Renewal", "periodic", 1.0,
                 one(stat("heal_from_max_hp", "pct", {2, 3, 4, 5, 7})), 2.0),
         ultimate("Blessing",
                  Dict::array({stat("heal", "value", {90, 140, 190, 240, 330}),
                               _lv("damage_reduction",
                                   {{"pct", t5({25, 32, 39, 46, 60})},
                                    {"duration", t5({2, 2.4, 2.8, 3.2, 4})}})})),
         Dict::array({
             _talent("h_mender_t1", "Живительный свет", 5, "left",
                     one(stat("stat_regen", "value", {2, 4, 6, 8, 12}))),
             _talent("h_mender_t2", "Благословение", 10, "right",
                     one(stat("stat_max_hp", "value", {60, 120, 180, 240, 360}))),
             _talent("h_mender_t3", "Святость", 15, "left",
                     one(stat("stat_crit_chance", "value", {3, 6, 9, 12, 18}))),
         }));
    // The passive has chance 1.0 but fires on crits, so its real rate follows the crit chance: 20
    // from the base, raised by 4 to 24 through the second talent. Changing either also changes how
    // often damage_from_missing_hp runs.
    hero("h_assassin", "Assassin", Dict::array({"sect_crit"}),
         base(1050, 0, 100, 9, 26, 1.05, 20, 165, 12),
         passive("Marked", "on_crit", 1.0,
                 one(_lv("damage_from_missing_hp", {{"base", t5({10, 15, 20, 25, 35})},
                                                    {"pct", t5({8, 12, 16, 20, 30})}}))),
         ultimate("Blink Strike", one(_lv("multi_hit", {{"count", t5({3, 4, 5, 6, 8})},
                                                        {"damage", t5({30, 42, 54, 66, 90})}}))),
         Dict::array({
             _talent("h_assassin_t1", "Острота", 5, "left",
                     one(stat("stat_damage", "value", {8, 16, 24, 32, 48}))),
             _talent("h_assassin_t2", "Точность", 10, "right",
                     one(stat("stat_crit_chance", "value", {4, 8, 12, 16, 24}))),
             _talent("h_assassin_t3", "Смертельный выпад", 15, "left",
                     one(stat("stat_crit_multiplier", "value", {10, 20, 30, 40, 60}))),
         }));
    // The two abilities are tied together: the passive applies vulnerability and the ultimate's
    // damage_from_vulnerability draws on it, so tuning the first also moves the second.
    hero("h_warlord", "Warlord", Dict::array({"sect_injury"}),
         base(1350, 0, 100, 9, 23, 0.93, 10, 150, 7),
         passive("Sunder", "on_attack", 0.7,
                 one(stat("vulnerability", "value", {4, 8, 12, 16, 24}))),
         ultimate("Execute",
                  Dict::array({_lv("damage_from_vulnerability",
                                   {{"base", t5({40, 60, 80, 100, 140})},
                                    {"pct", t5({40, 50, 60, 70, 90})}}),
                               stat("stun", "value", {1, 1.5, 2, 2.5, 3})})),
         Dict::array({
             _talent("h_warlord_t1", "Жестокость", 5, "left",
                     one(stat("stat_damage", "value", {8, 16, 24, 32, 48}))),
             _talent("h_warlord_t2", "Пробитие", 10, "right",
                     one(stat("stat_crit_multiplier", "value", {8, 16, 24, 32, 48}))),
             _talent("h_warlord_t3", "Непреклонность", 15, "left",
                     one(stat("stat_max_hp", "value", {70, 140, 210, 280, 420}))),
         }));
    // The highest mana regen of the ten, 14, and a passive that adds mana every 2.5 both work
    // towards the fixed ultimate cost of 100. Raising any of these makes the ultimate come round
    // sooner.
    hero("h_arcanist", "Arcanist", Dict::array({"sect_ulti"}),
         base(1100, 0, 120, 14, 22, 0.94, 10, 150, 9),
         passive("Arcane Flow", "periodic", 1.0, one(stat("mana", "value", {6, 9, 12, 15, 21})),
                 2.5),
         ultimate("Arcane Blast",
                  Dict::array({stat("damage", "value", {70, 105, 140, 175, 245}),
                               _lv("dot", {{"damage", t5({16, 22, 28, 34, 46})},
                                           {"duration", t5({2, 2.4, 2.8, 3.2, 4})}})})),
         Dict::array({
             _talent("h_arcanist_t1", "Поток силы", 5, "left",
                     one(stat("stat_damage", "value", {7, 14, 21, 28, 42}))),
             _talent("h_arcanist_t2", "Резервуар", 10, "right",
                     one(stat("stat_max_hp", "value", {50, 100, 150, 200, 300}))),
             _talent("h_arcanist_t3", "Перегрузка", 15, "left",
                     one(stat("stat_attack_speed", "value", {5, 10, 15, 20, 30}))),
         }));
    // The talent branches run left, right, right, while other heroes alternate, so the branch
    // can't be worked out from a talent's position. The ultimate goes from 4 hits of 26, or 104,
    // to 9 hits of 76, or 684.
    hero("h_hunter", "Hunter", Dict::array({"sect_crit", "sect_evade"}),
         base(1150, 1, 100, 10, 25, 1.05, 14, 160, 12),
         passive("Hunter's Mark", "on_crit", 1.0,
                 one(stat("vulnerability", "value", {5, 10, 15, 20, 30}))),
         ultimate("Volley", one(_lv("multi_hit", {{"count", t5({4, 5, 6, 7, 9})},
                                                  {"damage", t5({26, 36, 46, 56, 76})}}))),
         Dict::array({
             _talent("h_hunter_t1", "Меткий глаз", 5, "left",
                     one(stat("stat_crit_chance", "value", {4, 8, 12, 16, 24}))),
             _talent("h_hunter_t2", "Дыхание", 10, "right",
                     one(stat("stat_attack_speed", "value", {6, 12, 18, 24, 36}))),
             _talent("h_hunter_t3", "Скрытность", 15, "right",
                     one(stat("stat_evasion", "value", {4, 8, 12, 16, 24}))),
         }));
    // Has the highest health of the ten, 1850, set against the lowest attack speed, 0.88, and the
    // lowest mana regen, 8. As with the Bulwark, the zero pct track keeps max_hp_gain flat.
    hero("h_juggernaut", "Juggernaut", Dict::array({"sect_health", "sect_fury"}),
         base(1850, 2, 100, 8, 21, 0.88, 8, 150, 5),
         passive("Rampage", "on_attack", 0.6, one(stat("fury", "value", {4, 8, 12, 16, 24}))),
         ultimate("Earthshatter",
                  Dict::array({stat("damage", "value", {50, 80, 110, 140, 200}),
                               _lv("max_hp_gain", {{"flat", t5({60, 90, 120, 150, 210})},
                                                   {"pct", t5({0, 0, 0, 0, 0})}})})),
         Dict::array({
             _talent("h_juggernaut_t1", "Каменная плоть", 5, "left",
                     one(stat("stat_max_hp", "value", {100, 200, 300, 400, 600}))),
             _talent("h_juggernaut_t2", "Ярость в бою", 10, "right",
                     one(stat("stat_damage", "value", {8, 16, 24, 32, 48}))),
             _talent("h_juggernaut_t3", "Второе дыхание", 15, "left",
                     one(stat("stat_regen", "value", {2, 4, 6, 8, 12}))),
         }));
    return list;
}

// The list is built on the first call and shared by reference afterwards. The language runs the
// initialiser once even when several threads arrive together, and tries again on the next call if
// it throws.
const Dict& HeroDB::BASIC_HEROES() {
    // The lambda captures nothing, so the builders it calls have to be static members.
    static const Dict list = [] {
        Dict heroes = Dict::array();
        heroes.push_back(ViperHero::make());
        heroes.push_back(_crystal_maiden());
        heroes.push_back(_butcher());
        heroes.push_back(_zuus());
        heroes.push_back(_ursa());
        heroes.push_back(_spinyback());
        heroes.push_back(_nevermore());
        // Generic heroes go in one by one to keep the list flat; pushing the returned array itself
        // would nest it as a single element. They follow the seven individually built heroes,
        // giving 17 entries.
        for (const Dict& hero : _generic_heroes()) heroes.push_back(hero);
        return heroes;
    }();
    return list;
}
