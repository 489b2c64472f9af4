// The hero-only logic definitions (HeroLogicDB::EXTRAS), in display order. Track bounds and
// steps bound the editors' number fields only; nothing clamps stored values to them.

#include "data/hero_logic_db.h"
#include "data/logic_definition_builder.h"

namespace {

using namespace logic_builder;

// Passed as the fourth argument of each definition below, so that they all carry the same text
// there.
constexpr const char* kTrigger = "trigger";

// Hero records refer to these entries by id and to their numbers by track key. After a renamed id,
// HeroDB::normalize_logics drops the stored entry; after a renamed track key, the stored numbers
// are lost and the defaults take their place. Labels and descriptions can change freely.
void add_damage(Dict& t) {
    // find_definition answers "damage" from here before it asks the card catalogue.
    add(t, definition("damage", "Прямой урон", "damage", kTrigger, "enemy",
                      "Наносит цели мгновенный урон.",
                      {track("value", "Урон", tiers({40, 80, 120, 160, 240}), 0, 100000, 1)}));
    // By its text, the first tier deals 20 every 0.4 s for 2.0 s, about five ticks or 100 damage;
    // the last deals 120 for 4.0 s, about ten ticks or 1200. The name in backquotes is the label
    // of the damage track, so the two have to change together.
    add(t, definition("dot", "Урон со временем", "damage", kTrigger, "enemy",
                      "Наносит `Урон/тик` через равные промежутки, пока не истечёт длительность.",
                      {track("damage", "Урон/тик", tiers({20, 40, 60, 80, 120}), 0, 100000, 1),
                       track("duration", "Длительность, сек", tiers({2.0, 2.4, 2.8, 3.2, 4.0}),
                             0, 30, 0.1),
                       track("interval", "Интервал, сек", x5(0.4), 0.05, 10, 0.05)}));
    // Both tracks grow, so the total climbs faster than either: 3 hits of 20 make 60 in the first
    // tier, 8 hits of 70 make 560 in the last.
    add(t, definition("multi_hit", "Серия ударов", "damage", kTrigger, "enemy",
                      "Бьёт цель несколько раз подряд; каждый удар наносит `Урон за удар`.",
                      {track("count", "Ударов", tiers({3, 4, 5, 6, 8}), 1, 50, 1),
                       track("damage", "Урон за удар", tiers({20, 30, 40, 50, 70}), 0, 100000,
                             1)}));
    // Percentages in this table are whole numbers: 3 means 3%, so a target with 1000 maximum
    // health takes 30 in the first tier and 120 in the last.
    add(t, definition("percent_hp_damage", "Урон % от макс. HP", "damage", kTrigger, "enemy",
                      "Наносит урон, равный проценту от максимального здоровья цели.",
                      {track("pct", "% макс. HP", tiers({3, 5, 7, 9, 12}), 0, 100, 0.5)}));
    // The formula in the text, with 50 fury: 20 + 50 × 20% = 30 in the first tier and 120 + 50 ×
    // 70% = 155 in the last.
    add(t, definition("damage_from_fury", "Урон от Ярости", "damage", kTrigger, "enemy",
                      "Урон = Базовый + Ярость × Процент.",
                      {track("base", "Базовый урон", tiers({20, 40, 60, 80, 120}), 0, 100000, 1),
                       track("pct", "Ярость × %", tiers({20, 30, 40, 50, 70}), 0, 500, 1)}));
    add(t, definition("damage_from_shield", "Урон от Щита", "damage", kTrigger, "enemy",
                      "Урон = Базовый + Щит × Процент.",
                      {track("base", "Базовый урон", tiers({20, 40, 60, 80, 120}), 0, 100000, 1),
                       track("pct", "Щит × %", tiers({20, 30, 40, 50, 70}), 0, 500, 1)}));
    // Here and in damage_from_frost the text scales with stacks on the target, and the percentages
    // start higher, at 30.
    add(t, definition("damage_from_vulnerability", "Урон от Уязвимости", "damage", kTrigger,
                      "enemy", "Урон = Базовый + Уязвимость цели × Процент.",
                      {track("base", "Базовый урон", tiers({20, 40, 60, 80, 120}), 0, 100000, 1),
                       track("pct", "Уязвимость × %", tiers({30, 40, 50, 60, 80}), 0, 500, 1)}));
    add(t, definition("damage_from_frost", "Урон от Заморозки", "damage", kTrigger, "enemy",
                      "Урон = Базовый + Заморозка цели × Процент.",
                      {track("base", "Базовый урон", tiers({20, 40, 60, 80, 120}), 0, 100000, 1),
                       track("pct", "Заморозка × %", tiers({30, 40, 50, 60, 80}), 0, 500, 1)}));
    // The health meant here is the owner's, unlike in percent_hp_damage. An owner with 1000
    // maximum health deals 20 + 1000 × 2% = 40 in the first tier.
    add(t, definition("damage_from_max_hp", "Урон от макс. HP", "damage", kTrigger, "enemy",
                      "Урон = Базовый + Макс. HP владельца × Процент.",
                      {track("base", "Базовый урон", tiers({20, 40, 60, 80, 120}), 0, 100000, 1),
                       track("pct", "Макс. HP × %", tiers({2, 3, 4, 5, 8}), 0, 100, 0.5)}));
    // Grows as the owner is hurt: at 400 of 1000 health the first tier gives 20 + 600 × 10% = 80,
    // and at full health just the base 20.
    add(t, definition("damage_from_missing_hp", "Урон от потерянного HP", "damage", kTrigger,
                      "enemy", "Урон = Базовый + (Макс. HP − текущее HP) × Процент.",
                      {track("base", "Базовый урон", tiers({20, 40, 60, 80, 120}), 0, 100000, 1),
                       track("pct", "Потерянное HP × %", tiers({10, 15, 20, 25, 40}), 0, 300,
                             1)}));
}

// Despite the function's name, these entries are buffs, debuffs and defenses. The group shown to
// the user comes from the category argument, so moving an entry to another function does not
// regroup it, though it does change the display order.
void add_generic_buffs(Dict& t) {
    // The bonus is measured in attacks, not seconds: +100% for 3 attacks in the first tier, +500%
    // for 8 in the last.
    add(t, definition("attack_speed_attacks", "Скорость атаки на N ударов", "buff", kTrigger,
                      "self", "Ускоряет следующие удары владельца; бонус уходит после серии.",
                      {track("pct", "+% скорости", tiers({100, 200, 300, 400, 500}), 0, 1000, 5),
                       track("count", "Ударов", tiers({3, 4, 5, 6, 8}), 1, 30, 1)}));
    // The percentage defaults to 0 in all tiers, so the logic gives flat health alone until
    // someone fills in the second track.
    add(t, definition("max_hp_gain", "Прирост макс. HP", "buff", kTrigger, "self",
                      "Повышает максимальное здоровье владельца до конца боя.",
                      {track("flat", "+HP", tiers({50, 100, 150, 200, 300}), 0, 100000, 1),
                       track("pct", "+% макс. HP", x5(0), 0, 300, 1)}));
    add(t, definition("slow", "Замедление атаки", "debuff", kTrigger, "enemy",
                      "Снижает скорость атаки цели на время.",
                      {track("pct", "−% скорости", tiers({20, 30, 40, 50, 70}), 0, 100, 1),
                       track("duration", "Длительность, сек", tiers({1.0, 1.5, 2.0, 2.5, 3.0}), 0,
                             30, 0.1)}));
    // Only the strength grows with the tier; the duration stays at 2.0 s.
    add(t, definition("mana_regen_debuff", "Снижение регена маны", "debuff", kTrigger, "enemy",
                      "Снижает восстановление маны цели на время.",
                      {track("pct", "−% регена", tiers({30, 40, 50, 60, 80}), 0, 100, 1),
                       track("duration", "Длительность, сек", x5(2.0), 0, 30, 0.1)}));
    // Lands on the enemy but is measured by the owner's health: 1000 maximum health at 0.3% gives
    // 3 vulnerability in the first tier and 10 in the last.
    add(t, definition("vulnerability_from_max_hp", "Уязвимость от макс. HP", "debuff", kTrigger,
                      "enemy", "Накладывает уязвимость, равную проценту от макс. HP владельца.",
                      {track("pct", "% макс. HP", tiers({0.3, 0.4, 0.5, 0.6, 1.0}), 0, 20, 0.1)}));
    // An owner with 1000 maximum health regains 30 in the first tier and 180 in the last.
    add(t, definition("heal_from_max_hp", "Лечение % от макс. HP", "defense", kTrigger, "self",
                      "Восстанавливает владельцу процент от его максимального здоровья.",
                      {track("pct", "% макс. HP", tiers({3, 5, 8, 12, 18}), 0, 100, 0.5)}));
    add(t, definition("damage_reduction", "Снижение получаемого урона", "defense", kTrigger,
                      "self", "На время снижает урон, который получает владелец.",
                      {track("pct", "−% урона", tiers({20, 30, 40, 50, 60}), 0, 100, 1),
                       track("duration", "Длительность, сек", tiers({1.0, 1.5, 2.0, 2.5, 3.0}), 0,
                             30, 0.1)}));
}

// From this function to the end of the table, each track uses x5, one number for all tiers, so a
// higher tier changes nothing by default. Many entries are add-ons whose text strengthens another
// entry; they carry just the addition, not the new total.
void add_butcher(Dict& t) {
    // By the text, 200 poison damage becomes 100 maximum health at 50%, and the cap of 1800 is
    // reached after 3600 damage.
    add(t, definition("flesh_heap", "Груда плоти", "defense", kTrigger, "self",
                      "Часть урона ядом по врагу превращается в максимальное здоровье владельца, "
                      "но не выше предела.",
                      {track("pct", "% урона яда в макс. HP", x5(50), 0, 300, 1),
                       track("cap", "Предел бонуса HP", x5(1800), 0, 100000, 10)}));
    // Both numbers are added to those of flesh_heap: the cap goes from 1800 to 3800 and the share
    // from 50% to 80%.
    add(t, definition("flesh_heap_bonus", "Усиление груды плоти", "defense", kTrigger, "self",
                      "Поднимает предел груды плоти и долю яда, что идёт в здоровье.",
                      {track("cap", "+предел HP", x5(2000), 0, 100000, 10),
                       track("pct", "+% конверсии", x5(30), 0, 300, 1)}));
    // Depends on the size of the heap: at the 1800 cap there are 18 full hundreds, which makes 36%
    // less damage taken; at the raised cap of 3800 it makes 76%.
    add(t, definition("flesh_heap_guard", "Плотная груда", "defense", kTrigger, "self",
                      "Каждые 100 HP груды плоти снижают получаемый урон.",
                      {track("pct", "% снижения за 100 HP", x5(2), 0, 20, 0.5)}));
    // For an owner with 1000 maximum health, 0.8% is 8 stacks a tick; one tick each 0.5 s over 2 s
    // makes four ticks and 32 stacks. The interval's lower bound of 0.05 holds in the editor
    // alone, so a stored 0 still reaches whoever reads the value.
    add(t, definition("rot", "Гниение", "effect", kTrigger, "enemy",
                      "Каждый `Интервал, сек` накладывает яд от макс. HP владельца, пока длится "
                      "гниение.",
                      {track("interval", "Интервал, сек", x5(0.5), 0.05, 10, 0.05),
                       track("pct", "% макс. HP в стаки", x5(0.8), 0, 20, 0.1),
                       track("duration", "Длительность, сек", x5(2), 0, 30, 0.1)}));
    // One more second adds two ticks at the 0.5 s interval, six in all. The extra percentage is 0
    // by default.
    add(t, definition("rot_bonus", "Усиление гниения", "effect", kTrigger, "enemy",
                      "Продлевает гниение и добавляет ему яда от макс. HP.",
                      {track("duration", "+сек", x5(1), 0, 30, 0.1),
                       track("pct", "+% макс. HP", x5(0), 0, 20, 0.1)}));
    // A flat amount of health, not a percentage.
    add(t, definition("rot_sustain", "Питание гниением", "defense", kTrigger, "self",
                      "Пока гниение ранит врага, владелец восстанавливает здоровье.",
                      {track("heal", "Лечение", x5(50), 0, 100000, 1)}));
    // min and max are the healing at the two ends of the health range, not bounds on health: min
    // is the 30% given at full health, max the 48% given near none.
    add(t, definition("spell_lifesteal", "Вампиризм способностей", "defense", kTrigger, "self",
                      "Урон ядом лечит владельца; чем меньше у него здоровья, тем сильнее.",
                      {track("min", "% при полном HP", x5(30), 0, 200, 1),
                       track("max", "% при пустом HP", x5(48), 0, 200, 1)}));
}

void add_zuus(Dict& t) {
    // At 30 mana a bolt, 90 restored mana makes three bolts. With the schema's default
    // regeneration of 10 mana a second, that is one bolt every 3 s.
    add(t, definition("arc_lightning", "Дуговая молния", "damage", kTrigger, "enemy",
                      "Восстановленная мана копится; каждый порог бьёт врага разрядом.",
                      {track("damage", "Урон", x5(50), 0, 100000, 1),
                       track("threshold", "Мана на удар", x5(30), 1, 500, 1)}));
    // Added to arc_lightning's damage: 50 + 20 = 70 with both defaults.
    add(t, definition("arc_bonus", "Усиление дуги", "damage", kTrigger, "enemy",
                      "Добавляет урон дуговой молнии.",
                      {track("value", "+урон", x5(20), 0, 100000, 1)}));
    add(t, definition("wrath", "Гнев грома", "damage", kTrigger, "enemy",
                      "Поражает врага молнией.", {track("damage", "Урон", x5(180), 0, 100000, 1)}));
    // Raises wrath's default from 180 to 260.
    add(t, definition("wrath_bonus", "Усиление гнева", "damage", kTrigger, "enemy",
                      "Добавляет урон гневу грома.",
                      {track("value", "+урон", x5(80), 0, 100000, 1)}));
    // Filed under control for its stun, although it also deals damage. With arc_lightning's
    // defaults, three bolts stand for 90 restored mana.
    add(t, definition("arc_burst", "Статический разряд", "control", kTrigger, "enemy",
                      "Каждые несколько молний бьют врага разрядом и ненадолго оглушают.",
                      {track("count", "Молний", x5(3), 1, 20, 1),
                       track("damage", "Урон", x5(130), 0, 100000, 1),
                       track("stun", "Оглушение, сек", x5(0.2), 0, 10, 0.1)}));
    // The limit counts stacks, not bolts: ten stacks at three bolts each take 30 bolts and give 10
    // × 15% = 150%.
    add(t, definition("arc_amp", "Накопление бури", "buff", kTrigger, "self",
                      "Молнии копят стаки силы ульты, но не больше предела.",
                      {track("count", "Молний на стак", x5(3), 1, 20, 1),
                       track("bonus", "% за стак", x5(15), 0, 200, 1),
                       track("max_stacks", "Макс. стаков", x5(10), 1, 50, 1)}));
    // A buff by category but aimed at the enemy, since each attack also strikes. 100 means the
    // whole arc damage, 50 by default.
    add(t, definition("arc_on_attack", "Грозовой темп", "buff", kTrigger, "enemy",
                      "Ускоряет атаки владельца; каждый удар несёт долю дуговой молнии.",
                      {track("attack_speed", "+% скорости атаки", x5(70), 0, 500, 1),
                       track("damage_pct", "% урона дуги", x5(100), 0, 300, 1)}));
    // Has no damage track of its own: the text says the cloud strikes with wrath, whose number is
    // kept in that entry.
    add(t, definition("nimbus", "Нимб", "damage", kTrigger, "enemy",
                      "Через равные промежутки грозовая туча бьёт врага гневом грома и оглушает.",
                      {track("interval", "Интервал, сек", x5(2), 0.2, 30, 0.1),
                       track("stun", "Оглушение, сек", x5(0.5), 0, 10, 0.1)}));
    // Taken from current health, so each strike removes less than the one before: from 1000, with
    // no other damage, 50, then 47.5, then about 45.1.
    add(t, definition("arc_shard", "Первые молнии", "damage", kTrigger, "enemy",
                      "Первые молнии боя дополнительно снимают долю текущего HP врага.",
                      {track("count", "Ударов", x5(3), 0, 20, 1),
                       track("health_pct", "% текущего HP", x5(5), 0, 100, 0.5)}));
}

void add_ursa(Dict& t) {
    // Four stacks a hit by default, six together with fury_swipes_bonus.
    add(t, definition("fury_swipes", "Когти ярости", "debuff", kTrigger, "enemy",
                      "Каждая атака оставляет на враге стаки уязвимости.",
                      {track("stacks", "Стаков за удар", x5(4), 0, 50, 1)}));
    add(t, definition("fury_swipes_bonus", "Больше когтей", "debuff", kTrigger, "enemy",
                      "Добавляет стаки уязвимости к каждому удару когтей.",
                      {track("stacks", "+стаков", x5(2), 0, 20, 1)}));
    // A switch kept as the number 1 or 0, because tracks hold numbers. HeroDB::normalize_logics
    // does not take true or false for a number and puts the default 1 in their place, so off has
    // to be written as 0.
    add(t, definition("fury_permanent", "Постоянная уязвимость", "debuff", kTrigger, "enemy",
                      "Когти оставляют ещё и постоянную уязвимость, которая не спадает.",
                      {track("enabled", "Включено", x5(1), 0, 1, 1)}));
    // Counts whole groups of stacks: 90 stacks are three groups of 30 and give +60%. At four
    // stacks a hit, the first group is full on the eighth attack, at 32 stacks.
    add(t, definition("fury_tempo", "Темп по уязвимости", "buff", kTrigger, "self",
                      "Каждые N стаков уязвимости на враге ускоряют атаки владельца.",
                      {track("stacks", "Стаков на бонус", x5(30), 1, 200, 1),
                       track("attack_speed", "+% скорости", x5(20), 0, 200, 1)}));
    // Doubles the first four hits: 8 stacks each instead of 4, so 32 after four attacks instead of
    // 16, enough for fury_tempo's first bonus.
    add(t, definition("fury_shard", "Первые когти", "debuff", kTrigger, "enemy",
                      "Первые удары когтей в бою накладывают двойные стаки.",
                      {track("count", "Срабатываний", x5(4), 0, 20, 1)}));
    // Limited by attacks, not time. The speed is a percentage, while bonus_damage is labelled as
    // plain attack damage; overpower_count raises the four attacks to six.
    add(t, definition("overpower", "Сверхсила", "buff", kTrigger, "self",
                      "Следующие удары владельца намного быстрее и сильнее и не расходуют "
                      "уязвимость.",
                      {track("attack_speed", "+% скорости", x5(400), 0, 2000, 10),
                       track("count", "Ударов", x5(4), 1, 30, 1),
                       track("bonus_damage", "+урон атаки", x5(10), 0, 500, 1)}));
    add(t, definition("overpower_count", "Больше ударов сверхсилы", "buff", kTrigger, "self",
                      "Добавляет удары к сверхсиле.", {track("count", "+ударов", x5(2), 0, 20, 1)}));
    // Measured by the owner's maximum health, though it marks the enemy: half a percent of 1000 is
    // 5.
    add(t, definition("overpower_injury", "Уязвимость сверхсилы", "debuff", kTrigger, "enemy",
                      "Сверхсила накладывает уязвимость от макс. HP владельца.",
                      {track("pct", "% макс. HP", x5(0.5), 0, 20, 0.1)}));
    // Begins after overpower, by its text: for 1.5 s a hit of 100 counts as 55.
    add(t, definition("overpower_guard", "Шкура сверхсилы", "defense", kTrigger, "self",
                      "После сверхсилы владелец на время получает меньше урона.",
                      {track("pct", "−% урона", x5(45), 0, 100, 1),
                       track("duration", "Длительность, сек", x5(1.5), 0, 10, 0.1)}));
}

void add_spinyback(Dict& t) {
    // Six stacks of 8 make at most +48 attack damage. Each stack is bound to the 6 s duration, so
    // the full bonus needs ultimates in quick succession.
    add(t, definition("warpath", "Тропа войны", "buff", kTrigger, "self",
                      "Каждая ульта даёт стак урона атаки на время, до предела стаков.",
                      {track("attack", "+урон за стак", x5(8), 0, 200, 1),
                       track("duration", "Длительность, сек", x5(6), 0.1, 30, 0.1),
                       track("max_stack", "Макс. стаков", x5(6), 1, 20, 1)}));
    // Added per stack, so warpath's stack limit bounds it as well: six stacks give (8 + 5) × 6 =
    // 78 damage and +60% attack speed.
    add(t, definition("warpath_bonus", "Усиление тропы", "buff", kTrigger, "self",
                      "Каждый стак тропы войны даёт ещё урон и скорость атаки.",
                      {track("attack", "+урон за стак", x5(5), 0, 100, 1),
                       track("attack_speed", "+% скорости за стак", x5(10), 0, 200, 1)}));
    // The two effects last differently: the vulnerability is permanent, the slow ends after 6 s.
    // Three overlapping uses slow by 18%; no track here sets a limit on the sum.
    add(t, definition("nasal_goo", "Вязкая слизь", "debuff", kTrigger, "enemy",
                      "Накладывает постоянную уязвимость и замедляет атаки цели; замедление "
                      "складывается.",
                      {track("injury", "Постоянная уязвимость", x5(10), 0, 200, 1),
                       track("slow", "−% скорости атаки", x5(6), 0, 100, 1),
                       track("duration", "Длительность замедления, сек", x5(6), 0.1, 30, 0.1)}));
    // bonus_pct is relative to the goo's own numbers: 50% turns the 6% slow into 9%.
    add(t, definition("goo_power", "Густая слизь", "debuff", kTrigger, "enemy",
                      "Усиливает вязкую слизь и добавляет ей постоянной уязвимости.",
                      {track("bonus_pct", "+% эффекта", x5(50), 0, 300, 1),
                       track("injury", "+постоянной уязвимости", x5(5), 0, 50, 1)}));
    // Shares its display name with spell_lifesteal, so describe_logics writes the same words for
    // both; the id tells them apart. This one has a single rate that does not depend on the
    // owner's health.
    add(t, definition("ability_lifesteal", "Вампиризм способностей", "defense", kTrigger, "self",
                      "Урон способностей лечит владельца на процент от нанесённого.",
                      {track("heal_pct", "% урона", x5(30), 0, 200, 1)}));
    // Losing 24% of health at a threshold of 8% sends three volleys, 120 damage in all.
    add(t, definition("quill_spray", "Залп игл", "damage", kTrigger, "enemy",
                      "Каждый раз, когда владелец теряет порог здоровья, во врага летит залп игл.",
                      {track("damage", "Урон", x5(40), 0, 100000, 1),
                       track("threshold", "% потерянного HP", x5(8), 1, 100, 0.5)}));
    // Subtracted in percentage points: 8 - 4 leaves a threshold of 4%, so the same 24% loss sends
    // six volleys instead of three.
    add(t, definition("quill_threshold", "Частый залп", "damage", kTrigger, "enemy",
                      "Снижает порог потерянного здоровья для залпа игл.",
                      {track("reduce", "−% порога", x5(4), 0, 50, 0.5)}));
    add(t, definition("quill_on_goo", "Иглы со слизью", "damage", kTrigger, "enemy",
                      "Каждая вязкая слизь выпускает и залп игл.",
                      {track("enabled", "Включено", x5(1), 0, 1, 1)}));
    // The chance is in percent, 5.5 out of 100, not the 0 to 1 fraction that a passive's own
    // chance uses. It applies once for each style that has reached level 3.
    add(t, definition("quill_extra", "Иглы стиля", "damage", kTrigger, "enemy",
                      "За каждый стиль нужного уровня залп игл может выстрелить ещё раз.",
                      {track("sect_level", "Уровень стиля", x5(3), 1, 10, 1),
                       track("chance", "% шанс", x5(5.5), 0, 100, 0.5)}));
    add(t, definition("opening_volley", "Первый залп", "damage", kTrigger, "enemy",
                      "В начале боя владелец сразу выпускает ульту и залп игл.",
                      {track("enabled", "Включено", x5(1), 0, 1, 1)}));
}

// Two resources run through these entries: souls, which necromastery gathers, and the growing
// damage of shadowraze. The other entries feed one of them or draw on it.
void add_nevermore(Dict& t) {
    // After three wins and two losses the owner holds 3 × 2 + 2 × 1 = 8 souls: +8 attack damage,
    // and a wave of 150 × (1 + 8 × 10%) = 270 when health falls to 30%.
    add(t, definition("necromastery", "Некромастерство", "buff", kTrigger, "self",
                      "Победы и поражения копят души, каждая усиливает атаку; при низком HP "
                      "души вырываются волной урона.",
                      {track("win_stack", "Душ за победу", x5(2), 0, 20, 1),
                       track("lose_stack", "Душ за поражение", x5(1), 0, 20, 1),
                       track("attack", "+урон атаки за душу", x5(1), 0, 50, 0.5),
                       track("damage", "Урон Requiem", x5(150), 0, 100000, 1),
                       track("threshold", "% HP для Requiem", x5(30), 0, 100, 1),
                       track("amp_per_stack", "+% урона Requiem за душу", x5(10), 0, 100, 0.5)}));
    // Each hit raises the next: 140, then 180, then 220.
    add(t, definition("shadowraze", "Теневой разряд", "damage", kTrigger, "enemy",
                      "Бьёт врага разрядом тьмы; каждое попадание копит урон следующих.",
                      {track("base_damage", "Урон", x5(140), 0, 100000, 1),
                       track("damage_stack", "+урон за стак", x5(40), 0, 10000, 1)}));
    // Grows by attacks where shadowraze grows by hits: eight attacks add 40, as much as one hit of
    // shadowraze.
    add(t, definition("raze_attack_stack", "Разряд от атак", "damage", kTrigger, "enemy",
                      "Каждая атака добавляет урон теневому разряду.",
                      {track("damage_stack", "+урон за атаку", x5(5), 0, 1000, 1)}));
    // The key here is stack_damage, while shadowraze and raze_attack_stack use damage_stack.
    // Stored values are found by the exact key, so the two spellings are not interchangeable.
    add(t, definition("raze_combo", "Серия разрядов", "damage", kTrigger, "enemy",
                      "Разряды подряд усиливают друг друга.",
                      {track("stack_damage", "+урон за стак", x5(30), 0, 1000, 1)}));
    add(t, definition("raze_on_attack", "Разряд по атакам", "damage", kTrigger, "enemy",
                      "Каждые N атак сами выпускают теневой разряд.",
                      {track("attack_threshold", "Атак на разряд", x5(4), 1, 50, 1)}));
    // Raises the base and not the stack: eight souls add 64, so a first shadowraze deals 204
    // instead of 140.
    add(t, definition("raze_soul_base", "Голод душ", "damage", kTrigger, "enemy",
                      "Каждая душа поднимает базовый урон теневого разряда.",
                      {track("base_damage", "+урон за душу", x5(8), 0, 1000, 1)}));
    // By default just the speed counts, since attack_stack is 0: eight souls give +32% attack
    // speed.
    add(t, definition("soul_attack_speed", "Скорость душ", "buff", kTrigger, "self",
                      "Каждая душа добавляет урон атаки и скорость атаки.",
                      {track("attack_stack", "+урон атаки за душу", x5(0), 0, 50, 0.5),
                       track("attack_speed_stack", "+% скорости за душу", x5(4), 0, 100, 0.5)}));
    // A health threshold of 50% lies above necromastery's 30%, which is what makes the wave come
    // sooner.
    add(t, definition("requiem_raze", "Реквием и разряды", "damage", kTrigger, "enemy",
                      "Волна душ срывается раньше, а за ней следуют несколько разрядов.",
                      {track("health_pct", "% HP", x5(50), 0, 100, 1),
                       track("count", "Разрядов", x5(3), 0, 20, 1)}));
    // Comes on top of the soul per loss in necromastery: seven losses hold two full groups of
    // three, so 6 extra souls beside the 7 regular ones.
    add(t, definition("soul_shard", "Души поражений", "buff", kTrigger, "self",
                      "За каждые несколько проигранных раундов владелец получает души.",
                      {track("round", "Поражений", x5(3), 1, 50, 1),
                       track("count", "Душ", x5(3), 0, 50, 1)}));
}

}  // namespace

// Built on first use, so lookups from other files cannot meet a table that is not ready.
// find_definition keeps pointers into it, which is why it is const and complete before it is
// handed out.
const Dict& HeroLogicDB::EXTRAS() {
    static const Dict table = [] {
        Dict t = Dict::object();
        // The order of these calls is the display order of the catalogue, as the object keeps its
        // members in the order they were added.
        add_damage(t);
        add_generic_buffs(t);
        add_butcher(t);
        add_zuus(t);
        add_ursa(t);
        add_spinyback(t);
        add_nevermore(t);
        return t;
    }();
    return table;
}
