#pragma once
// Assets: turns content ids into images: stat icons, style icons, card art, hero ability art,
// hero portraits and their square cuts, combat and interface icons, and square resized copies
// of any image. Every resolver tries a fixed list of files under the icon root in order and
// gives the first image found, or a null image. Lookups go through ImageCache, so each path
// is probed once per process and misses are remembered too, and a ".png" name may ship as
// ".svg".
//
// Ids come from the host's payloads, so an id is turned into a file name only when it is
// made of ASCII letters, digits and "_"; any other id makes that try a miss at once (no probe,
// nothing remembered) and the resolver goes on to its next try.
// Static functions with process-wide caches that are never emptied.

#include <QImage>
#include <QString>
#include <array>
#include <string>
#include <string_view>
#include <utility>

class Assets {
public:
    // Relative to the resource root.
    static constexpr std::string_view ICON_ROOT = "assets/icons/";
    static constexpr std::string_view SECOND_PORTRAITS = "assets/hud/portraits/";

    // Card id -> its art under the icon root, for the cards without abilities/<id>.png.
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> CARD_ICONS{{
        {"arcane_blade", "cards/arcane_blade.webp"},
        {"arcane_toxin", "cards/arcane_toxin.webp"},
        {"burst_toxin", "cards/burst_toxin.webp"},
        {"frost_strike", "cards/frost_strike.webp"},
        {"lasting_toxin", "cards/lasting_toxin.webp"},
        {"poison_medicine", "cards/poison_medicine.webp"},
        {"toxic_frost", "cards/toxic_frost.webp"},
        {"toxin_immunity", "cards/toxin_immunity.webp"},
        {"venom_strike", "cards/venom_strike.webp"},
    }};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 1> PORTRAIT_ALIAS{
        {{"spinyback", "bristleback"}}};
    // The style icon of a style id without an entry in the style visuals.
    static constexpr std::string_view DEFAULT_STYLE_ASSET = "skill_warrior";

    static QImage stat_icon(const std::string& kind);
    static QImage style_icon(const std::string& style_id, bool grey = false);
    static QImage card_icon(const std::string& card_id, const std::string& style_id);
    // kind "ultimate" or "passive" (any other kind reads as passive).
    static QImage hero_icon(const std::string& hero_id, const std::string& kind);
    // hero_icon, else the icon of the style the hero record names for that ability
    // (passive_icon / ultimate_icon, else its first style): a slot never stays empty.
    static QImage ability_icon(const std::string& hero_id, const std::string& kind);
    static QImage portrait(const std::string& hero_id);
    // The picture of the hero's nameplate over the world: the square portrait, else the
    // ultimate's art, else the passive's; none when the hero has neither.
    static QImage nameplate_icon(const std::string& hero_id);
    // The portrait's top-aligned, horizontally centred square.
    static QImage portrait_square(const std::string& hero_id);
    static QImage combat_icon(const std::string& name);
    static QImage ui(const std::string& name);
    static QImage ui2(const std::string& name);
    // A size x size Lanczos copy (a non-square image is stretched), made once per source
    // image and size; asking again returns the same copy.
    static QImage scaled(const QImage& image, int size);

    // The stat file name for an asked kind ("hp" -> "health", ...).
    static std::string stat_file_name(const std::string& kind);
    // Whether an id may become part of a file name: non-empty ASCII letters, digits and "_".
    static bool safe_id(std::string_view id);

    // Forgets the square cuts and resized copies (tests only).
    static void reset_for_tests();

private:
    // The image at ICON_ROOT + relative, through the process-wide cache.
    static QImage _icon(const std::string& relative);
};
