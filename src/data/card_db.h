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

// What the style counts and the hero's stats read of a card record: its weight, the styles it
// counts toward, whether it is a stats card and the style its experience goes to. The views
// point into the record.
struct CardStyles {
    int weight = 1;  // Common 1, Rare 2, Legendary 3
    // In counting order: the main style (the attack style when the card names none as text),
    // then each secondary style given as text.
    std::vector<std::string_view> counted;
    // The style table's index of the main style's text (-1: none or unknown), and of each
    // secondary style of `counted` (from its second element on).
    int main_index = -1;
    std::vector<int> secondary_indexes;
    bool stats_mode = false;  // "mode" is "stats"
    // The experience style's text, else the main style's, else the attack style.
    std::string_view xp_style;
};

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
    // The style facts of a card record, read from it as style counting reads them.
    static CardStyles read_styles(const Dict& card);
    // The same, read once when the catalogue stored the record: null for a record that is not
    // one of the catalogue's own (valid as long as the record is).
    static const CardStyles* stored_styles(const Dict& card);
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
