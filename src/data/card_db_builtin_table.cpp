// The cards built into the program. Common cards list five tier values, rare cards three and
// legendary cards one; normalisation fills the missing tiers from the logic's track defaults.
#include "data/card_db.h"

#include <initializer_list>

namespace {

// values is an object from track key to tier list. The keys must be tracks of that logic, because
// clean_values drops the others without a warning and uses the defaults in their place.
Dict entry(const char* logic, Dict values) {
    return Dict{{"logic", logic}, {"values", values}};
}

// The entries arrive as a list of records, not as one Dict: a braced single entry converted to a
// Dict is the entry itself with clang and a list of it with g++, so a card with one entry
// would lose its logic in a clang build.
Dict card(const char* id, const char* name, const char* description, int cost, const char* rarity,
          const char* sect, Dict secondary, const char* mode, const char* trigger, double chance,
          double interval, std::initializer_list<Dict> entries) {
    Dict logics = Dict::array();
    // Copies the records one by one, which gives a list of entries even when the card has a single
    // one.
    for (const Dict& item : entries) logics.push_back(item);
    return Dict{{"id", id},
                {"name", name},
                {"description", description},
                {"cost", cost},
                {"rarity", rarity},
                {"sect", sect},
                {"secondarySects", std::move(secondary)},
                {"mode", mode},
                {"trigger", trigger},
                {"chance", chance},
                {"interval", interval},
                {"logics", std::move(logics)}};
}

Dict none() {
    // An empty list and not a default Dict, which would be null; the field thus has the same type
    // on cards with and without secondary styles.
    return Dict::array();
}
Dict one(const char* style) {
    // Names the list type outright, because a lone value in plain braces can be taken as the value
    // itself, the same trap as with single entries above.
    return Dict::array({style});
}

// The order of the calls matters: all_ids lists the built-in cards in this sequence. Ids must
// differ, since fill_builtin adds table cards without checking for repeats. The numbers in a
// description are plain text, not derived from the values, so both have to be edited together.
Dict build_table() {
    Dict t = Dict::array();
    // The periodic trigger goes with the interval argument, here 1.0 for the "every second" of the
    // text; the on_attack cards below pass 0.0.
    t.push_back(card("natural_healing", "Natural Healing",
                     "Каждую секунду восстанавливает 10/20/30/40/60 HP.", 100, "Common",
                     "sect_regen", none(), "trigger", "periodic", 1.0, 1.0,
                     {entry("heal", {{"value", {10, 20, 30, 40, 60}}})}));
    // The chance of the card is a fraction, so the 60% of the text is written 0.6.
    t.push_back(card("healing_strike", "Healing Strike",
                     "При атаке 60% шанс восстановить 10/20/30/40/60 HP.", 100, "Common",
                     "sect_attack", one("sect_regen"), "trigger", "on_attack", 0.6, 0.0,
                     {entry("heal", {{"value", {10, 20, 30, 40, 60}}})}));
    t.push_back(card("venom_strike", "Venom Strike",
                     "При атаке 60% шанс наложить 4/8/12/16/24 стака Яда.", 100, "Common",
                     "sect_attack", one("sect_poison"), "trigger", "on_attack", 0.6, 0.0,
                     {entry("poison", {{"value", {4, 8, 12, 16, 24}}})}));
    t.push_back(card("arcane_blade", "Arcane Blade",
                     "При атаке 60% шанс восстановить 1.5/3/4.5/6/9 MP.", 100, "Common",
                     "sect_attack", one("sect_ulti"), "trigger", "on_attack", 0.6, 0.0,
                     {entry("mana", {{"value", {1.5, 3, 4.5, 6, 9}}})}));
    // A stats card names "stats" as both mode and trigger. Its logics must be of the stats mode
    // too, or normalisation removes them and leaves a card without effect.
    t.push_back(card("keen_blade", "Keen Blade", "Пассивно: +5/10/15/20/30 к урону атаки.", 100,
                     "Common", "sect_attack", none(), "stats", "stats", 1.0, 0.0,
                     {entry("stat_damage", {{"value", {5, 10, 15, 20, 30}}})}));
    // Here chance is a track of the logic and holds percent figures, 12 for 12%, unlike the card's
    // own chance of 1.0. Track values are not clamped, so a wrong unit would pass through
    // unnoticed.
    t.push_back(card("wear_blade", "Wear Blade",
                     "Пассивно: 12/16/20/24/32% шанс заблокировать атаку и снизить её урон на "
                     "8/16/24/32/40%.",
                     100, "Common", "sect_attack", none(), "stats", "stats", 1.0, 0.0,
                     {entry("attack_block", {{"chance", {12, 16, 20, 24, 32}},
                                             {"reduction", {8, 16, 24, 32, 40}}})}));
    t.push_back(card("frost_strike", "Frost Strike",
                     "При атаке 60% шанс наложить 5/10/15/20/30 стаков Заморозки.", 100, "Common",
                     "sect_attack", one("sect_ice"), "trigger", "on_attack", 0.6, 0.0,
                     {entry("frost", {{"value", {5, 10, 15, 20, 30}}})}));
    t.push_back(card("bulwark", "Bulwark", "При атаке 60% шанс получить 4/8/12/16/24 стака Щита.",
                     100, "Common", "sect_attack", one("sect_shield"), "trigger", "on_attack", 0.6,
                     0.0, {entry("shield", {{"value", {4, 8, 12, 16, 24}}})}));
    // Two tracks share the tier index. By the card's text, tier 3 with 10 attack style points
    // means 120 + 3 * 10 = 150 HP.
    t.push_back(card("blood_blade", "Blood Blade",
                     "Пассивно: +40/80/120/160/240 HP и ещё +1/2/3/4/6 HP за каждое очко стиля "
                     "Атаки.",
                     100, "Common", "sect_attack", one("sect_health"), "stats", "stats", 1.0, 0.0,
                     {entry("stat_hp_per_style",
                            {{"value", {40, 80, 120, 160, 240}}, {"per", {1, 2, 3, 4, 6}}})}));
    t.push_back(card("vulnerability_strike", "Vulnerability Strike",
                     "При атаке 60% шанс наложить 3/6/9/12/18 стаков Уязвимости.", 100, "Common",
                     "sect_attack", one("sect_injury"), "trigger", "on_attack", 0.6, 0.0,
                     {entry("vulnerability", {{"value", {3, 6, 9, 12, 18}}})}));
    // every stays 3 on each tier but is still written out five times, because a shorter list would
    // be filled from the track's defaults. By the text, tier 2 with 9 evasion means 9 / 3 * 2 = 6%
    // damage.
    t.push_back(card("unseen_blade", "Unseen Blade",
                     "Пассивно: +1/2/3/4/6% урона атаки за каждые 3 очка уклонения.", 100, "Common",
                     "sect_attack", one("sect_evade"), "stats", "stats", 1.0, 0.0,
                     {entry("stat_damage_per_evasion",
                            {{"pct", {1, 2, 3, 4, 6}}, {"every", {3, 3, 3, 3, 3}}})}));
    // The gain per crit stays at 6 and the tiers raise the cap instead: 6, 12, 18 and 24 hold one
    // to four full gains, while 40 is no multiple of 6 and holds six with 4 left over.
    t.push_back(card("burst_blade", "Burst Blade",
                     "При крит. ударе +6 к урону атаки на 3 сек., вместе не больше "
                     "6/12/18/24/40.",
                     100, "Common", "sect_attack", one("sect_crit"), "trigger", "on_crit", 1.0, 0.0,
                     {entry("temp_attack", {{"value", {6, 6, 6, 6, 6}},
                                            {"duration", {3, 3, 3, 3, 3}},
                                            {"cap", {6, 12, 18, 24, 40}}})}));
    t.push_back(card(
        "armored_ward", "Armored Ward",
        "Пассивно: Страж получает +40/80/120/160/240 HP и ещё +1/2/3/4/6 HP за "
        "каждое очко стиля Атаки.",
        100, "Common", "sect_attack", one("sect_wisp"), "stats", "stats", 1.0, 0.0,
        {entry("stat_ward_hp", {{"value", {40, 80, 120, 160, 240}}, {"per", {1, 2, 3, 4, 6}}})}));
    // Three values per track, as for the other rare cards: the record still ends up with five, the
    // last two from the defaults. At tier 3 the text's limit of 5 stacks means 5 * 16 = 80% attack
    // damage.
    t.push_back(
        card("bloodthirsty_strike", "Bloodthirsty Strike",
             "Каждая атака даёт +4/8/16% урона атаки. До 5 стаков.", 200, "Rare", "sect_attack",
             none(), "trigger", "on_attack", 1.0, 0.0,
             {entry("attack_pct_stacks", {{"value", {4, 8, 16}}, {"max_stack", {5, 5, 5}}})}));
    // The single value is element 0 of its track, read at level 1. The 35% of the text sits in the
    // card's chance, not in the logic.
    t.push_back(card("relentless_strikes", "Relentless Strikes",
                     "При атаке 35% шанс сразу нанести ещё одну атаку.", 300, "Legendary",
                     "sect_attack", none(), "trigger", "on_attack", 0.35, 0.0,
                     {entry("extra_attack", {{"value", {1}}})}));
    // The bonus per stack is constant and the stack limit grows, so the full bonus is 30%, 60% or
    // 120% attack speed.
    t.push_back(
        card("fervor", "Fervor", "Каждая атака даёт +10% скорости атаки. До 3/6/12 стаков.", 200,
             "Rare", "sect_attack", none(), "trigger", "on_attack", 1.0, 0.0,
             {entry("attack_speed_stacks", {{"value", {10, 10, 10}}, {"max_stack", {3, 6, 12}}})}));
    // The numbers sit under cooldown, so logic_amount has to be asked for that track by name; its
    // default track key is "value". Here a higher tier means a smaller number.
    t.push_back(card("moment_of_courage", "Moment of Courage",
                     "При получении удара сразу бьёт в ответ. Перезарядка 1.8/1.4/0.6 сек.", 200,
                     "Rare", "sect_attack", none(), "trigger", "on_hit", 1.0, 0.0,
                     {entry("counter_attack", {{"cooldown", {1.8, 1.4, 0.6}}})}));
    t.push_back(card("fury_strike", "Fury Strike",
                     "При атаке 60% шанс получить 5/10/15/20/30 стаков Ярости.", 100, "Common",
                     "sect_attack", one("sect_fury"), "trigger", "on_attack", 0.6, 0.0,
                     {entry("fury", {{"value", {5, 10, 15, 20, 30}}})}));
    // One card may carry several logics. Each entry is checked against the card's mode on its own,
    // so an entry of the wrong mode would vanish while the other stayed.
    t.push_back(card("command_aura", "Command Aura",
                     "Пассивно: +25% урона атаки. После смертельного удара 2.2 сек. сражается "
                     "духом с 50% HP.",
                     300, "Legendary", "sect_attack", none(), "stats", "stats", 1.0, 0.0,
                     {entry("stat_attack_pct", {{"value", {25}}}),
                      entry("soul_state", {{"duration", {2.2}}, {"health_pct", {50}}})}));
    // The two lifesteal figures live in different logics, 30 as a passive stat and 40 inside
    // low_hp_burst, so changing one leaves the other as it is.
    t.push_back(card("battle_trance", "Battle Trance",
                     "Пассивно: пауза между атаками короче на 0.1 сек., вампиризм 30%. Ниже 50% "
                     "HP — вампиризм 40% и +60% скорости атаки на 3 сек.",
                     300, "Legendary", "sect_attack", none(), "stats", "stats", 1.0, 0.0,
                     {entry("stat_attack_interval", {{"value", {0.1}}}),
                      entry("stat_lifesteal", {{"value", {30}}}),
                      entry("low_hp_burst", {{"threshold", {50}},
                                             {"lifesteal", {40}},
                                             {"attack_speed", {60}},
                                             {"duration", {3}}})}));
    t.push_back(card("chaos_strike", "Chaos Strike",
                     "При атаке 60% шанс получить 6/12/18/24/36 очков Хаоса.", 100, "Common",
                     "sect_attack", one("sect_chaos"), "trigger", "on_attack", 0.6, 0.0,
                     {entry("chaos", {{"value", {6, 12, 18, 24, 36}}})}));
    return t;
}

}  // namespace

// Built once at the first call and kept for the process, so reset_for_tests does not rebuild it.
// fill_builtin normalises copies and leaves this table in its raw form.
const Dict& CardDB::BUILTIN_CARDS() {
    static const Dict table = build_table();
    return table;
}
