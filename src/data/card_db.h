#pragma once
// CardDB: the catalogue of ability cards, every card the shop can offer and a player can own.
// It merges three sources into one lookup by card id: the built-in table in the code, the
// optional read-only data/builtin_cards.json (which joins the built-in set after the table),
// and the player's own cards.json in the user data folder, written by the card editor. A user
// card shadows a built-in card of the same id. Every card of every source passes through
// normalize_custom_card, which defines the card record (`CardDefinition`).
//
// Process-wide state, loaded on first use and kept for the process; the user set is written
// whole to cards.json after every change. A damaged cards.json is moved aside before anything
// can replace it, and a failed save stays visible through last_save_failed(). Records are
// handed out as the catalogue's own; callers only read them, and a user card's record is valid
// until the next upsert_custom or delete_custom (built-in records live for the process).

#include <string>
#include <string_view>
#include <vector>

#include "core/dict.h"

class CardDB {
  public:
    static constexpr std::string_view MODE_TRIGGER = "trigger";
    static constexpr std::string_view MODE_STATS = "stats";
    // Values per logic track: tiers I to V.
    static constexpr int MAX_TIERS = 5;

    // The user card with that id, else the built-in card, else an empty object.
    static const Dict& get_card(const std::string& id);
    // The same, asked with a view: the id is not copied.
    static const Dict& card(std::string_view id);
    // Every card id: the user set's ids in its order, then the built-in ids (table order, then
    // file order) that no user card shadows. The shop draws from this order.
    static std::vector<std::string> all_ids();
    // Changes whenever a card record may have changed, moved or gone (an upsert, a deletion,
    // a reset): what a reader derived from the records stays valid while it is unchanged.
    static unsigned revision();

    // Normalises the card, stores it in the user set under its id (in place when the id is
    // already there, else at the end), saves cards.json and returns the stored card.
    static Dict upsert_custom(const Dict& card);
    // Removes the user card and saves; an id the user set lacks changes and writes nothing.
    static void delete_custom(const std::string& id);
    // True when the latest save of cards.json failed; the change then lives in memory only.
    static bool last_save_failed();

    // The card record built from any input: defaults filled, mode, trigger and styles forced
    // into their sets, only logics of the card's mode kept, every track cut or filled to
    // MAX_TIERS reals. Changes nothing in the catalogue.
    static Dict normalize_custom_card(const Dict& card);

    // The track value of the card's first entry with that logic at tier clamp(level, 1, size);
    // 0 when the card has no such entry, track or values.
    static double logic_amount(const Dict& card, std::string_view logic_id, int level,
                               std::string_view track_key = "value");
    static bool has_logic(const Dict& card, std::string_view logic_id);

    // The user set (card id to card), the catalogue's own object.
    static const Dict& custom_cards();

    // The cards built into the program, in input form (before normalisation), in their order.
    static const Dict& BUILTIN_CARDS();

    static void reset_for_tests();
};
