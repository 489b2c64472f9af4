// The pictograms of the card and ability art, drawn as the hand-made card pictures are: thick
// rounded strokes over a faint fill in the 64 x 64 frame. A picture names its motifs by what
// the card or ability is (its words: blade, claws, eye, cloud...) and by what it does (its
// logic entries: poison, frost, heal, shield...), so each one shows its own.
#include <map>
#include <vector>

#include "hero_art_parts.h"

namespace hero_art {
namespace {

// One row of a lookup table that match() scans from the top. Both pointers refer to string
// literals, which last as long as the program, so a motif can be handed back without copying it.
// The position of a row is its priority: moving one can change the picture of an id that contains
// more than one key.
struct Keyed {
    // Compared as a case-sensitive substring, not as a whole word: "blade" is found in
    // "twinblades" but not in "Blade".
    const char* key;    // a word of an id or a part of a logic name
    // Has to be spelled exactly like a key of the shapes map in motif(). Nothing checks this when
    // the tables are built: a misspelt name compiles, and motif() then answers with an empty
    // string, so there are no strokes to draw.
    const char* motif;  // a name of motif()
};

// What a card or ability is, from the words of its id: the first match wins, so the plain
// weapon words come last.
const Keyed SUBJECTS[] = {
    {"claw", "claws"},      {"wound", "claws"},     {"blow", "hammer"},    {"hammer", "hammer"},
    {"axe", "axe"},         {"arrow", "bow"},       {"volley", "bow"},     {"bow", "bow"},
    {"eye", "eye"},         {"mark", "target"},     {"precision", "target"}, {"cloud", "cloud"},
    {"bone", "skull"},      {"prison", "crystal"},  {"rime", "snowflake"}, {"lantern", "lantern"},
    {"spring", "fountain"}, {"hide", "hide"},       {"giant", "heart"},    {"stand", "banner"},
    {"bloom", "leaf"},      {"wind", "wind"},       {"touch", "hand"},     {"focus", "orb"},
    {"echo", "rings"},      {"plague", "skull"},    {"guard", "shield"},   {"rampart", "tower"},
    {"aegis", "sun"},       {"oath", "hand"},       {"bond", "rings"},     {"cry", "horn"},
    {"frenzy", "flame"},    {"rage", "flame"},      {"spark", "swirl"},    {"rift", "rift"},
    {"core", "orb"},        {"step", "boot"},       {"dance", "wind"},     {"bulwark", "tower"},
    {"courage", "sun"},     {"aura", "banner"},     {"trance", "hourglass"}, {"relentless", "chevrons"},
    {"medicine", "flask"},  {"immunity", "shield"}, {"toxin", "flask"},    {"healing", "leaf"},
    {"poison", "drop"},     {"frost", "snowflake"}, {"chaos", "swirl"},    {"blood", "fang"},
    {"blade", "sword"},     {"strike", "sword"},    {"riposte", "sword"},  {"sword", "sword"},
};

// What it does, from the names of its logic entries.
const Keyed EFFECTS[] = {
    {"poison", "drop"},      {"frost", "snowflake"},  {"slow", "snowflake"},  {"lifesteal", "fang"},
    {"heal_deny", "broken_heart"}, {"heal", "cross"}, {"regen", "cross"},     {"ward", "wisp"},
    {"soul", "wisp"},        {"shield", "shield"},    {"block", "shield"},    {"damage_reduction", "shield"},
    {"mana", "bolt"},        {"ultimate", "bolt"},    {"silence", "hush"},    {"crit", "star"},
    {"evasion", "wind"},     {"fury", "flame"},       {"chaos", "swirl"},     {"max_hp", "heart"},
    {"hp", "heart"},         {"attack_speed", "chevrons"}, {"attack_interval", "chevrons"},
    {"vulnerab", "target"},  {"missing", "skull"},    {"low_hp", "skull"},    {"stun", "stars"},
    {"disarm", "broken_sword"}, {"multi_hit", "claws"}, {"extra_attack", "claws"},
    {"counter", "claws"},    {"dot", "cloud"},        {"attack", "sword"},    {"damage", "burst"},
};

// The colour of a motif's effect, so a poison reads green and a frost blue on any tile.
const std::map<std::string, std::string> EFFECT_COLOURS{
    {"drop", "#8cf07a"},    {"snowflake", "#9fe4ff"}, {"fang", "#ff5a5a"},   {"broken_heart", "#ff7a8a"},
    {"cross", "#9af0a0"},   {"wisp", "#b8f4ff"},      {"shield", "#a8c8ff"}, {"bolt", "#c8a0ff"},
    {"hush", "#c8a0ff"},    {"star", "#ffd85a"},      {"wind", "#d8f4f0"},   {"flame", "#ff9a3a"},
    {"swirl", "#ff7ae0"},   {"heart", "#ff6a6a"},     {"chevrons", "#ffe27a"}, {"target", "#ff8a5a"},
    {"skull", "#f0e6cc"},   {"stars", "#fff0a0"},     {"broken_sword", "#d8d8d8"}, {"claws", "#ffb07a"},
    {"cloud", "#a8e07a"},   {"sword", "#e8eef4"},     {"burst", "#ffc07a"},
};

// Returns the motif of the first row, in table order, whose key occurs in one of the words. Where
// one key contains another, the longer one needs the earlier row. The word "heal_deny" contains
// both "heal_deny" and "heal"; with those two rows swapped it would give "cross" instead of
// "broken_heart".
const char* match(const Keyed* table, size_t size, const std::vector<std::string>& words) {
    // Rows are the outer loop and words the inner one, so the table decides and not the order of
    // the caller's list. With EFFECTS and the words "damage_bonus" and "lifesteal_hit", the
    // "lifesteal" row is reached long before the "damage" row, and the result is "fang" although
    // the damage word comes first.
    for (size_t i = 0; i < size; ++i)
        for (const std::string& w : words)
            if (w.find(table[i].key) != std::string::npos) return table[i].motif;
    // Reached when no key occurs in a word, and also for an empty list, because the inner loop
    // then has nothing to visit. A caller has to test for null before it makes a std::string of
    // the result, since building one from a null pointer is undefined behaviour.
    return nullptr;
}

}  // namespace

// The id is searched as one piece and is not split at its underscores, so a key may also match
// across or inside its words. For "poison_blade" both "poison" and "blade" occur; the poison row
// stands higher in SUBJECTS, so the answer is "drop" and not "sword".
std::string subject_of(const std::string& id) {
    // The braces wrap the id in a list of one, which lets match() serve both this function and
    // effect_of(). std::size takes the row count from the array type, so a new row needs no other
    // change here.
    const char* m = match(SUBJECTS, std::size(SUBJECTS), {id});
    return m ? m : "";
}

// Reduces the whole list to a single motif, that of the highest row in EFFECTS that any entry
// hits; the other effects leave no trace in the result. "shield_gain" together with
// "attack_speed_up" gives "shield", because that row stands above "attack_speed".
std::string effect_of(const std::vector<std::string>& logics) {
    const char* m = match(EFFECTS, std::size(EFFECTS), logics);
    // Turns the null of a failed match into "", which callers can compare and pass on like any
    // other name.
    return m ? m : "";
}

// The key is a motif name, not a logic name, so the result of effect_of() can be passed straight
// in. Each motif named in EFFECTS has an entry in EFFECT_COLOURS; a new effect motif needs one
// too, or it is drawn in the fallback colour. The map is built during static initialisation, so do
// not call this from the initialiser of a global in another source file.
std::string effect_colour(const std::string& motif) {
    const auto it = EFFECT_COLOURS.find(motif);
    // The pale fallback serves "" and the motifs that only SUBJECTS names, such as "axe" or
    // "leaf".
    return it == EFFECT_COLOURS.end() ? "#e8dcc0" : it->second;
}

// Here the id must equal a key in full, unlike the substring search of match(): "sect_ice" finds
// "snowflake", while "ice" alone finds nothing and gets the default.
std::string style_motif(const std::string& style_id) {
    static const std::map<std::string, std::string> motifs{
        {"sect_attack", "sword"},   {"sect_crit", "star"},    {"sect_evade", "wind"},
        {"sect_health", "heart"},   {"sect_regen", "cross"},  {"sect_ulti", "bolt"},
        {"sect_ice", "snowflake"},  {"sect_shield", "shield"}, {"sect_injury", "claws"},
        {"sect_wisp", "wisp"},      {"sect_fury", "flame"},   {"sect_chaos", "swirl"},
        {"sect_poison", "drop"},
    };
    const auto it = motifs.find(style_id);
    // "burst" is a key of both the shapes map and EFFECT_COLOURS, as are the motifs listed above,
    // so whatever comes back can be drawn and coloured.
    return it == motifs.end() ? "burst" : it->second;
}

// Returns a reference into a map that is filled on the first call and not changed afterwards, so
// it stays valid while the program runs normally and repeated lookups copy no path text. The
// fragments set no colours of their own: the SVG element around them has to supply stroke and
// fill.
const std::string& motif(const std::string& name) {
    // Raw strings let the double quotes of the SVG attributes stand unescaped; each one ends at
    // the bracket, tilde and quote. "whirl", "spear", "arrows" and "storm" are not named by the
    // tables above or by style_motif(), so they are reached only by a caller that passes the name
    // itself.
    static const std::map<std::string, std::string> shapes{
        {"sword", R"~(<path d="M46 12 L52 12 L52 18 L27 43 L21 37 Z"/><path d="M16 33 L31 48 M21 43 L12 52"/>)~"},
        {"broken_sword", R"~(<path d="M46 12 L52 12 L52 18 L42 28 L36 22 Z M33 31 L27 43 L21 37 Z"/><path d="M16 33 L31 48 M21 43 L12 52"/>)~"},
        {"axe", R"~(<path d="M18 54 L42 16"/><path d="M36 12 C46 8 56 16 54 28 C48 26 43 23 38 19 Z"/>)~"},
        {"hammer", R"~(<path d="M16 54 L36 28"/><path d="M30 14 L50 30 L43 38 L23 22 Z"/>)~"},
        {"bow", R"~(<path d="M20 10 C42 18 42 46 20 54"/><path d="M20 10 V54" stroke-width="1.6"/><path d="M12 32 H50 M44 26 L50 32 L44 38"/>)~"},
        {"claws", R"~(<path d="M16 14 C22 26 26 38 26 50 M28 12 C34 24 38 36 38 50 M40 12 C46 22 50 32 50 44"/>)~"},
        {"eye", R"~(<path d="M10 32 C18 20 46 20 54 32 C46 44 18 44 10 32 Z"/><circle cx="32" cy="32" r="7"/>)~"},
        {"target", R"~(<circle cx="32" cy="32" r="18"/><circle cx="32" cy="32" r="8"/><path d="M32 8 V20 M32 44 V56 M8 32 H20 M44 32 H56"/>)~"},
        {"cloud", R"~(<path d="M18 42 C10 42 10 30 19 30 C19 20 33 18 35 27 C40 20 52 24 48 33 C55 35 53 44 46 44 Z"/><path d="M22 50 V54 M32 48 V54 M42 50 V54"/>)~"},
        {"skull", R"~(<path d="M32 12 C20 12 14 20 14 30 C14 38 20 41 22 42 V50 H42 V42 C44 41 50 38 50 30 C50 20 44 12 32 12 Z"/><circle cx="25" cy="30" r="4"/><circle cx="39" cy="30" r="4"/><path d="M28 50 V44 M36 50 V44"/>)~"},
        {"crystal", R"~(<path d="M32 8 L44 20 L40 50 L24 50 L20 20 Z M20 20 H44 M32 8 V50"/>)~"},
        {"snowflake", R"~(<path d="M32 10 V54 M13 21 L51 43 M13 43 L51 21 M27 13 L32 18 L37 13 M27 51 L32 46 L37 51"/>)~"},
        {"lantern", R"~(<path d="M26 14 H38 M32 8 V14 M24 20 H40 L42 44 H22 Z M22 50 H42"/><path d="M32 26 C28 32 28 36 32 40 C36 36 36 32 32 26 Z"/>)~"},
        {"fountain", R"~(<path d="M16 46 H48 L44 54 H20 Z M32 46 V26 M32 26 C26 16 18 18 16 26 M32 26 C38 16 46 18 48 26 M32 20 V12"/>)~"},
        {"hide", R"~(<path d="M18 14 C24 18 40 18 46 14 C48 24 52 30 50 40 C46 48 40 52 32 54 C24 52 18 48 14 40 C12 30 16 24 18 14 Z"/><path d="M24 28 L28 32 M36 24 L40 30 M26 42 L30 40 M36 40 L40 44"/>)~"},
        {"heart", R"~(<path d="M32 50 C18 40 12 32 14 24 C16 16 26 14 32 22 C38 14 48 16 50 24 C52 32 46 40 32 50 Z"/>)~"},
        {"broken_heart", R"~(<path d="M32 50 C18 40 12 32 14 24 C16 16 26 14 32 22 C38 14 48 16 50 24 C52 32 46 40 32 50 Z"/><path d="M32 22 L28 30 L36 36 L30 46"/>)~"},
        {"banner", R"~(<path d="M18 56 V8"/><path d="M18 10 H46 L40 20 L46 30 H18"/>)~"},
        {"leaf", R"~(<path d="M14 50 C14 26 28 14 50 14 C50 36 38 50 14 50 Z"/><path d="M14 50 L40 24"/>)~"},
        {"wind", R"~(<path d="M10 22 H38 C46 22 48 12 40 11 M10 33 H48 C56 33 56 45 48 45 M14 44 H32"/>)~"},
        {"hand", R"~(<path d="M22 54 V30 C22 26 27 26 27 30 V18 C27 14 32 14 32 18 V16 C32 12 37 12 37 16 V20 C37 16 42 16 42 20 V40 C42 48 38 54 32 54 Z"/>)~"},
        {"orb", R"~(<circle cx="32" cy="30" r="14"/><path d="M22 52 H42 M26 44 L24 52 M38 44 L40 52"/><circle cx="27" cy="25" r="3"/>)~"},
        {"rings", R"~(<circle cx="32" cy="32" r="6"/><circle cx="32" cy="32" r="14" stroke-dasharray="6 4"/><circle cx="32" cy="32" r="22" stroke-opacity="0.6"/>)~"},
        {"shield", R"~(<path d="M32 10 L50 17 V31 C50 42 42 49 32 54 C22 49 14 42 14 31 V17 Z"/>)~"},
        {"tower", R"~(<path d="M18 54 V22 H46 V54 Z M18 22 V14 H24 V18 H29 V14 H35 V18 H40 V14 H46 V22"/><path d="M28 54 V42 C28 36 36 36 36 42 V54"/>)~"},
        {"sun", R"~(<circle cx="32" cy="32" r="10"/><path d="M32 8 V16 M32 48 V56 M8 32 H16 M48 32 H56 M15 15 L20 20 M44 44 L49 49 M15 49 L20 44 M44 20 L49 15"/>)~"},
        {"horn", R"~(<path d="M12 24 C26 26 40 22 52 12 C54 26 50 40 40 48 C34 40 24 34 14 32 Z"/><path d="M14 24 V32"/>)~"},
        {"flame", R"~(<path d="M32 10 C36 20 46 25 44 38 C43 47 38 53 32 53 C26 53 20 47 20 38 C20 30 26 28 28 20 C30 26 32 28 34 28 C34 22 33 16 32 10 Z"/>)~"},
        {"swirl", R"~(<path d="M32 32 C32 28 38 28 38 32 C38 38 26 38 26 32 C26 22 44 22 44 32 C44 44 20 44 20 32 C20 16 50 16 50 32"/>)~"},
        {"rift", R"~(<path d="M34 8 L26 24 L36 30 L24 44 L32 56"/><path d="M20 14 L14 20 M44 40 L50 46 M46 14 L50 18 M14 44 L18 48"/>)~"},
        {"boot", R"~(<path d="M22 10 H36 V36 L50 42 V52 H18 V40 Z"/><path d="M8 30 H16 M6 40 H14"/>)~"},
        {"hourglass", R"~(<path d="M18 10 H46 M18 54 H46 M22 10 C22 24 42 26 42 32 C42 38 22 40 22 54 M42 10 C42 24 22 26 22 32 C22 38 42 40 42 54"/>)~"},
        {"chevrons", R"~(<path d="M16 30 L32 16 L48 30 M16 42 L32 28 L48 42 M16 54 L32 40 L48 54"/>)~"},
        {"flask", R"~(<path d="M26 10 H38 M28 10 V24 L16 46 C14 50 16 54 20 54 H44 C48 54 50 50 48 46 L36 24 V10"/><path d="M22 40 H42"/>)~"},
        {"drop", R"~(<path d="M32 10 C25 22 18 30 18 39 A14 14 0 0 0 46 39 C46 30 39 22 32 10 Z"/>)~"},
        {"fang", R"~(<path d="M18 12 C20 30 26 44 32 54 C38 44 44 30 46 12 C40 18 24 18 18 12 Z"/><path d="M32 30 C29 35 28 38 28 40 A4 4 0 0 0 36 40 C36 38 35 35 32 30 Z"/>)~"},
        {"cross", R"~(<path d="M27 14 H37 V27 H50 V37 H37 V50 H27 V37 H14 V27 H27 Z"/>)~"},
        {"wisp", R"~(<path d="M32 52 C22 52 18 44 20 36 C22 28 30 26 30 16 C38 22 46 30 44 40 C43 47 38 52 32 52 Z"/><circle cx="32" cy="40" r="4"/>)~"},
        {"bolt", R"~(<path d="M37 8 L19 36 H31 L26 56 L45 26 H33 Z"/>)~"},
        {"hush", R"~(<path d="M14 32 C20 22 44 22 50 32 C44 42 20 42 14 32 Z M12 52 L52 12"/>)~"},
        {"star", R"~(<path d="M32 8 L37 27 L56 32 L37 37 L32 56 L27 37 L8 32 L27 27 Z"/>)~"},
        {"stars", R"~(<path d="M32 14 L34 20 L40 22 L34 24 L32 30 L30 24 L24 22 L30 20 Z M18 34 L20 39 L25 41 L20 43 L18 48 L16 43 L11 41 L16 39 Z M46 34 L48 39 L53 41 L48 43 L46 48 L44 43 L39 41 L44 39 Z"/>)~"},
        {"whirl", R"~(<path d="M32 12 A20 20 0 0 1 52 32 M52 32 L46 28 M32 52 A20 20 0 0 1 12 32 M12 32 L18 36"/><path d="M26 26 L38 38 M38 26 L26 38"/><path d="M40 14 C48 12 54 18 52 26 L44 22 Z M24 50 C16 52 10 46 12 38 L20 42 Z"/>)~"},
        {"spear", R"~(<path d="M14 54 L44 20"/><path d="M44 20 L40 12 L54 8 L50 22 Z"/><path d="M20 40 C14 36 16 30 20 28 C20 32 24 34 24 34 M28 48 C24 44 26 38 30 36 C30 40 34 42 34 42"/>)~"},
        {"arrows", R"~(<path d="M14 10 L30 42 M30 42 L24 38 M30 42 L31 35 M28 8 L44 40 M44 40 L38 36 M44 40 L45 33 M42 12 L54 36 M54 36 L49 33 M54 36 L55 30"/><path d="M10 54 H54"/>)~"},
        {"storm", R"~(<path d="M16 32 C8 32 8 20 17 20 C17 10 31 8 33 17 C38 10 50 14 46 23 C53 25 51 34 44 34 Z"/><path d="M34 34 L26 46 H34 L28 58"/>)~"},
        {"burst", R"~(<path d="M32 8 L36 24 L50 14 L42 28 L58 32 L42 36 L50 50 L36 40 L32 56 L28 40 L14 50 L22 36 L6 32 L22 28 L14 14 L28 24 Z"/>)~"},
    };
    // Static because the function returns a reference: a local empty string would be destroyed on
    // return and leave the caller with a dangling one.
    static const std::string none;
    const auto it = shapes.find(name);
    return it == shapes.end() ? none : it->second;
}

}  // namespace hero_art
