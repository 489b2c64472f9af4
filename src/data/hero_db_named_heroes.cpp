// The six named classic heroes of the built-in list. Their mechanics read the entries below by
// logic id and track key; a track the definition does not name keeps the catalogue default.
// Descriptions restate the numbers of the entries.

#include "data/hero_db.h"

namespace {

// One number for all five tiers.
Dict v(const Dict& value) { return Dict::array({value, value, value, value, value}); }

// Takes only the six stats that vary between the named heroes; health regen 0, mana 100, crit
// multiplier 150, range 900 and move speed 300 are the same for all of them. The Frost Princess
// call reads as health 1050, mana regen 12, damage 22, attack speed 1.03, crit 17, evasion 16. The
// order differs from the nine-argument base() of the generic heroes, so a line can't be moved
// between the two as it stands.
Dict base(double health, double mana_regen, double damage, double attack_speed, double crit,
          double evasion) {
    return Dict{{"health", health},         {"healthRegen", 0},  {"mana", 100},
                {"manaRegen", mana_regen},  {"resource", "mana"}, {"damage", damage},
                {"attackSpeed", attack_speed}, {"critChance", crit}, {"critMultiplier", 150},
                {"evasion", evasion},       {"attackRange", 900}, {"moveSpeed", 300}};
}

// Chance and interval are fixed at 1.0 and 0 with no parameter to change them. A passive that
// needs a threshold or duration carries it as a track of its logic, as arc_lightning does with
// threshold. The trigger comes before the description, and as both are plain strings, swapping
// them would still compile.
Dict passive(const char* id, const char* name, const char* trigger, const char* description,
             const Dict& logics) {
    return Dict{{"id", id},           {"name", name},   {"description", description},
                {"trigger", trigger}, {"chance", 1.0},  {"interval", 0},
                {"logics", logics}};
}

// The cost of 100 equals the full pool set by base(), so lowering the mana there without changing
// this would put the ultimate out of reach of the pool.
Dict ultimate(const char* id, const char* name, const char* description, const Dict& logics) {
    return Dict{{"id", id}, {"name", name}, {"description", description}, {"manaCost", 100},
                {"logics", logics}};
}

// Adds a class, a trigger and a chance to the record that HeroDB::_talent() builds. Chance is a
// fraction, so 0.4 means 40%, while chances inside logic tracks are written as percentages, such
// as 5.5 in quill_extra. The last two arguments change places on the way, since _talent() takes
// the logics before the description.
Dict talent(const char* id, const char* name, int level, const char* branch, const char* cls,
            const char* trigger, double chance, const char* description, const Dict& logics) {
    Dict t = HeroDB::_talent(id, name, level, branch, logics, description);
    // Written after the builder returns, so these three values replace anything it stored under
    // the same keys.
    t["class"] = cls;
    t["trigger"] = trigger;
    t["chance"] = chance;
    return t;
}

// All named shards share the name "SHARD", the trigger "passive" and a maximum level of 1; only
// the id, the text and the logics differ. As the name is the same everywhere, the id is what tells
// them apart.
Dict shard(const char* id, const char* description, const Dict& logics) {
    Dict s = HeroDB::_shard(id, "SHARD", "passive", logics);
    s["description"] = description;
    s["max_level"] = 1;
    return s;
}

// The identity every named hero sets on top of the builder's record.
void identity(Dict& hero, const char* archetype, const char* model, const char* hid,
              const char* access) {
    // Changes the hero in place and removes its role at the end, so it has to run after _hero(). A
    // hero that wants a role of its own must set it after this call.
    hero["archetype"] = archetype;
    hero["model"] = model;
    hero["hid"] = hid;
    hero["access"] = access;
    // The role is derived from the style names by the store.
    hero.erase("role");
}

// For talents and shards that have a description but no logic entry. Their numbers then stand only
// in the text here, so editing the text alone doesn't retune the effect.
Dict none() { return Dict::array(); }

}  // namespace

// Builds the hero around resonance: the passive restores 3 mana per trigger, and every 60 mana
// restored sets off one resonance, so 20 triggers from this source alone. The fifteenth-level left
// talent lowers the need to 40, which takes 14 triggers. Only the 3 is a track here; the 60, the
// 50 damage and the 10 stacks appear just in the description.
Dict HeroDB::_crystal_maiden() {
    // By its text the ultimate gains one blast per 40 frost stacks on the enemy: with 200 stacks,
    // 5 + 5 gives 10, the stated limit, worth 280 damage at 28 each. The multi_hit entry covers
    // only the first five. Two talents use real triggers, on_cast and on_frost, the latter with
    // chance 0.4; the others use "stats".
    Dict hero = _hero(
        "crystal_maiden", "Frost Princess", Dict::array({"sect_ice"}),
        base(1050, 12, 22, 1.03, 17, 16),
        passive("crystal_maiden_talent", "КРИОРЕЗОНАНС", "on_frost",
                "Заморозка врага восстанавливает 3 маны (шанс 100%). Каждые 60 восстановленной "
                "маны запускают ЛЕДЯНОЙ РЕЗОНАНС: 50 магического урона и 10 стаков заморозки.",
                Dict::array({_lv("mana", {{"value", v(3)}})})),
        ultimate("crystal_maiden_ult", "УКАЗ ЗИМЫ",
                 "5 ледяных взрывов по 28 магического урона. За каждые 40 стаков заморозки на "
                 "враге — ещё один взрыв, всего не больше 10.",
                 Dict::array({_lv("multi_hit", {{"count", v(5)}, {"damage", v(28)}})})),
        Dict::array({
            talent("crystal_maiden_talent_3", "Ледяные взрывы", 5, "right", "sect_bst", "on_cast",
                   1.0, "Ледяные взрывы получают урон, равный 10% текущих стаков заморозки.",
                   Dict::array({_lv("damage_from_frost", {{"base", v(0)}, {"pct", v(10)}})})),
            talent("crystal_maiden_talent_13", "Щит резонанса", 5, "left", "skill_ext", "stats",
                   1.0, "ЛЕДЯНОЙ РЕЗОНАНС даёт щит в 20% от своего урона.", none()),
            talent("crystal_maiden_talent_14", "Усиление ульты", 10, "right", "skill_bst",
                   "stats", 1.0,
                   "Каждый ЛЕДЯНОЙ РЕЗОНАНС даёт +10% силы ульты, не больше 10 стаков.", none()),
            talent("crystal_maiden_talent_11", "Резонанс жизни", 10, "left", "skill_ext",
                   "on_frost", 0.4,
                   "Когда срабатывает КРИОРЕЗОНАНС, с шансом 40% восстанавливает 60 HP.",
                   Dict::array({_lv("heal", {{"value", v(60)}})})),
            talent("crystal_maiden_talent_15", "Оглушающий резонанс", 15, "left", "skill_bst",
                   "stats", 1.0,
                   "ЛЕДЯНОЙ РЕЗОНАНС оглушает на 0.3 сек дольше, а для запуска нужно на 20 "
                   "маны меньше.",
                   none()),
            talent("crystal_maiden_talent_16", "Печать резонанса", 15, "right", "skill_bst",
                   "stats", 1.0,
                   "Каждый удар УКАЗА ЗИМЫ с шансом 45% запускает ЛЕДЯНОЙ РЕЗОНАНС.", none()),
        }));
    // Has no logic entry, so the 5% speed, the 200% limit, the 25% chance and the 0.7 second
    // cooldown are all text. At 5% per trigger the limit is reached after 40.
    hero["shards"] = Dict::array({shard(
        "crystal_maiden_shard",
        "КРИОРЕЗОНАНС даёт 5% скорости атаки (не больше 200%). Атаки с шансом 25% вызывают "
        "ледяной взрыв, который может нести эффекты ульты; перезарядка 0.7 сек.",
        none())});
    // The model is maiden_volume although the id is crystal_maiden, so the path can't be built
    // from the hero's id. The hid is a string of digits, not a number.
    identity(hero, "ABILITY", "assets/heroes/maiden_volume.glb", "3000007", "store");
    return hero;
}

// Links poison to health: poison damage feeds maximum health through flesh_heap, and rot deals
// poison scaled by maximum health, so each strengthens the other. The cap track keeps that loop
// bounded, at 1800, or 3800 with the tenth-level right talent, which also lifts the conversion
// from 50% to 80%.
Dict HeroDB::_butcher() {
    // Ability ids start with pudge_ while the hero id is butcher, so neither can be derived from
    // the other. At the base 1250 health, rot's 0.8% is 10 stacks per tick, and the extra 0.3%
    // makes it 13.75. Both rot_bonus talents name the track they don't use as zero; leaving it out
    // would pull in the catalogue default and give each talent a second effect.
    Dict hero = _hero(
        "butcher", "Butcher", Dict::array({"sect_poison", "sect_health"}),
        base(1250, 10, 26, 1.08, 16, 14),
        passive("pudge_talent", "FLESH HEAP", "stats",
                "50% урона ядом по врагу превращается в максимальное здоровье, до 1800 HP.",
                Dict::array({_lv("flesh_heap", {{"pct", v(50)}, {"cap", v(1800)}})})),
        ultimate("pudge_ult", "ROT",
                 "Каждые 0.5 сек накладывает яд в 0.8% от максимального здоровья, 2 сек.",
                 Dict::array({_lv("rot", {{"interval", v(0.5)}, {"pct", v(0.8)},
                                          {"duration", v(2)}})})),
        Dict::array({
            talent("pudge_talent_1", "Долгое гниение", 5, "left", "skill_bst", "stats", 1.0,
                   "ROT длится на 1 сек дольше.",
                   Dict::array({_lv("rot_bonus", {{"duration", v(1)}, {"pct", v(0)}})})),
            talent("pudge_talent_7", "Плотная плоть", 5, "right", "skill_ext", "stats", 1.0,
                   "2% снижения урона за каждые 100 бонусного HP от FLESH HEAP.",
                   Dict::array({_lv("flesh_heap_guard", {{"pct", v(2)}})})),
            talent("pudge_talent_6", "Питание гнилью", 10, "left", "skill_ext", "stats", 1.0,
                   "Пока яд ROT наносит урон, восстанавливает 50 HP (шанс 100%).",
                   Dict::array({_lv("rot_sustain", {{"heal", v(50)}})})),
            talent("pudge_talent_5", "Бездонная груда", 10, "right", "skill_bst", "stats", 1.0,
                   "+2000 к пределу FLESH HEAP и +30% перевода урона ядом в здоровье.",
                   Dict::array({_lv("flesh_heap_bonus", {{"cap", v(2000)}, {"pct", v(30)}})})),
            talent("pudge_talent_2", "Голод мясника", 15, "right", "skill_bst", "stats", 1.0,
                   "От 30 до 48% вампиризма от урона ядом — чем меньше здоровья, тем больше.",
                   Dict::array({_lv("spell_lifesteal", {{"min", v(30)}, {"max", v(48)}})})),
            talent("pudge_talent_12", "Густое гниение", 15, "left", "skill_ext", "stats", 1.0,
                   "ROT накладывает ещё 0.3% максимального здоровья стаками яда.",
                   Dict::array({_lv("rot_bonus", {{"duration", v(0)}, {"pct", v(0.3)}})})),
        }));
    // The entry holds just the 60 stacks. That they land every second, and on the hero as well as
    // the enemy, is said only in the description.
    hero["shards"] = Dict::array({shard(
        "pudge_shard", "Каждую секунду 60 стаков яда на врага и на самого героя.",
        Dict::array({_lv("poison", {{"value", v(60)}})}))});
    identity(hero, "DEFENSE", "assets/heroes/butcher_volume.glb", "3000012", "store");
    return hero;
}

// Everything hangs on the discharge: 30 restored mana triggers one for 50 damage, or 70 with the
// fifth-level left talent. Talents that count discharges build on that, so arc_burst needs 3 of
// them, or 90 mana, for its 130 damage. Lowering the threshold therefore speeds up several talents
// at once.
Dict HeroDB::_zuus() {
    // The arc_amp tracks multiply out: 15% per 3 discharges up to 10 stacks is 150% after 30
    // discharges, which is 900 restored mana. The ultimate's 180 damage becomes 260 with
    // wrath_bonus, and nimbus carries no damage of its own because its text refers to the
    // ultimate's damage.
    Dict hero = _hero(
        "zuus", "Stormforger", Dict::array({"sect_ulti"}), base(1000, 12, 25, 0.9, 15, 11),
        passive("zuus_talent", "CHAIN DISCHARGE", "stats",
                "Каждые 30 восстановленной маны запускают разряд: 50 магического урона.",
                Dict::array({_lv("arc_lightning", {{"damage", v(50)}, {"threshold", v(30)}})})),
        ultimate("zuus_ult", "TEMPEST BREAK", "Удар молнии на 180 магического урона.",
                 Dict::array({_lv("wrath", {{"damage", v(180)}})})),
        Dict::array({
            talent("zuus_talent_2", "Дуга молнии", 5, "left", "skill_bst", "stats", 1.0,
                   "+20 к урону разряда.", Dict::array({_lv("arc_bonus", {{"value", v(20)}})})),
            talent("zuus_talent_1", "Гнев грома", 5, "right", "skill_bst", "stats", 1.0,
                   "+80 к урону TEMPEST BREAK.",
                   Dict::array({_lv("wrath_bonus", {{"value", v(80)}})})),
            talent("zuus_talent_4", "Статический разряд", 10, "left", "skill_ext", "stats", 1.0,
                   "Каждые 3 разряда наносят 130 магического урона и оглушают на 0.2 сек.",
                   Dict::array({_lv("arc_burst", {{"count", v(3)}, {"damage", v(130)},
                                                  {"stun", v(0.2)}})})),
            talent("zuus_talent_7", "Накопление бури", 10, "right", "skill_bst", "stats", 1.0,
                   "Каждые 3 разряда дают 15% силы ульты, не больше 10 стаков.",
                   Dict::array({_lv("arc_amp", {{"count", v(3)}, {"bonus", v(15)},
                                                {"max_stacks", v(10)}})})),
            talent("zuus_talent_5", "Нимб", 15, "left", "skill_bst", "stats", 1.0,
                   "Каждые 2 сек — урон TEMPEST BREAK и оглушение на 0.5 сек.",
                   Dict::array({_lv("nimbus", {{"interval", v(2)}, {"stun", v(0.5)}})})),
            talent("zuus_talent_3", "Грозовой темп", 15, "right", "skill_ext", "stats", 1.0,
                   "+70% скорости атаки; атаки наносят разряд в 100% его урона.",
                   Dict::array({_lv("arc_on_attack",
                                    {{"attack_speed", v(70)}, {"damage_pct", v(100)}})})),
        }));
    // The count track limits the effect to the first 3 discharges of a fight. As the 5% is taken
    // from current health, each one removes less than the one before: 1000 health loses 50, then
    // 47.5, then about 45.
    hero["shards"] = Dict::array({shard(
        "zuus_shard", "Первые 3 разряда в бою дополнительно снимают 5% текущего HP врага.",
        Dict::array({_lv("arc_shard", {{"count", v(3)}, {"health_pct", v(5)}})}))});
    identity(hero, "ABILITY", "assets/heroes/zuus_volume.glb", "3000045", "store");
    return hero;
}

// Attacks pile up vulnerability, and the ultimate is a short burst of fast attacks that lays it on
// quickly. The overpower count is a number of hits, not a duration: 4, or 6 with the fifth-level
// left talent.
Dict HeroDB::_ursa() {
    // The claws add 4 stacks per hit, or 6 with the right talent. The fury_tempo talent needs 30
    // stacks per 20% attack speed, so 8 hits at 4 stacks reach the first step but only 5 at 6
    // stacks. In fury_permanent the enabled track is a switch, not an amount, so v(1) just means
    // on.
    Dict hero = _hero(
        "ursa", "Unleash Bear", Dict::array({"sect_injury"}), base(1250, 9, 22, 0.97, 15, 14),
        passive("ursa_talent", "FURY SWIPES", "stats",
                "Каждая атака добавляет врагу 4 стака уязвимости.",
                Dict::array({_lv("fury_swipes", {{"stacks", v(4)}})})),
        ultimate("ursa_ult", "OVERPOWER",
                 "+400% скорости атаки и +10 урона на следующие 4 удара; они не расходуют "
                 "уязвимость.",
                 Dict::array({_lv("overpower", {{"attack_speed", v(400)}, {"count", v(4)},
                                                {"bonus_damage", v(10)}})})),
        Dict::array({
            talent("ursa_talent_4", "Ярость ударов", 5, "left", "sect_bst", "stats", 1.0,
                   "OVERPOWER даёт на 2 атаки больше.",
                   Dict::array({_lv("overpower_count", {{"count", v(2)}})})),
            talent("ursa_talent_3", "Глубокие когти", 5, "right", "sect_bst", "stats", 1.0,
                   "+2 стака уязвимости за каждый удар когтей.",
                   Dict::array({_lv("fury_swipes_bonus", {{"stacks", v(2)}})})),
            talent("ursa_talent_5", "Разрыв", 10, "left", "skill_ext", "stats", 1.0,
                   "OVERPOWER накладывает уязвимость в 0.5% от максимального здоровья.",
                   Dict::array({_lv("overpower_injury", {{"pct", v(0.5)}})})),
            talent("ursa_talent_1", "Вечная рана", 10, "right", "attr_bst", "stats", 1.0,
                   "Когти накладывают столько же постоянной уязвимости.",
                   Dict::array({_lv("fury_permanent", {{"enabled", v(1)}})})),
            talent("ursa_talent_6", "Шкура", 15, "left", "skill_ext", "stats", 1.0,
                   "После OVERPOWER 45% снижения урона на 1.5 сек.",
                   Dict::array({_lv("overpower_guard", {{"pct", v(45)}, {"duration", v(1.5)}})})),
            talent("ursa_talent_11", "Темп охоты", 15, "right", "skill_bst", "stats", 1.0,
                   "Каждые 30 стаков уязвимости на враге дают +20% скорости атаки.",
                   Dict::array({_lv("fury_tempo", {{"stacks", v(30)}, {"attack_speed", v(20)}})})),
        }));
    // Doubles the stacks of the first 4 claw hits only: at 4 stacks per hit they lay 32 in place
    // of 16, and later hits go back to the normal amount.
    hero["shards"] = Dict::array({shard("ursa_shard",
                                        "Первые 4 удара когтей накладывают двойные стаки.",
                                        Dict::array({_lv("fury_shard", {{"count", v(4)}})}))});
    // Access is "default" here and for nevermore, while the other heroes in this file have
    // "store".
    identity(hero, "DAMAGE", "assets/heroes/ursa_volume.glb", "3000001", "default");
    return hero;
}

// The passive holds two logics: warpath grows with each ultimate, and quill_spray answers lost
// health. The threshold of 8% is 92 of the base 1150 health, and quill_threshold cuts it to 4%, or
// 46, which doubles the number of sprays for the same loss.
Dict HeroDB::_spinyback() {
    // A full warpath gives 6 stacks of 8, or 48 attack damage; warpath_bonus makes that 13 per
    // stack, so 78, plus 60% attack speed. Ability ids use the bristleback_ prefix, unlike the
    // hero id. The sect_shield style passed here takes part only in _hero()'s work, since the
    // styles are emptied further down.
    Dict hero = _hero(
        "spinyback", "Spinyback", Dict::array({"sect_shield"}), base(1150, 11, 20, 1.05, 17, 13),
        passive("bristleback_talent", "WARPATH", "stats",
                "После ульты +8 урона атаки на 6 сек, до 6 стаков. Каждые 8% потерянного "
                "здоровья выпускают QUILL SPRAY на 40 урона.",
                Dict::array({_lv("warpath", {{"attack", v(8)}, {"duration", v(6)},
                                             {"max_stack", v(6)}}),
                             _lv("quill_spray", {{"damage", v(40)}, {"threshold", v(8)}})})),
        ultimate("bristleback_ult", "VISCOUS NASAL GOO",
                 "10 стаков постоянной уязвимости и −6% скорости атаки на 6 сек; замедление "
                 "складывается.",
                 Dict::array({_lv("nasal_goo", {{"injury", v(10)}, {"slow", v(6)},
                                                {"duration", v(6)}})})),
        Dict::array({
            talent("bristleback_talent_1", "Густая слизь", 5, "left", "skill_bst", "stats", 1.0,
                   "+50% к эффекту ульты и +5 постоянной уязвимости.",
                   Dict::array({_lv("goo_power", {{"bonus_pct", v(50)}, {"injury", v(5)}})})),
            talent("bristleback_talent_2", "Кровожадность", 5, "right", "skill_bst", "stats",
                   1.0, "+30% вампиризма от урона способностей.",
                   Dict::array({_lv("ability_lifesteal", {{"heal_pct", v(30)}})})),
            talent("bristleback_talent_3", "Ярость тропы", 10, "left", "skill_bst", "stats", 1.0,
                   "Каждый стак WARPATH даёт ещё +5 урона атаки и +10% скорости атаки.",
                   Dict::array({_lv("warpath_bonus",
                                    {{"attack", v(5)}, {"attack_speed", v(10)}})})),
            talent("bristleback_talent_4", "Частый залп", 10, "right", "skill_ext", "stats", 1.0,
                   "Порог QUILL SPRAY ниже на 4% потерянного здоровья.",
                   Dict::array({_lv("quill_threshold", {{"reduce", v(4)}})})),
            talent("bristleback_talent_5", "Иглы из носа", 15, "left", "skill_ext", "stats", 1.0,
                   "Каждая ульта выпускает QUILL SPRAY.",
                   Dict::array({_lv("quill_on_goo", {{"enabled", v(1)}})})),
            talent("bristleback_talent_6", "Иглы стиля", 15, "right", "skill_ext", "stats", 1.0,
                   "За каждый стиль 3-го уровня QUILL SPRAY с шансом 5.5% выстреливает ещё раз.",
                   Dict::array({_lv("quill_extra", {{"sect_level", v(3)}, {"chance", v(5.5)}})})),
        }));
    // The enabled track is again a switch; the ultimate and the quill spray it releases take their
    // numbers from their own entries.
    hero["shards"] = Dict::array({shard(
        "bristleback_shard", "В начале боя сразу выпускает ульту и QUILL SPRAY.",
        Dict::array({_lv("opening_volley", {{"enabled", v(1)}})}))});
    identity(hero, "DEFENSE", "assets/heroes/spinyback.glb", "3000072", "store");
    // Spinyback brings no styles (the store files it under sect_attack) but shield icons,
    // and the only role a named hero gives.
    hero["styles"] = Dict::array();
    // Has to come after identity(), which erases the role; set earlier, it would be lost.
    hero["role"] = "DEFENSE";
    return hero;
}

// Souls are the shared resource: won rounds add 2, lost rounds 1, and each gives +1 attack. They
// also strengthen the wave of voices, released below 30% health: with 10 souls its 150 damage
// gains 100% and reaches 300. Several talents scale with souls too, so changing the soul income
// shifts most of the kit.
Dict HeroDB::_nevermore() {
    // The ultimate starts at 140 and each hit adds 40, so hits in a row deal 140, 180, 220. With
    // raze_soul_base, 10 souls add 80 to the starting value. The soul_attack_speed entry names
    // attack_stack as zero so that the talent gives only the 4% attack speed per soul and no
    // default attack bonus. The requiem_raze talent raises the release point from 30% to 50%
    // health, which is from 330 to 550 of the base 1100.
    Dict hero = _hero(
        "nevermore", "Пепельный Хорист", Dict::array({"sect_attack", "sect_ulti"}),
        base(1100, 12, 24, 0.9, 18, 12),
        passive("nevermore_talent", "СОБИРАТЕЛЬ ЭХА", "stats",
                "2 души за выигранный раунд, 1 за проигранный; каждая душа +1 к атаке. Ниже 30% "
                "здоровья — волна собранных голосов: 150 магического урона, +10% за душу.",
                Dict::array({_lv("necromastery",
                                 {{"win_stack", v(2)}, {"lose_stack", v(1)}, {"attack", v(1)},
                                  {"damage", v(150)}, {"threshold", v(30)},
                                  {"amp_per_stack", v(10)}})})),
        ultimate("nevermore_ult", "ВОЛНА БЕЗМОЛВИЯ",
                 "140 магического урона; каждое попадание добавляет 40 урона.",
                 Dict::array({_lv("shadowraze",
                                  {{"base_damage", v(140)}, {"damage_stack", v(40)}})})),
        Dict::array({
            talent("nevermore_talent_1", "Нарастающее эхо", 5, "left", "skill_bst", "stats", 1.0,
                   "+5 урона ВОЛНЫ БЕЗМОЛВИЯ за каждую атаку.",
                   Dict::array({_lv("raze_attack_stack", {{"damage_stack", v(5)}})})),
            talent("nevermore_talent_7", "Серия разрядов", 5, "right", "skill_bst", "stats", 1.0,
                   "+30 урона, когда ВОЛНА БЕЗМОЛВИЯ попадает несколько раз подряд.",
                   Dict::array({_lv("raze_combo", {{"stack_damage", v(30)}})})),
            talent("nevermore_talent_3", "Частые разряды", 10, "left", "skill_ext", "stats", 1.0,
                   "ВОЛНА БЕЗМОЛВИЯ срывается сама каждые 4 атаки.",
                   Dict::array({_lv("raze_on_attack", {{"attack_threshold", v(4)}})})),
            talent("nevermore_talent_8", "Голод душ", 10, "right", "skill_bst", "stats", 1.0,
                   "Каждая душа +8 к базовому урону ВОЛНЫ БЕЗМОЛВИЯ.",
                   Dict::array({_lv("raze_soul_base", {{"base_damage", v(8)}})})),
            talent("nevermore_talent_6", "Скорость душ", 15, "left", "attr_bst", "stats", 1.0,
                   "+4% скорости атаки за каждую душу.",
                   Dict::array({_lv("soul_attack_speed",
                                    {{"attack_stack", v(0)}, {"attack_speed_stack", v(4)}})})),
            talent("nevermore_talent_9", "Последний аккорд", 15, "right", "skill_ext", "stats",
                   1.0,
                   "Волна собранных голосов срывается уже при 50% здоровья, а за ней ВОЛНА "
                   "БЕЗМОЛВИЯ трижды подряд.",
                   Dict::array({_lv("requiem_raze", {{"health_pct", v(50)}, {"count", v(3)}})})),
        }));
    // The round track is how many losses are needed and count is how many souls they bring: 3 for
    // every 3 lost rounds, so 6 losses bring 6 souls while 5 bring only 3.
    hero["shards"] = Dict::array({shard(
        "nevermore_shard", "Души за поражения: 3 души за каждые 3 проигранных раунда.",
        Dict::array({_lv("soul_shard", {{"round", v(3)}, {"count", v(3)}})}))});
    identity(hero, "ABILITY", "assets/heroes/nevermore_volume.glb", "3000027", "default");
    // The hero's icon is its second style.
    hero["icon"] = "sect_ulti";
    // The two styles are split between the abilities: the passive shows the first and the ultimate
    // the second. If the styles given to _hero() change, these names have to be changed by hand.
    hero["passive_icon"] = "sect_attack";
    hero["ultimate_icon"] = "sect_ulti";
    return hero;
}
