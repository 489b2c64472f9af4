/*
 * Holds a fixed catalogue of logic definitions and answers lookups by id, mode and category. Small
 * builder functions assemble each definition as a Dict, and the first query gathers them into one
 * static object that later calls share read-only. Lookups by logic id go through find_logic, while
 * lists are built by walking the declaration order and filtering it. Definitions are handed out as
 * references into that static object, whereas names, texts and default values are returned as
 * copies. Unknown ids give fallbacks instead of errors: an empty object or array, the id itself,
 * or a default word. Trigger and category names come from separate tables, TRIGGERS and
 * CATEGORIES, which are scanned linearly.
 */
#include "data/logic_db.h"

#include <functional>
#include <unordered_map>

#include "core/number_text.h"
#include "core/string_hash.h"

namespace {

// Numbers are written as the catalogue holds them: whole numbers as integers, the others as
// reals (the control logics' seconds are reals throughout, so views print "1.0").
Dict track(const char* key, const char* label, Dict defaults, Dict min, Dict max, Dict step) {
    // Each inner pair starts with a string, so the braces build an object. A bare list of numbers
    // such as {4, 8, 12, 16, 24} has no such pairs and arrives here as an array, which is what
    // default_values later expects under "default". The min, max and step entries are only stored
    // here; nothing in these builders checks the defaults against them.
    return Dict{{"key", key},
                {"label", label},
                {"default", std::move(defaults)},
                {"min", std::move(min)},
                {"max", std::move(max)},
                {"step", std::move(step)}};
}

// Builds one catalogue entry. The keys written here are the ones the lookup functions read back by
// name ("mode", "category", "name", "description", "tracks"), so renaming a key means changing
// both sides. The order of the tracks in the call is kept in the stored array.
Dict logic(const char* id, const char* name, const char* category, const char* mode,
           const char* description, std::initializer_list<Dict> tracks) {
    // Starting from an explicit array keeps "tracks" an array even when the list is empty. The
    // elements of an initializer_list are const, so each track is copied into it rather than
    // moved.
    Dict list = Dict::array();
    for (const Dict& t : tracks) list.push_back(t);
    return Dict{{"id", id},
                {"name", name},
                {"category", category},
                {"mode", mode},
                {"description", description},
                {"tracks", std::move(list)}};
}

// Tracks shared by the "..._from_missing" family: a percentage of lost health with a floor.
Dict missing_pct() {
    return track("value", "%", {2, 4, 6, 8, 12}, 0, 100, 0.5);
}
// Floor that goes with missing_pct in the "..._from_missing" entries. heal_from_missing declares
// its own floor instead, because it needs a range up to 5000 where this one stops at 500.
Dict missing_minimum() {
    return track("minimum", "Минимум", {4, 8, 12, 16, 24}, 0, 500, 1);
}
// Shared by the entries that use the same 8 to 28 percent defaults. shield_deny has the same key
// and range but higher defaults (18 to 48), so it spells out its own track; a change here does not
// reach it.
Dict deny_chance() {
    return track("chance", "Шанс, %", {8, 12, 16, 20, 28}, 0, 100, 1);
}
// Stack track with a common range of 0 to 300 in whole steps; only the defaults differ between
// callers, for example 4 to 24 for poison and 2 to 12 for fury.
Dict stacks(Dict defaults) {
    return track("value", "Стаки", std::move(defaults), 0, 300, 1);
}
// Keep the decimal point in the defaults: 1.0 is stored as a real and number_text prints "1.0",
// while a plain 1 would be stored as an integer and print "1". Editing the list here changes stun,
// silence and disarm together.
Dict control_seconds() {
    return track("value", "Секунды", {0.5, 1.0, 1.5, 2.0, 3.0}, 0, 10, 0.1);
}

// The definitions together with two ways to reach them. Don't copy a filled Catalogue: the copy
// would get its own by_id, but its index would still point into the source object.
struct Catalogue {
    Dict by_id = Dict::object();
    // Ids in the order they were declared. all() walks this list, so the order of results does not
    // depend on how by_id arranges its keys.
    std::vector<std::string> display_order;
    // Non-owning pointers to the values inside by_id. The hash and the transparent std::equal_to<>
    // let a string_view be looked up without first building a std::string.
    std::unordered_map<std::string, const Dict*, StringHash, std::equal_to<>> index;
};

// The order of entries here is the order all(), by_mode() and by_category() return. Ids must be
// unique: a repeated id would overwrite the earlier definition in by_id yet stand twice in
// display_order, so the later definition would be listed twice. Every track carries five defaults,
// and tracks that don't vary repeat the same number to keep that length. Name a track "value" if
// its first number should appear in describe_logics; other keys are not printed there.
std::vector<Dict> declared_logics() {
    return {
        logic("poison", "Яд", "effect", "trigger",
              "Накладывает на цель стаки яда. Яд тикает каждые несколько секунд, урон равен "
              "количеству стаков; стаки постепенно убывают.",
              {stacks({4, 8, 12, 16, 24})}),
        logic("frost", "Заморозка", "effect", "trigger",
              "Накладывает на цель стаки заморозки. Заморозка замедляет атаки цели; стаки "
              "постепенно убывают.",
              {stacks({4, 8, 12, 16, 24})}),
        logic("shield", "Щит", "effect", "trigger",
              "Даёт владельцу стаки щита. Щит поглощает входящий урон; стаки постепенно убывают.",
              {stacks({4, 8, 12, 16, 24})}),
        logic("vulnerability", "Уязвимость", "effect", "trigger",
              "Накладывает на цель стаки уязвимости. Уязвимая цель получает больше урона; стаки "
              "постепенно убывают.",
              {stacks({4, 8, 12, 16, 24})}),
        logic("fury", "Ярость", "effect", "trigger",
              "Даёт владельцу стаки ярости. Ярость ускоряет атаки; стаки постепенно убывают.",
              {stacks({2, 4, 6, 8, 12})}),
        logic("chaos", "Хаос", "effect", "trigger",
              "Копит очки хаоса. При достижении порога (100) срабатывает удар Хаоса по цели.",
              {track("value", "Очки", {8, 16, 24, 32, 48}, 0, 300, 1)}),
        logic("heal", "Лечение HP", "effect", "trigger", "Восстанавливает владельцу здоровье.",
              {track("value", "HP", {10, 20, 30, 40, 60}, 0, 5000, 1)}),
        logic("mana", "Восстановление MP", "effect", "trigger",
              "Восстанавливает владельцу ману (или энергию).",
              {track("value", "MP", {1.5, 3, 4.5, 6, 9}, 0, 300, 0.5)}),
        logic("attack_speed", "Скорость атаки", "effect", "trigger",
              "Повышает скорость атаки владельца на указанный процент до конца боя.",
              {track("value", "%", {3, 6, 9, 12, 18}, 0, 300, 1)}),
        logic("crit_chance", "Шанс крита", "effect", "trigger",
              "Повышает шанс критического удара владельца до конца боя.",
              {track("value", "%", {2, 4, 6, 8, 12}, 0, 100, 1)}),
        logic("evasion", "Уклонение", "effect", "trigger",
              "Повышает шанс уклонения владельца до конца боя.",
              {track("value", "%", {2, 4, 6, 8, 12}, 0, 100, 1)}),
        logic("stun", "Стан", "control", "trigger",
              "Оглушает цель на указанное время: цель не может ни атаковать, ни применять ульту.",
              {control_seconds()}),
        logic("silence", "Немота", "control", "trigger",
              "Накладывает немоту: указанное время цель не может применять ульту.",
              {control_seconds()}),
        logic("disarm", "Обезоруживание", "control", "trigger",
              "Обезоруживает цель: указанное время она не может атаковать, но ульта остаётся "
              "доступной.",
              {control_seconds()}),
        logic("stat_damage", "Урон атаки", "passive", "stats",
              "Пассивно повышает базовый урон атаки владельца.",
              {track("value", "+Урон", {5, 10, 15, 20, 30}, 0, 2000, 1)}),
        logic("stat_max_hp", "Макс. HP", "passive", "stats",
              "Пассивно повышает максимальное здоровье владельца.",
              {track("value", "+HP", {40, 80, 120, 160, 240}, 0, 10000, 10)}),
        logic("stat_attack_speed", "Скорость атаки, %", "passive", "stats",
              "Пассивно повышает скорость атаки владельца в процентах.",
              {track("value", "+%", {3, 6, 9, 12, 18}, 0, 300, 1)}),
        logic("stat_crit_chance", "Шанс крита, %", "passive", "stats",
              "Пассивно повышает шанс критического удара владельца.",
              {track("value", "+%", {2, 4, 6, 8, 12}, 0, 100, 1)}),
        logic("stat_crit_multiplier", "Множитель крита, %", "passive", "stats",
              "Пассивно повышает множитель критического удара владельца.",
              {track("value", "+%", {5, 10, 15, 20, 30}, 0, 300, 1)}),
        logic("stat_evasion", "Уклонение, %", "passive", "stats",
              "Пассивно повышает шанс уклонения владельца.",
              {track("value", "+%", {2, 4, 6, 8, 12}, 0, 100, 1)}),
        logic("stat_regen", "Реген HP/сек", "passive", "stats",
              "Пассивно даёт владельцу регенерацию здоровья каждую секунду.",
              {track("value", "+HP/сек", {1, 2, 3, 4, 6}, 0, 2000, 0.5)}),
        logic("attack_block", "Блок атаки", "passive", "stats",
              "Пассивно даёт шанс заблокировать входящую атаку и снизить её урон. Срабатывает, "
              "когда владельца атакуют.",
              {track("chance", "Шанс, %", {12, 16, 20, 24, 32}, 0, 100, 1),
               track("reduction", "Снижение урона, %", {8, 16, 24, 32, 40}, 0, 100, 1)}),
        logic("shield_deny", "Срыв щита", "passive", "stats",
              "Даёт шанс, что враг не получит стаки щита.",
              {track("chance", "Шанс, %", {18, 24, 30, 36, 48}, 0, 100, 1)}),
        logic("poison_reduction", "Защита от яда", "passive", "stats",
              "Снижает урон от яда, который получает владелец.",
              {track("reduction", "Снижение, %", {8, 16, 24, 36, 48}, 0, 100, 1)}),
        logic("stat_hp_per_style", "HP от стиля Атаки", "passive", "stats",
              "Повышает здоровье владельца и добавляет ещё немного за каждое очко стиля Атаки.",
              {track("value", "+HP", {40, 80, 120, 160, 240}, 0, 10000, 10),
               track("per", "За очко", {1, 2, 3, 4, 6}, 0, 100, 1)}),
        logic("stat_damage_per_evasion", "Урон от уклонения", "passive", "stats",
              "Даёт процент урона атаки за каждую пачку очков уклонения владельца.",
              {track("pct", "% за пачку", {1, 2, 3, 4, 6}, 0, 100, 1),
               track("every", "Уклонения", {3, 3, 3, 3, 3}, 1, 50, 1)}),
        logic("stat_ward_hp", "HP Стража", "passive", "stats",
              "Повышает здоровье первого Стража и добавляет ещё немного за каждое очко стиля "
              "Атаки.",
              {track("value", "+HP", {40, 80, 120, 160, 240}, 0, 10000, 10),
               track("per", "За очко", {1, 2, 3, 4, 6}, 0, 100, 1)}),
        logic("stat_attack_pct", "Урон атаки, %", "passive", "stats",
              "Умножает урон атаки владельца на указанный процент.",
              {track("value", "+%", {25, 25, 25, 25, 25}, 0, 300, 1)}),
        logic("stat_attack_interval", "Интервал атаки", "passive", "stats",
              "Сокращает паузу между атаками владельца на указанное число секунд.",
              {track("value", "Секунды", {0.1, 0.1, 0.1, 0.1, 0.1}, 0, 2, 0.05)}),
        logic("stat_lifesteal", "Вампиризм, %", "passive", "stats",
              "Атаки владельца восстанавливают ему процент нанесённого урона.",
              {track("value", "%", {30, 30, 30, 30, 30}, 0, 200, 1)}),
        logic("low_hp_burst", "Рывок при низком HP", "passive", "stats",
              "Когда здоровье владельца впервые падает ниже порога, он на время получает "
              "вампиризм и скорость атаки.",
              {track("threshold", "Порог, %", {50, 50, 50, 50, 50}, 0, 100, 1),
               track("lifesteal", "Вампиризм, %", {40, 40, 40, 40, 40}, 0, 200, 1),
               track("attack_speed", "Скорость, %", {60, 60, 60, 60, 60}, 0, 300, 1),
               track("duration", "Секунды", {3, 3, 3, 3, 3}, 0, 20, 0.1)}),
        logic("soul_state", "Состояние духа", "passive", "stats",
              "После смертельного удара владелец ненадолго остаётся духом и может только "
              "атаковать.",
              {track("duration", "Секунды", {2.2, 2.2, 2.2, 2.2, 2.2}, 0, 20, 0.1),
               track("health_pct", "HP, %", {50, 50, 50, 50, 50}, 0, 100, 1)}),
        logic("temp_attack", "Временный урон", "effect", "trigger",
              "На время повышает урон атаки владельца; суммарная прибавка не выше потолка.",
              {track("value", "+Урон", {6, 6, 6, 6, 6}, 0, 500, 1),
               track("duration", "Секунды", {3, 3, 3, 3, 3}, 0, 20, 0.1),
               track("cap", "Потолок", {6, 12, 18, 24, 40}, 0, 2000, 1)}),
        logic("attack_pct_stacks", "Стаки урона", "effect", "trigger",
              "Каждое срабатывание добавляет процент урона атаки, пока не достигнут предел "
              "стаков.",
              {track("value", "% за стак", {4, 8, 16, 16, 16}, 0, 100, 1),
               track("max_stack", "Стаков", {5, 5, 5, 5, 5}, 1, 50, 1)}),
        logic("attack_speed_stacks", "Стаки скорости", "effect", "trigger",
              "Каждое срабатывание добавляет процент скорости атаки, пока не достигнут предел "
              "стаков.",
              {track("value", "% за стак", {10, 10, 10, 10, 10}, 0, 100, 1),
               track("max_stack", "Стаков", {3, 6, 12, 12, 12}, 1, 50, 1)}),
        logic("extra_attack", "Дополнительная атака", "effect", "trigger",
              "Владелец сразу наносит ещё одну обычную атаку.",
              {track("value", "Удар", {1, 1, 1, 1, 1}, 1, 1, 1)}),
        logic("counter_attack", "Ответная атака", "effect", "trigger",
              "Владелец сразу наносит ответный удар; следующий — только после перезарядки.",
              {track("cooldown", "Перезарядка", {1.8, 1.4, 0.6, 0.6, 0.6}, 0, 20, 0.1)}),
        logic("damage", "Урон", "effect", "trigger", "Наносит цели прямой урон.",
              {track("value", "Урон", {20, 40, 60, 80, 120}, 0, 5000, 1)}),
        logic("max_hp_damage", "Урон от макс. HP", "effect", "trigger",
              "Наносит цели урон, равный проценту от максимального здоровья владельца.",
              {track("value", "% HP", {2, 4, 6, 8, 12}, 0, 100, 0.5)}),
        logic("poison_from_missing", "Яд от потерянного HP", "effect", "trigger",
              "Накладывает яд от процента потерянного здоровья, не ниже минимума.",
              {missing_pct(), missing_minimum()}),
        logic("frost_from_missing", "Мороз от потерянного HP", "effect", "trigger",
              "Накладывает заморозку от процента потерянного здоровья, не ниже минимума.",
              {missing_pct(), missing_minimum()}),
        logic("shield_from_missing", "Щит от потерянного HP", "effect", "trigger",
              "Даёт владельцу щит от процента потерянного здоровья, не ниже минимума.",
              {missing_pct(), missing_minimum()}),
        logic("vulnerability_from_missing", "Уязвимость от потерянного HP", "effect", "trigger",
              "Накладывает уязвимость от процента потерянного здоровья, не ниже минимума.",
              {missing_pct(), missing_minimum()}),
        logic("fury_from_missing", "Ярость от потерянного HP", "effect", "trigger",
              "Даёт владельцу ярость от процента потерянного здоровья, не ниже минимума.",
              {missing_pct(), missing_minimum()}),
        logic("chaos_from_missing", "Хаос от потерянного HP", "effect", "trigger",
              "Даёт очки хаоса от процента потерянного здоровья, не ниже минимума.",
              {missing_pct(), missing_minimum()}),
        logic("heal_from_missing", "Лечение от потерянного HP", "effect", "trigger",
              "Лечит владельца на процент потерянного здоровья, не ниже минимума.",
              {missing_pct(), track("minimum", "Минимум", {10, 20, 30, 40, 60}, 0, 5000, 1)}),
        logic("stat_max_hp_pct", "Макс. HP, %", "passive", "stats",
              "Пассивно повышает максимальное здоровье владельца в процентах.",
              {track("value", "+%", {5, 10, 15, 20, 30}, 0, 300, 1)}),
        logic("stat_ultimate_power", "Сила ульты, %", "passive", "stats",
              "Пассивно усиливает ультимативную способность владельца.",
              {track("value", "+%", {5, 10, 15, 20, 30}, 0, 300, 1)}),
        logic("stat_ward_pct", "HP Стража, %", "passive", "stats",
              "Пассивно повышает здоровье Стража владельца в процентах.",
              {track("value", "+%", {10, 20, 30, 40, 60}, 0, 300, 1)}),
        logic("crit_deny", "Срыв крита", "passive", "stats",
              "Даёт шанс, что удар врага не станет критическим.", {deny_chance()}),
        logic("evade_pierce", "Пробитие уклонения", "passive", "stats",
              "Даёт шанс, что атака владельца пробьёт уклонение врага.", {deny_chance()}),
        logic("frost_deny", "Срыв заморозки", "passive", "stats",
              "Даёт шанс, что наложенная на владельца заморозка не подействует.", {deny_chance()}),
        logic("vulnerability_deny", "Срыв уязвимости", "passive", "stats",
              "Даёт шанс, что наложенная на владельца уязвимость не подействует.", {deny_chance()}),
        logic("fury_deny", "Срыв ярости", "passive", "stats",
              "Даёт шанс, что враг не получит стаки ярости.", {deny_chance()}),
        logic("heal_deny", "Срыв лечения", "passive", "stats",
              "Даёт шанс, что враг не восстановит здоровье.", {deny_chance()}),
        logic("enemy_mana_regen", "Реген маны врага", "passive", "stats",
              "Снижает регенерацию маны врага на указанный процент.",
              {track("value", "%", {8, 12, 16, 20, 30}, 0, 100, 1)}),
        logic("enemy_ult_power", "Сила ульты врага", "passive", "stats",
              "Снижает силу ульты врага на указанный процент.",
              {track("value", "%", {8, 12, 16, 20, 30}, 0, 100, 1)}),
    };
}

// Builds the catalogue on the first call and returns the same object afterwards. Initialisation of
// a function-local static runs once even if several threads arrive together, and the const result
// means later readers share it without changing it. References and pointers taken from it stay
// usable until the static is destroyed at program exit.
const Catalogue& catalogue() {
    static const Catalogue value = [] {
        Catalogue c;
        for (Dict& definition : declared_logics()) {
            // The id must be copied out before the definition is moved into by_id below, because
            // the moved-from Dict no longer holds it.
            const std::string id = definition["id"].get<std::string>();
            c.display_order.push_back(id);
            c.by_id[id] = std::move(definition);
        }
        // The object is complete now, so pointers into it stay valid.
        for (auto it = c.by_id.begin(); it != c.by_id.end(); ++it) c.index[it.key()] = &*it;
        // A local returned by name is elided or moved, not copied, so the index keeps pointing at
        // the elements by_id owns.
        return c;
    }();
    return value;
}

// Common entry point for lookups by logic id. An unknown or empty id gives nullptr, which callers
// turn into their own fallback; a non-null result points into the static catalogue and must not be
// deleted.
const Dict* find_logic(std::string_view id) {
    const auto& index = catalogue().index;
    auto it = index.find(id);
    return it == index.end() ? nullptr : it->second;
}

// Reads one text field of a definition. The same fallback serves an unknown id and is also passed
// to dict::get_string for the field itself, so the caller can't tell the two cases apart.
std::string text_field(std::string_view id, const char* field, const std::string& fallback) {
    const Dict* d = find_logic(id);
    return d ? dict::get_string(*d, field, fallback) : fallback;
}

// Returns the matching entry of TRIGGERS, or nullptr if the id is not listed. With a repeated id
// the first entry would win.
const LogicTrigger* find_trigger(std::string_view id) {
    // The loop variable has to be a reference: its address is returned, and the address of a
    // per-iteration copy would dangle.
    for (const auto& t : LogicDB::TRIGGERS) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

// Strips spaces and tabs from both ends and keeps those inside. For "  a b\t" the first kept index
// is 2 and the last is 4, so three characters, "a b", remain. Line breaks are not stripped.
std::string trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    // Empty or all-blank text ends here; substr with npos as its start would throw
    // std::out_of_range.
    if (first == std::string_view::npos) return "";
    const auto last = text.find_last_not_of(" \t");
    return std::string(text.substr(first, last - first + 1));
}

// A JSON number in the default text form: integers as their digits, reals with at least one
// decimal.
std::string number_text(const Dict& v) {
    if (v.is_number_float()) return num::float_text(v.get<double>());
    // The unsigned test has to come before the integer one, since is_number_integer() is also true
    // for unsigned values. Reading a value above the int64_t maximum as signed would print the
    // wrong number.
    if (v.is_number_unsigned()) return std::to_string(v.get<uint64_t>());
    if (v.is_number_integer()) return std::to_string(v.get<int64_t>());
    // Anything that is not a number is written as its JSON text, so a string would keep its
    // quotes. describe_logics checks is_number() first and does not get here.
    return v.dump();
}

}  // namespace

const Dict& LogicDB::LOGICS() {
    return catalogue().by_id;
}

// Lists the definitions in declaration order. The list holds references made with std::cref, so
// building it copies no definitions and the references outlive the list.
LogicDB::DefinitionList LogicDB::all() {
    DefinitionList list;
    const Catalogue& c = catalogue();
    list.reserve(c.display_order.size());
    for (const auto& id : c.display_order) {
        if (const Dict* d = find_logic(id)) list.push_back(std::cref(*d));
    }
    return list;
}

// An unknown id yields the shared empty object, so the result can be read without a null check.
// Use exists() when an unknown id has to be told apart from a real definition.
const Dict& LogicDB::get_logic(std::string_view id) {
    const Dict* d = find_logic(id);
    return d ? *d : dict::empty_object();
}

bool LogicDB::exists(std::string_view id) {
    return find_logic(id) != nullptr;
}

// An unknown id reports MODE_TRIGGER, not an empty string, so this result alone does not prove
// that the logic exists.
std::string LogicDB::mode_of(std::string_view id) {
    return text_field(id, "mode", std::string(MODE_TRIGGER));
}

// Unknown ids count as "effect", which is also a real category in the catalogue.
std::string LogicDB::category_of(std::string_view id) {
    return text_field(id, "category", "effect");
}

// Falls back to the id itself, so an entry naming an unknown logic still shows up as readable text
// in describe_logics.
std::string LogicDB::logic_name(std::string_view id) {
    return text_field(id, "name", std::string(id));
}

std::string LogicDB::logic_description(std::string_view id) {
    return text_field(id, "description", "");
}

// Gives a reference to the stored track array, or to an empty array for an unknown id, so callers
// can loop over the result directly.
const Dict& LogicDB::tracks(std::string_view id) {
    const Dict* d = find_logic(id);
    return d ? dict::get_array(*d, "tracks") : dict::empty_array();
}

// Maps each track key to a copy of its default array, which the caller may change without touching
// the catalogue. For attack_block this gives "chance" with [12, 16, 20, 24, 32] and "reduction"
// with [8, 16, 24, 32, 40]; an unknown id gives an empty object.
Dict LogicDB::default_values(std::string_view id) {
    Dict values = Dict::object();
    if (!exists(id)) return values;
    for (const Dict& t : tracks(id))
        values[dict::get_string(t, "key")] = dict::get_array(t, "default");
    return values;
}

// Keeps the definitions whose mode matches exactly, in declaration order. An empty mode is
// compared like any other text and matches none of them, unlike in by_category.
LogicDB::DefinitionList LogicDB::by_mode(std::string_view mode) {
    DefinitionList list;
    // The list from all() is a temporary that ends with the loop, but d refers to the definition
    // in the catalogue, so the reference stored below stays valid.
    for (const Dict& d : all()) {
        if (dict::get_string(d, "mode") == mode) list.push_back(std::cref(d));
    }
    return list;
}

// Filters by category and, if mode is not empty, by mode as well. "control" with an empty mode
// gives stun, silence and disarm in that order; "control" with "stats" gives an empty list,
// because those three are declared as "trigger".
LogicDB::DefinitionList LogicDB::by_category(std::string_view category, std::string_view mode) {
    DefinitionList list;
    for (const Dict& d : all()) {
        if (dict::get_string(d, "category") != category) continue;
        if (!mode.empty() && dict::get_string(d, "mode") != mode) continue;
        list.push_back(std::cref(d));
    }
    return list;
}

// Looks the id up in CATEGORIES and returns the id unchanged when it isn't there, so a caller
// still has something to show.
std::string LogicDB::category_name(std::string_view category_id) {
    for (const auto& c : CATEGORIES) {
        if (c.id == category_id) return std::string(c.name);
    }
    return std::string(category_id);
}

bool LogicDB::is_trigger(std::string_view trigger_id) {
    return find_trigger(trigger_id) != nullptr;
}

// Takes the short name from the front of the trigger's text: "A — B" gives "A", with the blanks
// before the dash trimmed. Text without a dash is returned whole and untrimmed, while an unknown
// id or an empty text gives back the id.
std::string LogicDB::trigger_name(std::string_view trigger_id) {
    const LogicTrigger* t = find_trigger(trigger_id);
    if (!t || t->text.empty()) return std::string(trigger_id);
    // Searches for the em dash as a byte sequence, so a plain hyphen does not end the name. A
    // trigger text that should be split needs this exact character, and the first one found
    // decides where the name stops.
    const auto dash = t->text.find("—");
    if (dash == std::string_view::npos) return std::string(t->text);
    return trim_blanks(t->text.substr(0, dash));
}

// Returns the full text, including the part before the dash that trigger_name cuts out; an unknown
// id gives an empty string.
std::string LogicDB::trigger_description(std::string_view trigger_id) {
    const LogicTrigger* t = find_trigger(trigger_id);
    return t ? std::string(t->text) : "";
}

// Joins entries into one line of names, each followed by the first number of its "value" list when
// there is one. Poison with [4, 8] and stun with [1.0] become "Яд 4, Стан 1.0". Later numbers in
// the list are ignored, and a logic without a "value" track, such as attack_block, shows just its
// name.
std::string LogicDB::describe_logics(const Dict& entries) {
    std::string line;
    if (!entries.is_array()) return line;
    for (const Dict& entry : entries) {
        const std::string id = dict::get_string(entry, "logic");
        // Skipped before anything is appended, since an empty id would otherwise add a blank name
        // to the line.
        if (id.empty()) continue;
        std::string part = logic_name(id);
        const Dict& value = dict::get_array(dict::get_object(entry, "values"), "value");
        // The emptiness check must stay first: indexing a const array past its end is undefined. A
        // first element that is not a number leaves the name on its own.
        if (!value.empty() && value[0].is_number()) {
            part += ' ';
            part += number_text(value[0]);
        }
        // The separator depends on the text written so far, not on the entry's position, so
        // skipped entries at the start or in the middle leave no stray comma.
        if (!line.empty()) line += ", ";
        line += part;
    }
    return line;
}
