/*
 * Finds the picture for a hero, ability, card, style or stat by trying file names in order and
 * returning the first that loads; a null image means that none did. Files are read through
 * ImageCache, while two process-wide maps here keep derived images: square portrait cuts by hero
 * id, and scaled copies by source image and size. Both grow until reset_for_tests clears them.
 */
#include "ui/kit/assets.h"

#include <map>
#include <unordered_map>

#include "core/dict.h"
#include "core/paths.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/image_resample.h"

namespace {

QString resource_path(const std::string& relative) {
    return QString::fromStdString(Paths::resource(relative).string());
}

std::unordered_map<std::string, QImage>& square_cache() {
    static std::unordered_map<std::string, QImage> map;
    return map;
}

std::map<std::pair<qint64, int>, QImage>& scaled_cache() {
    static std::map<std::pair<qint64, int>, QImage> map;
    return map;
}

bool starts_with(const std::string& s, std::string_view prefix) {
    return s.size() >= prefix.size() && std::string_view(s).substr(0, prefix.size()) == prefix;
}

// The ability id of the hero's passive or ultimate record, or "" when there is none.
std::string ability_id(const std::string& hero_id, const std::string& kind) {
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    // Each missing or mistyped level gives "", which safe_id refuses, so hero_icon then moves on
    // to the files named after the hero.
    if (!hero.is_object()) return {};
    const auto ability = hero.find(kind);
    if (ability == hero.end() || !ability->is_object()) return {};
    const auto id = ability->find("id");
    if (id == ability->end() || !id->is_string()) return {};
    return id->get<std::string>();
}

}  // namespace

// Allows only ASCII letters, digits and underscore. Without dots or slashes, an id placed in a
// path cannot leave its folder.
bool Assets::safe_id(std::string_view id) {
    if (id.empty()) return false;
    for (char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) return false;
    }
    return true;
}

QImage Assets::_icon(const std::string& relative) {
    if (relative.empty()) return {};
    return ImageCache::load(resource_path(std::string(ICON_ROOT) + relative));
}

std::string Assets::stat_file_name(const std::string& kind) {
    if (kind == "hp") return "health";
    if (kind == "dmg" || kind == "attack" || kind == "sword" || kind == "strike") return "damage";
    if (kind == "spd" || kind == "aspd" || kind == "speed") return "attack_speed";
    if (kind == "dodge") return "evasion";
    // Unknown kinds pass through unchanged, so a stat whose file has its own name needs no line
    // here; stat_icon checks the result before using it.
    return kind;
}

QImage Assets::stat_icon(const std::string& kind) {
    const std::string name = stat_file_name(kind);
    if (!safe_id(name)) return {};
    return _icon("stats/outline/" + name + ".svg");
}

QImage Assets::style_icon(const std::string& style_id, bool grey) {
    // Stays in place when no row matches, so an unknown or empty style shows the default icon.
    std::string asset(DEFAULT_STYLE_ASSET);
    for (const auto& visual : GameConfig::STYLE_VISUALS)
        if (visual.id == style_id) asset = std::string(visual.asset);
    return _icon("sects/" + asset + (grey ? "_grey_png.png" : "_png.png"));
}

QImage Assets::card_icon(const std::string& card_id, const std::string& style_id) {
    if (safe_id(card_id)) {
        QImage art = _icon("abilities/" + card_id + ".png");
        if (!art.isNull()) return art;
        for (const auto& [id, file] : CARD_ICONS)
            if (id == card_id) return _icon(std::string(file));  // a miss here gives none
    }
    // Reached by an id with unusual characters, or by one with neither its own file nor a table
    // row.
    return style_icon(style_id);
}

QImage Assets::hero_icon(const std::string& hero_id, const std::string& kind) {
    const bool ultimate = kind == "ultimate";
    // Any kind other than "ultimate" is looked up as the passive.
    const std::string ability = ability_id(hero_id, ultimate ? "ultimate" : "passive");
    if (safe_id(ability)) {
        QImage art = _icon("hero_abilities/" + ability + ".png");
        if (!art.isNull()) return art;
    }
    if (!safe_id(hero_id)) return {};
    QImage art = _icon("heroes/" + hero_id + (ultimate ? "_ultimate.png" : "_passive.png"));
    if (!art.isNull()) return art;
    // Heroes with this prefix can have one picture that serves for both kinds, tried after the
    // separate ones.
    if (starts_with(hero_id, "s11_")) return _icon("heroes/" + hero_id + ".png");
    return {};
}

QImage Assets::portrait(const std::string& hero_id) {
    if (!safe_id(hero_id)) return {};
    QImage art = _icon("portraits/" + hero_id + ".png");
    if (!art.isNull()) return art;
    for (const auto& [id, alias] : PORTRAIT_ALIAS) {
        if (id != hero_id) continue;
        art = _icon("portraits/" + std::string(alias) + ".png");
        if (!art.isNull()) return art;
    }
    // Drops the four characters of the prefix: "s11_axe" looks for "axe.png". The result is
    // returned even when null, so the second folder is not searched for these ids.
    if (starts_with(hero_id, "s11_")) return _icon("portraits/" + hero_id.substr(4) + ".png");
    // The second folder goes through the image cache like every other picture, so a ".png"
    // name shipped as ".svg" is found there too.
    for (const std::string& name : {hero_id + ".png", "npc_hero_" + hero_id + "_png.png"}) {
        art = ImageCache::load(resource_path(std::string(SECOND_PORTRAITS) + name));
        if (!art.isNull()) return art;
    }
    return {};
}

QImage Assets::ability_icon(const std::string& hero_id, const std::string& kind) {
    QImage art = hero_icon(hero_id, kind);
    if (!art.isNull()) return art;
    // The hero record names the style whose icon stands for each ability; a hero the
    // catalogue lacks shows the default style's icon.
    const Dict& hero = GladiatorDB::get_gladiator(hero_id);
    std::string style =
        dict::get_string(hero, kind == "ultimate" ? "ultimate_icon" : "passive_icon");
    // Without a named icon the first style of the hero is used; if that is missing too, style_icon
    // gets "" and falls back to its default.
    if (style.empty()) {
        const Dict& styles = dict::get_array(hero, "styles");
        if (!styles.empty() && styles[0].is_string()) style = styles[0].get<std::string>();
    }
    return style_icon(style);
}

QImage Assets::nameplate_icon(const std::string& hero_id) {
    // The plate's icon cell is square: the portrait's head-and-shoulders cut.
    QImage art = portrait_square(hero_id);
    if (art.isNull()) art = hero_icon(hero_id, "ultimate");
    if (art.isNull()) art = hero_icon(hero_id, "passive");
    return art;
}

QImage Assets::portrait_square(const std::string& hero_id) {
    const std::string key = "portrait_square/" + hero_id;
    auto& cache = square_cache();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const QImage full = portrait(hero_id);
    // A miss is not cached, so the whole portrait search runs again at the next call.
    if (full.isNull()) return {};
    const int side = std::min(full.width(), full.height());
    // Centred across, aligned to the top, so a tall portrait keeps the head.
    const QImage cut = image_resample::crop(full, QRect((full.width() - side) / 2, 0, side, side));
    if (cut.isNull()) return {};
    cache.emplace(key, cut);
    return cut;
}

QImage Assets::combat_icon(const std::string& name) {
    return name.empty() ? QImage() : _icon("combat/" + name + ".png");
}

QImage Assets::ui(const std::string& name) { return name.empty() ? QImage() : _icon("ui/" + name + ".png"); }

QImage Assets::ui2(const std::string& name) {
    return name.empty() ? QImage() : _icon("ui2/" + name + ".png");
}

QImage Assets::scaled(const QImage& image, int size) {
    if (image.isNull()) return {};
    if (size <= 0) return image;
    auto& cache = scaled_cache();
    // cacheKey identifies the pixel data: copies of a QImage share it, and a modified image gets a
    // new one, so a changed source never finds an old scaled copy.
    const std::pair<qint64, int> key{image.cacheKey(), size};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    const QImage copy = image_resample::lanczos(image, QSize(size, size));
    // If resampling fails, the caller gets the source at its own size, so the result is not
    // certain to be size x size; the failure is not cached.
    if (copy.isNull()) return image;
    cache.emplace(key, copy);
    return copy;
}

void Assets::reset_for_tests() {
    square_cache().clear();
    scaled_cache().clear();
}
