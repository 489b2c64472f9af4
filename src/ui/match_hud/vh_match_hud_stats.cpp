// The pure pieces of the combat statistics the HUD shares with its statistics panel: grouped
// figures, an entry's colour and the name, icon and tint of a statistics row.
#include <algorithm>
#include <cmath>

#include "data/gladiator_db.h"
#include "data/s11_batch_assets.h"
#include "ui/kit/assets.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

// The length test must come first: with a suffix longer than the text the unsigned subtraction
// would wrap and compare would throw.
bool ends_with(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

QString VhMatchHud::_grouped_int(long long value) {
    const bool negative = value < 0;
    // The magnitude is taken as -(value + 1) + 1 because negating the lowest long long directly
    // would overflow; -1234567 gives 1234566 + 1.
    std::string digits = std::to_string(negative ? -(value + 1) + 1ULL : static_cast<unsigned long long>(value));
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A gap goes before a digit when the digits left, itself included, are a multiple of
        // three: 1234567 breaks at i = 1 and i = 4 into "1 234 567". The i > 0 test keeps 123 from
        // starting with a space.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return QString::fromStdString((negative ? "-" : "") + out);
}

// A missing, non-string or unparsable colour falls back to STEEL200, so callers get a valid colour
// for whatever the entry holds.
QColor VhMatchHud::entry_colour(const Dict& entry) {
    const Dict* colour = dict::find(entry, "color");
    if (colour && colour->is_string()) {
        const QColor parsed = QColor::fromString(QString::fromStdString(colour->get<std::string>()));
        if (parsed.isValid()) return parsed;
    }
    return STEEL200;
}

// The tests run from special keys to general ones and the first match wins, so a batch hero's own
// ultimate is taken before the hero prefix test can claim it.
VhMatchHud::StatFace VhMatchHud::stat_face(const Dict& entry, const std::string& hero_id) {
    const std::string key = dict::get_string(entry, "key");
    const std::string name = dict::get_string(entry, "name", "—");
    const std::string style = dict::get_string(entry, "styleId", "sect_attack");
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    auto ability_name = [&](const char* slot, const char* fallback) {
        const QString own = QString::fromStdString(dict::get_string(dict::get_object(hero, slot), "name")).trimmed();
        return own.isEmpty() ? QString::fromUtf8(fallback) : own;
    };
    const QImage fallback_icon = Assets::card_icon(key, style);
    // A hero's own abilities book their damage under their ids (viper's passive is
    // "viper_talent"): such a row is that ability, named as the hero names it.
    auto own_ability = [&](const char* slot) {
        const std::string id = dict::get_string(dict::get_object(hero, slot), "id");
        // Without the empty check a slot that has no id would match a row that has no key.
        return !id.empty() && id == key;
    };
    if (key == "ultimate" || key == "s11_ultimate" || ends_with(key, "_ult") || own_ability("ultimate")) {
        const QImage art = _ability_art(hero_id, "ultimate");
        return {ability_name("ultimate", "Ультимейт"), art.isNull() ? fallback_icon : art, GOLD300};
    }
    if (key == "passive" || key == "s11_passive" || own_ability("passive")) {
        const QImage art = _ability_art(hero_id, "passive");
        return {ability_name("passive", "Пассивка"), art.isNull() ? fallback_icon : art, QColor(0x8e, 0xc5, 0xff)};
    }
    if (key == "basic_attack") return {QString::fromUtf8("Обычная атака"), _skill_icon(style), STEEL200};
    // Other keys with the hero's prefix borrow the passive's art but keep the entry's own name and
    // colour.
    if (!hero_id.empty() && S11BatchAssets::has(hero_id) && key.rfind(hero_id + "_", 0) == 0)
        return {QString::fromStdString(name), _ability_art(hero_id, "passive"), entry_colour(entry)};
    // A name that merely repeats the key is shown as a dash, which keeps raw ids off the screen.
    const QString shown = name.empty() || name == key ? QString::fromUtf8("—") : QString::fromStdString(name);
    return {shown, fallback_icon, entry_colour(entry)};
}

