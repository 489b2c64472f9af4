#pragma once
// HeroLogicDB: the catalogue of effects (logics) that hero abilities, talents and shards are
// assembled from. It is the card-logic catalogue widened by the hero-only definitions
// (EXTRAS) and by the tables that viper's and the batch heroes' mechanics publish. A lookup by
// id asks, in this order, the batch table, the viper table, EXTRAS and the card logics; the
// first that holds the id answers (so the hero "damage" shadows the card one).
// Beside the definitions it holds the seven categories hero logics are grouped under and the
// ten triggers a hero passive or talent can fire on.
// Constant program data with static lookups only: no state, no files, nothing to reset. The
// hero store, the editors and the draft dossier read it. Definitions carry, beyond the card
// shape, a descriptive "target" ("enemy" or "self").

#include <array>
#include <string>
#include <string_view>

#include "core/dict.h"
#include "data/logic_db.h"

class HeroLogicDB {
public:
    using DefinitionList = LogicDB::DefinitionList;

    // The order in which the hero editor's reference tab shows the groups.
    static constexpr std::array<LogicCategory, 7> CATEGORIES{{
        {"damage", "Урон"},
        {"effect", "Эффекты стиля"},
        {"control", "Контроль"},
        {"buff", "Баффы"},
        {"debuff", "Дебаффы"},
        {"defense", "Защита и восстановление"},
        {"passive", "Пассивные статы"},
    }};

    // The triggers of hero passives and talents, in the order the hero editor lists them.
    static constexpr std::array<LogicTrigger, 10> TRIGGERS{{
        {"on_attack", "При атаке — каждый обычный удар владельца."},
        {"on_crit", "При крит. ударе — когда атака владельца критическая."},
        {"on_cast", "При касте — в момент применения способности (ульта)."},
        {"on_hit", "При получении удара — когда владельца атакуют."},
        {"on_heal", "При лечении — когда владелец восстанавливает HP."},
        {"on_shield", "При щите — когда владелец получает стаки щита."},
        {"on_frost", "При заморозке — когда владелец накладывает заморозку."},
        {"on_poison", "При отравлении — когда владелец накладывает яд."},
        {"periodic", "Периодически — каждые N секунд."},
        {"stats", "Пассивно — постоянный бонус (таланты/статы)."},
    }};

    // The hero-only definitions keyed by id, in display order (61).
    static const Dict& EXTRAS();
    // The tables the mechanics publish, keyed by id.
    static const Dict& VIPER_LOGICS();
    static const Dict& S11_BATCH_LOGICS();

    // The definition from the first source that holds the id, or an empty object.
    static const Dict& get_logic(std::string_view id);
    static bool exists(std::string_view id);
    // The definition's tracks, or an empty array.
    static const Dict& tracks(std::string_view id);
    // {track key: a fresh copy of its five defaults}, or an empty object.
    static Dict default_values(std::string_view id);
    // The name, or the id itself.
    static std::string logic_name(std::string_view id);
    // The description, or "".
    static std::string logic_description(std::string_view id);
    // The category; without one, "effect" for a published or card definition and "damage"
    // for an EXTRAS one; "effect" for an unknown id.
    static std::string category_of(std::string_view id);

    // EXTRAS in display order, then the viper table, then the batch table (66).
    static DefinitionList extras();
    // The card logics in their display order, then extras() (123; "damage" appears twice).
    static DefinitionList all();
    // The entries of all() with that category, in the same order.
    static DefinitionList by_category(std::string_view category);

    // The name of a category of CATEGORIES, or the id itself.
    static std::string category_name(std::string_view category_id);
    static bool is_trigger(std::string_view trigger_id);
    // The trigger text before its em dash, trimmed; the id itself when it is no trigger.
    static std::string trigger_name(std::string_view trigger_id);
    // The whole trigger text, or "".
    static std::string trigger_description(std::string_view trigger_id);

    // The logic names of the entries joined by ", " (entries without a logic are skipped);
    // unlike the card catalogue, no tier value is shown.
    static std::string describe_logics(const Dict& entries);
};
