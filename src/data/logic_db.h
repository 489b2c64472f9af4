#pragma once
// LogicDB: the fixed catalogue of card logics, the effects that ability cards are built from.
// For every logic it gives its id, Russian name, category, mode, description and tracks (the
// numeric parameters, five tier defaults each, with the range and step the editors allow). It
// also holds the two card modes, the three categories and the thirteen card triggers.
// The table is constant program data: nothing is read from files and nothing ever changes,
// so the catalogue needs no reset. The card catalogue, the hero-logic catalogue, the editors
// and the HUD read it; what a logic does in a duel lives in the duel code.
//
// Records (definitions and tracks) are handed out as the catalogue's own Dicts; callers only
// read them. A definition is {"id", "name", "category", "mode", "description", "tracks"}; a
// track is {"key", "label", "default" (five numbers), "min", "max", "step"}.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"

struct LogicCategory {
    std::string_view id;
    std::string_view name;
};

struct LogicTrigger {
    std::string_view id;
    // A short name, " — " and what duel event raises it.
    std::string_view text;
};

class LogicDB {
  public:
    using DefinitionList = std::vector<std::reference_wrapper<const Dict>>;

    static constexpr std::string_view MODE_TRIGGER = "trigger";
    static constexpr std::string_view MODE_STATS = "stats";

    // Display order of the categories.
    static constexpr std::array<LogicCategory, 3> CATEGORIES{{
        {"effect", "Эффекты"},
        {"control", "Контроль"},
        {"passive", "Пассивные"},
    }};

    // The card triggers in the order the card editor offers them.
    static constexpr std::array<LogicTrigger, 13> TRIGGERS{{
        {"on_attack", "При атаке — когда владелец наносит обычную атаку."},
        {"on_crit", "При крит. ударе — когда атака владельца становится критической."},
        {"on_cast", "При ультимейте — в момент применения ультимативной способности."},
        {"on_heal", "При лечении HP — когда владелец восстанавливает здоровье."},
        {"on_shield", "При получении щита — когда владелец получает стаки щита."},
        {"on_frost", "При заморозке врага — когда владелец накладывает заморозку."},
        {"on_poison", "При отравлении врага — когда владелец накладывает яд."},
        {"on_vulnerability", "При уязвимости — когда владелец накладывает уязвимость."},
        {"on_fury", "При ярости — когда владелец получает стаки ярости."},
        {"on_evade", "При уклонении — когда владелец успешно уклоняется."},
        {"on_hit", "При получении удара — когда владельца атакуют (цель — атакующий)."},
        {"on_battle_start", "В начале боя — один раз, до первой атаки."},
        {"periodic", "Периодически — каждые N секунд (задаётся интервал)."},
    }};

    // Every definition keyed by logic id (in declaration order).
    static const Dict& LOGICS();

    // The definitions in display order (57).
    static DefinitionList all();
    // The definition, or an empty object.
    static const Dict& get_logic(std::string_view id);
    static bool exists(std::string_view id);
    // "trigger" for an unknown id.
    static std::string mode_of(std::string_view id);
    // "effect" for an unknown id.
    static std::string category_of(std::string_view id);
    // The id itself for an unknown id.
    static std::string logic_name(std::string_view id);
    // "" for an unknown id.
    static std::string logic_description(std::string_view id);
    // The list of tracks, or an empty array.
    static const Dict& tracks(std::string_view id);
    // {track key: a fresh copy of its five defaults}, or an empty object.
    static Dict default_values(std::string_view id);

    static DefinitionList by_mode(std::string_view mode);
    // Filtered by category and, unless mode is empty, by mode.
    static DefinitionList by_category(std::string_view category, std::string_view mode = "");

    // The category's name, or the given text itself.
    static std::string category_name(std::string_view category_id);
    // Whether the id is a key of TRIGGERS.
    static bool is_trigger(std::string_view trigger_id);
    // The trigger text before the em dash, trimmed; the id itself for an unknown id.
    static std::string trigger_name(std::string_view trigger_id);
    // The whole trigger text, or "".
    static std::string trigger_description(std::string_view trigger_id);

    // One line naming the entries, e.g. "Яд 4.0, Блок атаки": each entry's name, followed by
    // the first number of its "value" track when it has one.
    static std::string describe_logics(const Dict& entries);
};
