#pragma once
// GladiatorDB: the match roster, the ordered list of hero ids the draft offers, the menus list
// and the engine draws from: the seven fixed heroes, then the batch heroes in manifest order,
// keeping only ids the hero store holds. It also answers the hero record by id, the default
// hero of a new player and of each bot, and leaves out heroes of blocked styles. No state of
// its own: every answer is computed from the hero store and the batch packages at the call,
// so a change in the store shows at the next call.
// The roster can be empty (every roster hero deleted in the editor): every answer then is an
// empty list or an empty record, never an index into nothing, and callers that seat players
// test for it.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"

class GladiatorDB {
public:
    static constexpr std::array<std::string_view, 7> ROSTER{
        "viper", "zuus", "butcher", "crystal_maiden", "ursa", "spinyback", "nevermore"};

    // The hero store's record (any stored hero, roster or not); empty for unknown or retired.
    static const Dict& get_gladiator(const std::string& id);
    // ROSTER then the batch ids, keeping those with a hero record.
    static std::vector<std::string> all_ids();
    // The first roster hero, or an empty record.
    static const Dict& get_default();
    // The hero at (index - 1) mod roster size (bot 2 gets the second hero); empty record for
    // an empty roster.
    static const Dict& get_by_index(int index);
    // True if any of the hero's styles is blocked; false for no blocked styles or an unknown
    // hero.
    static bool uses_blocked_style(const std::string& hero_id,
                                   const std::vector<std::string>& blocked);
    // The roster without heroes of blocked styles, or the whole roster if none would remain.
    static std::vector<std::string> ids_for_match(const std::vector<std::string>& blocked);
};
