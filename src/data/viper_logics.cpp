/*
 * Builds the three definitions once, in a function-local static, and returns the same table on
 * each call. The track defaults equal the numbers written in the built-in viper definition, and
 * the track keys match its value keys.
 */
#include "data/viper_logics.h"

#include "data/logic_definition_builder.h"

const Dict& ViperLogics::table() {
    using namespace logic_builder;
    static const Dict value = [] {
        Dict t = Dict::object();
        // Each track lists its defaults, then minimum, maximum and step: "value" starts at 4 in
        // all five tiers and can go from 0 to 300 in steps of 1.
        add(t, definition("viper_poison_attack", "Poison Attack", "effect", "trigger", "enemy",
                          "Стаки яда и отдельный суммирующийся токсин с секундными тиками.",
                          {track("value", "Стаки яда", x5(4), 0, 300, 1),
                           track("duration", "Длительность токсина", x5(5), 1, 30, 1),
                           track("damage", "Урон в секунду", x5(4), 0, 1000, 1)}));
        add(t, definition("viper_strike", "Viper Strike", "debuff", "trigger", "enemy",
                          "Яд, снижение скорости атаки и базовой регенерации маны.",
                          {track("value", "Стаки яда", x5(30), 0, 300, 1),
                           track("attack_slow", "Минус скорость атаки", x5(50), 0, 100, 1),
                           track("mana_cut", "Минус % базового регена", x5(25), 0, 100, 1),
                           track("duration", "Длительность", x5(2), 0, 30, 0.1)}));
        add(t, definition("viper_shard", "Токсичная чешуя", "defense", "stats", "self",
                          "Сопротивление магии и вампиризм способностей за активные токсины.",
                          {track("resist", "% сопротивления за токсин", x5(1), 0, 45, 0.5),
                           track("lifesteal", "% вампиризма за токсин", x5(2), 0, 50, 0.5)}));
        return t;
    }();
    return value;
}
