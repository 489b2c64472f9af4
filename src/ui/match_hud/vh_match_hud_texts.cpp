// What the ability tooltips of the arena HUD say: card descriptions at a tier, the formula
// ladders of card and hero logics, the glossary notes and the rarity names. Pure text
// composition over the catalogues; nothing is stored.
#include <QString>
#include <algorithm>
#include <cmath>

#include "core/number_text.h"
#include "data/game_config.h"
#include "data/hero_db.h"
#include "data/hero_logic_db.h"
#include "data/logic_db.h"
#include "data/s11_data.h"
#include "ui/kit/assets.h"
#include "ui/match_hud/hud_data.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

// Going through QString makes the trimming follow Unicode whitespace instead of single bytes.
std::string trimmed(const std::string& text) {
    return QString::fromStdString(text).trimmed().toStdString();
}

// Lowering through QString handles Cyrillic letters, which a byte by byte conversion of UTF-8
// would not. The stem search depends on it.
std::string lower(const std::string& text) {
    return QString::fromStdString(text).toLower().toStdString();
}

// A key outside the table is returned unchanged, so a new kind of track still gets a label.
std::string track_title(const std::string& key) {
    static const std::array<std::pair<std::string_view, std::string_view>, 8> titles{{
        {"value", "значение"}, {"chance", "шанс"},   {"duration", "длительность"},
        {"reduction", "снижение"}, {"pct", "процент"}, {"count", "число"},
        {"damage", "урон"},     {"interval", "интервал"},
    }};
    for (const auto& [k, title] : titles)
        if (k == key) return std::string(title);
    return key;
}

// Links a style to its term; the key both finds the text in HudData::TERMS and serves as the
// block's title.
struct Glossary {
    std::string_view style, key;
};
constexpr std::array<Glossary, 6> GLOSSARY{{
    {"sect_fury", "Ярость"}, {"sect_poison", "Яд"}, {"sect_shield", "Щит"},
    {"sect_injury", "Уязвимость"}, {"sect_ice", "Мороз"}, {"sect_chaos", "Хаос"},
}};
// Stems that pull a style in from a description, in the order they are tried.
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> STEMS{{
    {"ярост", "sect_fury"}, {"яд", "sect_poison"}, {"щит", "sect_shield"},
    {"уязвим", "sect_injury"}, {"мороз", "sect_ice"}, {"замороз", "sect_ice"},
    {"хаос", "sect_chaos"},
}};

// An unknown term gives an empty string, which makes _term_blocks fall back to the style's own
// description.
std::string glossary_text(std::string_view key) {
    for (const auto& [term, text] : HudData::TERMS)
        if (term == key) return std::string(text);
    return {};
}

// Strings come out without JSON quotes; anything that is neither a number nor a string is shown as
// its JSON text.
std::string value_text(const Dict& value) {
    if (value.is_number()) return VhMatchHud::short_number(value.get<double>());
    if (value.is_string()) return value.get<std::string>();
    return value.dump();
}

}  // namespace

std::string VhMatchHud::short_number(double value) {
    // Values within 1e-9 of a whole number print without a fraction, so 2.9999999999 reads "3"
    // while 2.5 goes to float_text. The magnitude limit keeps the cast in range, and the finite
    // test must precede it.
    if (std::isfinite(value) && std::abs(value - std::round(value)) < 1e-9 &&
        std::abs(value) < 1e15) {
        return std::to_string(static_cast<long long>(std::round(value)));
    }
    return num::float_text(value);
}

// Any value other than the two named, an empty one included, reads as common.
std::string VhMatchHud::_rarity_title(std::string_view rarity) {
    if (rarity == "Rare") return "Редкая";
    if (rarity == "Legendary") return "Легендарная";
    return "Обычная";
}

std::string VhMatchHud::_rarity_kind(std::string_view rarity) {
    if (rarity == "Rare") return "РЕДКАЯ";
    if (rarity == "Legendary") return "ЛЕГЕНДАРНАЯ";
    return "ОБЫЧНАЯ";
}

std::string VhMatchHud::_card_text(const Dict& card, int copies) {
    // The card's own description wins unless it is blank after trimming; only then is a text put
    // together from its logics.
    if (!trimmed(dict::get_string(card, "description")).empty())
        return HudData::ability_description(card, copies);
    std::string out;
    for (const Dict& entry : dict::get_array(card, "logics")) {
        if (!entry.is_object()) continue;
        const std::string id = dict::get_string(entry, "logic");
        // Logics the database does not know are left out, so they add neither text nor a stray
        // space.
        if (!LogicDB::exists(id)) continue;
        const std::string piece = HudData::formatted(LogicDB::logic_description(id),
                                                     dict::get_object(entry, "values"), copies);
        if (piece.empty()) continue;
        if (!out.empty()) out += ' ';
        out += piece;
    }
    return out;
}

// Composes one line per value track of each logic and a last one for the mana cost. A ready
// formula in the record replaces all of it, mana included.
std::string VhMatchHud::_logic_formula(const Dict& record, int copies, bool hero_ability) {
    const std::string own = dict::get_string(record, "formula");
    if (!own.empty()) return own;
    std::vector<std::string> lines;
    for (const Dict& entry : dict::get_array(record, "logics")) {
        if (!entry.is_object()) continue;
        const std::string id = dict::get_string(entry, "logic");
        const std::string name = hero_ability ? HeroLogicDB::logic_name(id) : LogicDB::logic_name(id);
        const Dict& values = dict::get_object(entry, "values");
        for (const auto& [key, track] : values.items()) {
            // Only non-empty arrays are ladders; scalar values get no line.
            if (!track.is_array() || track.empty()) continue;
            // The track's title is added only when the logic has several values, since a single
            // one is clear from the logic's name. The count includes values skipped above.
            const std::string label = values.size() > 1 ? name + ", " + track_title(key) : name;
            // With a single step there is nothing to choose, so the ladder and the marker of the
            // current step are omitted.
            if (track.size() == 1) {
                lines.push_back(label + " = " + value_text(track[0]));
                continue;
            }
            std::string ladder;
            for (const Dict& step : track) {
                if (!ladder.empty()) ladder += " / ";
                ladder += value_text(step);
            }
            const long long last = static_cast<long long>(track.size()) - 1;
            // Copies count from one and steps from zero. Two copies of 10, 20, 30 mark 20; zero
            // copies mark the first step and nine the last. The subtraction is signed so that zero
            // copies give -1, which the clamp can catch, rather than a huge unsigned index.
            const auto marked = static_cast<std::size_t>(
                std::clamp(static_cast<long long>(copies) - 1, 0LL, last));
            lines.push_back(label + " = " + ladder + "   →   сейчас " + value_text(track[marked]));
        }
    }
    if (const Dict* mana = dict::find(record, "manaCost"))
        lines.push_back("Мана = " + HudData::number_text(*mana));
    std::string out;
    for (const std::string& line : lines) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

// Returns at most two glossary notes. Styles passed by the caller are queued before those found in
// the description, so they take the places first.
Dict VhMatchHud::_term_blocks(const std::vector<std::string>& style_ids,
                              const std::string& description) {
    std::vector<std::string> candidates;
    // Repeats are dropped while the order of first appearance is kept, so two stems of one style
    // give one note.
    auto add = [&candidates](const std::string& style) {
        if (style.empty()) return;
        if (std::find(candidates.begin(), candidates.end(), style) == candidates.end())
            candidates.push_back(style);
    };
    for (const std::string& style : style_ids) add(style);
    const std::string text = lower(description);
    // The stems are in lower case and are searched in the lowered text, so a capital at the start
    // of a sentence does not hide a term.
    for (const auto& [stem, style] : STEMS)
        if (text.find(stem) != std::string::npos) add(std::string(style));

    Dict blocks = Dict::array();
    for (const std::string& style : candidates) {
        std::string title, body;
        for (const Glossary& row : GLOSSARY) {
            if (row.style != style) continue;
            body = glossary_text(row.key);
            if (!body.empty()) title = std::string(row.key);
        }
        // Without a glossary text the note uses the style's name and its description, with the
        // passive's values at the first tier.
        if (body.empty()) {
            const Dict& definition = S11Data::get_style(style);
            title = GameConfig::style_name(style);
            body = HudData::formatted(dict::get_string(definition, "description"),
                                      dict::get_object(definition, "passive"), 1);
        }
        // A blank note is skipped before it is added, so it does not use up one of the two places.
        if (trimmed(body).empty()) continue;
        blocks.push_back(Dict{{"title", title}, {"text", body}});
        if (blocks.size() == 2) break;
    }
    return blocks;
}

Dict VhMatchHud::_card_tip_info(const Dict& card, int copies) {
    std::vector<std::string> styles;
    const std::string sect = dict::get_string(card, "sect");
    if (!sect.empty()) styles.push_back(sect);
    for (const Dict& extra : dict::get_array(card, "secondarySects"))
        if (extra.is_string()) styles.push_back(extra.get<std::string>());
    const std::string rarity = dict::get_string(card, "rarity", "Common");
    // Composed before the record because the glossary search below needs the final text, which may
    // come from the logics.
    const std::string description = _card_text(card, copies);
    // The icon is stored as a small description of where the art comes from; _ability_icon loads
    // it later.
    return Dict{
        {"name", dict::has(card, "name") ? dict::get_string(card, "name") : "Способность"},
        {"kind", _rarity_title(rarity)},
        {"ult", rarity == "Legendary"},
        {"description", description},
        {"formula", _logic_formula(card, copies, false)},
        {"icon", Dict{{"card", dict::get_string(card, "id")}, {"sect", sect}}},
        {"terms", _term_blocks(styles, description)},
    };
}

// Gives the same set of keys as _card_tip_info, so one tooltip can show either. A hero's ability
// has no copies, and its formula is therefore composed at tier 1.
Dict VhMatchHud::_hero_ability_info(const Dict& ability, const std::string& hero_id,
                                    const std::string& slot) {
    const bool ult = slot == "ultimate";
    std::string description = trimmed(dict::get_string(ability, "description"));
    if (description.empty()) description = ult ? "Ультимативная способность" : "Пассивная способность";
    std::vector<std::string> styles;
    for (const Dict& style : dict::get_array(HeroDB::get_hero(hero_id), "styles"))
        if (style.is_string()) styles.push_back(style.get<std::string>());
    return Dict{
        {"name", dict::has(ability, "name") ? dict::get_string(ability, "name")
                                            : (ult ? "Ультимейт" : "Пассивка")},
        {"kind", ult ? "Ультимативная" : "Пассивная"},
        {"ult", ult},
        {"description", description},
        {"formula", _logic_formula(ability, 1, true)},
        {"icon", Dict{{"hero", hero_id}, {"slot", slot}}},
        {"terms", _term_blocks(styles, description)},
    };
}

// Resolves the icon records made by the two functions above: "card" marks a card, "hero" a hero's
// slot. A record with neither gives a null image.
QImage VhMatchHud::_ability_icon(const Dict& icon) {
    if (dict::has(icon, "card"))
        return Assets::card_icon(dict::get_string(icon, "card"), dict::get_string(icon, "sect"));
    if (dict::has(icon, "hero"))
        return _ability_art(dict::get_string(icon, "hero"), dict::get_string(icon, "slot"));
    return {};
}
