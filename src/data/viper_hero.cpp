/*
 * Assembles one hero definition by hand as nested JSON objects. make() writes the fields in order
 * and uses logic() for the entries of the passive, the ultimate and the shard, which in turn uses
 * repeated() to spread each number over the tiers.
 */
#include "data/viper_hero.h"

Dict ViperHero::repeated(const Dict& value) {
    return Dict::array({value, value, value, value, value});
}

// For example, "viper_strike" with duration 2 becomes {"logic": "viper_strike", "values":
// {"duration": [2, 2, 2, 2, 2]}}.
Dict ViperHero::logic(const std::string& logic_id, const Dict& values) {
    Dict tracks = Dict::object();
    for (const auto& [key, value] : values.items()) tracks[key] = repeated(value);
    return Dict{{"logic", logic_id}, {"values", tracks}};
}

Dict ViperHero::make() {
    Dict hero = Dict::object();
    hero["id"] = "viper";
    hero["name"] = "Ядокрыл";
    hero["archetype"] = "ABILITY";
    hero["styles"] = Dict::array({"sect_poison"});
    hero["icon"] = "sect_poison";
    hero["passive_icon"] = "sect_poison";
    hero["ultimate_icon"] = "sect_poison";
    hero["model"] = "assets/heroes/viper_volume.glb";
    hero["access"] = "store";
    hero["base"] = Dict{{"health", 1100},  {"healthRegen", 0},   {"mana", 100},
                        {"manaRegen", 10}, {"resource", "mana"}, {"damage", 22},
                        {"attackSpeed", 1.0}, {"critChance", 10}, {"critMultiplier", 150},
                        {"evasion", 8},    {"attackRange", 800}, {"moveSpeed", 290}};
    // The description repeats the numbers of the logic entry as plain text (4 stacks, 5 seconds, 4
    // damage), so a change to one needs the same change in the other.
    hero["passive"] = Dict{
        {"id", "viper_talent"},
        {"name", "Poison Attack"},
        {"description",
         "Каждый удар накладывает 4 стака яда и отдельный токсин на 5 сек: 4 магического урона "
         "в секунду. Токсины складываются."},
        {"trigger", "on_attack"},
        {"chance", 1.0},
        {"interval", 0},
        {"logics", Dict::array({logic("viper_poison_attack",
                                      Dict{{"value", 4}, {"duration", 5}, {"damage", 4}})})}};
    hero["ultimate"] = Dict{
        {"id", "viper_ult"},
        {"name", "Viper Strike"},
        {"description",
         "30 стаков яда. На 2 сек скорость атаки врага ниже на 50, а его базовая регенерация "
         "маны — на 25%."},
        {"manaCost", 100},
        {"logics", Dict::array({logic("viper_strike", Dict{{"value", 30},
                                                            {"attack_slow", 50},
                                                            {"mana_cut", 25},
                                                            {"duration", 2}})})}};
    hero["talents"] = Dict::array();
    // The text names caps of 45% and 50%, reached at 45 toxins for resistance (1% each) and 25 for
    // lifesteal (2% each). The logic entry carries only the per-toxin amounts, not the caps.
    hero["shards"] = Dict::array({Dict{
        {"id", "viper_shard"},
        {"name", "Токсичная чешуя"},
        {"description",
         "Каждый активный токсин «Poison Attack» даёт 1% сопротивления магии (до 45%) и 2% "
         "вампиризма способностей (до 50%)."},
        {"linked_ability", "passive"},
        {"max_level", 1},
        {"logics", Dict::array({logic("viper_shard", Dict{{"resist", 1}, {"lifesteal", 2}})})}}});
    return hero;
}
