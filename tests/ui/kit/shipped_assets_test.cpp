// Every picture, model and sound that the shipped content and the code can ask for resolves to
// a file of the repository. The content is walked through the catalogues and the resolvers the
// game itself uses (heroes, cards, styles, the store, the patch notes, the batch manifest); the
// paths the code names as constants are found by reading the sources for path literals. A miss
// is listed with what asked for it, so one failure names every missing file at once.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <fstream>
#include <set>
#include <sstream>

#include "app_core/game_settings.h"
#include "app_core/graphics_quality.h"
#include "core/dict.h"
#include "core/paths.h"
#include "data/card_db.h"
#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "data/s11_batch_assets.h"
#include "support/temp_dir.h"
#include "ui/draft/draft_button.h"
#include "ui/kit/assets.h"
#include "ui/kit/image_cache.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/menu_skin.h"
#include "world/hero_model.h"

namespace {

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// Pictures a Part lets go without a file, each with the reason; a path listed here may miss.
const std::map<std::string, std::string> OPTIONAL_IMAGES{
    {"assets/reference/ranks/bronze.png",
     "the rank emblem is drawn in code when its picture is missing"},
    {"assets/reference/ranks/silver.png",
     "the rank emblem is drawn in code when its picture is missing"},
    {"assets/reference/ranks/gold.png",
     "the rank emblem is drawn in code when its picture is missing"},
    {"assets/reference/ranks/platinum.png",
     "the rank emblem is drawn in code when its picture is missing"},
    {"assets/reference/ranks/default.png",
     "the rank emblem is drawn in code when its picture is missing"},
};

// The five statistic pictures the arena HUD's image lookup takes from the stat icon set, so
// no file of that name is ever opened.
const std::set<std::string> HUD_STAT_NAMES{"ui/stat_sword_png.png", "ui/stat_strike_png.png",
                                           "ui/stat_speed_png.png", "ui/stat_crit_png.png",
                                           "ui/stat_dodge_png.png"};

class ShippedAssets : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        Paths::set_user_dir_for_tests(user_.path());
        ImageCache::reset_for_tests();
        Assets::reset_for_tests();
    }
    void TearDown() override {
        GameSettings::graphics_quality = "auto";
        GameSettings::graphics_advanced = false;
        GameSettings::graphics_model_quality = "medium";
        UserDirTest::TearDown();
    }

    // Every hero of the shipped content: the built-in ones, the batch heroes and the roster.
    static std::vector<std::string> heroes() {
        std::set<std::string> seen;
        std::vector<std::string> out;
        for (const auto& list : {HeroDB::all_ids(), GladiatorDB::all_ids()})
            for (const std::string& id : list)
                if (seen.insert(id).second) out.push_back(id);
        return out;
    }

    static bool file_resolves(const std::string& relative) {
        return !ImageCache::load(qs(Paths::resource(relative).string())).isNull();
    }
    static bool menu_resolves(const std::string& path) {
        return !MenuSkin::texture(qs(path)).isNull();
    }
    static bool hud_resolves(const std::string& relative) {
        return file_resolves(std::string(VhMatchHud::HUD_ROOT) + relative);
    }
    static bool exists(const std::string& relative) {
        return std::filesystem::is_regular_file(Paths::resource(relative));
    }

    void need_image(bool found, const std::string& what) {
        if (!found) misses_.push_back(what);
    }
    std::string report() const {
        std::ostringstream out;
        for (const std::string& m : misses_) out << "\n  " << m;
        return out.str();
    }

    // The string literals of the sources that end in one of the extensions: a path the code
    // names, or a piece of one (".png", "_fast.wav") that the caller skips.
    static std::set<std::string> source_literals(const QString& extensions) {
        std::set<std::string> out;
        const QRegularExpression literal("\"([A-Za-z0-9_./+-]+\\.(?:" + extensions + "))\"");
        QDirIterator it(QString(VARNHOLT_SOURCE_ROOT "/src"), {"*.cpp", "*.h"}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly)) continue;
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = literal.globalMatch(text); m.hasNext();)
                out.insert(m.next().captured(1).toStdString());
        }
        return out;
    }
    static bool is_fragment(const std::string& literal) {
        return literal.front() == '.' || literal.front() == '_';
    }

    std::vector<std::string> misses_;
};

TEST_F(ShippedAssets, EveryHeroHasItsPortraitAndAbilityArt) {
    const auto ids = heroes();
    ASSERT_GE(ids.size(), 32u);
    for (const std::string& id : ids) {
        need_image(!Assets::portrait(id).isNull(), "portrait of hero " + id);
        need_image(!Assets::portrait_square(id).isNull(), "square portrait of hero " + id);
        for (const char* kind : {"passive", "ultimate"})
            need_image(!Assets::hero_icon(id, kind).isNull(),
                       std::string(kind) + " art of hero " + id);
        need_image(!Assets::nameplate_icon(id).isNull(), "nameplate picture of hero " + id);
    }
    // The arena HUD's own tables of related faces and fallback ability art.
    for (const auto& [hero, slug] : VhMatchHud::HERO_FACE)
        need_image(hud_resolves("portraits/npc_hero_" + std::string(slug) + "_png.png"),
                   "HUD face " + std::string(slug) + " of " + std::string(hero));
    for (const auto& row : VhMatchHud::HERO_ABILITY_ART)
        for (const std::string_view name : {row.passive, row.ultimate})
            need_image(hud_resolves("abilities/" + std::string(name) + ".png"),
                       "HUD ability art " + std::string(name) + " of " + std::string(row.hero));
    EXPECT_TRUE(misses_.empty()) << report();
}

TEST_F(ShippedAssets, EveryStyleAndCardHasItsPictures) {
    for (const auto& visual : GameConfig::STYLE_VISUALS) {
        const std::string id(visual.id);
        need_image(!Assets::style_icon(id).isNull(), "style icon of " + id);
        need_image(!Assets::style_icon(id, true).isNull(), "grey style icon of " + id);
        need_image(hud_resolves("skills/skill_" + VhMatchHud::skill_asset(id) + ".png"),
                   "HUD skill image of " + id);
        need_image(menu_resolves("assets/reference/styles/" + id + ".png"),
                   "menu style emblem of " + id);
    }
    for (const auto& [card, file] : Assets::CARD_ICONS)
        need_image(!Assets::card_icon(std::string(card), "sect_attack").isNull(),
                   "table art of card " + std::string(card));
    const auto cards = CardDB::all_ids();
    ASSERT_FALSE(cards.empty());
    for (const std::string& id : cards) {
        // A card's own art, not the style icon it would fall back to: its abilities picture or
        // its entry of the card-icon table.
        bool own = file_resolves(std::string(Assets::ICON_ROOT) + "abilities/" + id + ".png");
        for (const auto& [card, file] : Assets::CARD_ICONS)
            own = own ||
                  (card == id && file_resolves(std::string(Assets::ICON_ROOT) + std::string(file)));
        need_image(own, "art of card " + id);
        need_image(!Assets::card_icon(id, dict::get_string(CardDB::get_card(id), "sect")).isNull(),
                   "icon of card " + id);
    }
    EXPECT_TRUE(misses_.empty()) << report();
}

TEST_F(ShippedAssets, EveryPictureOfTheStoreAndThePatchNotesResolves) {
    const auto read = [](const char* relative) {
        std::ifstream in(Paths::resource(relative));
        std::stringstream text;
        text << in.rdbuf();
        return dict::parse(text.str());
    };
    const Dict store = read("assets/menu/data/store.json");
    ASSERT_TRUE(store.is_object());
    for (const Dict& product : dict::get_array(store, "products")) {
        const std::string image = dict::get_string(product, "image");
        need_image(!image.empty() && menu_resolves(image), "store picture " + image);
    }
    const Dict notes = read("assets/menu/data/updates.json");
    ASSERT_TRUE(notes.is_array());
    std::set<std::string> asked;
    for (const Dict& entry : notes) {
        for (const Dict& path : dict::get_array(entry, "decorations"))
            if (path.is_string()) asked.insert(path.get<std::string>());
        for (const Dict& section : dict::get_array(entry, "sections")) {
            const std::string type = dict::get_string(section, "type");
            if (type == "changes")
                for (const Dict& group : dict::get_array(section, "groups"))
                    asked.insert("assets/reference/styles/" + dict::get_string(group, "style") +
                                 ".png");
            if (type == "cards") {
                // Any card of a named style may be listed, so each needs its picture.
                std::set<std::string> styles;
                for (const Dict& s : dict::get_array(section, "styles"))
                    if (s.is_string()) styles.insert(s.get<std::string>());
                for (const std::string& id : CardDB::all_ids()) {
                    const Dict& card = CardDB::get_card(id);
                    bool listed = styles.count(dict::get_string(card, "sect")) > 0;
                    for (const Dict& s : dict::get_array(card, "secondarySects"))
                        listed = listed || (s.is_string() && styles.count(s.get<std::string>()));
                    if (listed) asked.insert("assets/reference/cards/" + id + ".png");
                }
            }
            if (type == "abilities")
                for (const char* kind : {"passive", "ultimate"})
                    asked.insert("assets/reference/abilities/" +
                                 dict::get_string(section, "hero", "crystal_maiden") + "_" + kind +
                                 ".png");
            if (type == "heroes")
                for (const Dict& id : dict::get_array(section, "heroes"))
                    if (id.is_string())
                        asked.insert("assets/reference/heroes/" + id.get<std::string>() + ".png");
            if (type == "ranks")
                for (const auto& tier : MenuSkin::rank_tiers())
                    asked.insert(MenuSkin::rank_path(QString::fromUtf8(tier.name)).toStdString());
        }
    }
    for (const std::string& path : asked)
        if (!OPTIONAL_IMAGES.count(path))
            need_image(menu_resolves(path), "patch notes picture " + path);
    EXPECT_TRUE(misses_.empty()) << report();
}

TEST_F(ShippedAssets, EveryImageTheCodeNamesResolves) {
    // Named in code by kind rather than by a whole path.
    for (const char* kind : {"refresh", "exit", "shuffle"})
        need_image(!DraftButton::line_icon(kind).isNull(), std::string("draft line icon ") + kind);
    for (const char* kind : {"inventory", "settings", "pause", "stats", "pass", "sword"})
        need_image(exists("assets/icons/hud/" + std::string(kind) + ".svg"),
                   std::string("HUD control icon ") + kind);
    for (const char* kind : {"primary", "secondary"})
        for (const char* state : {"normal", "hover", "pressed", "disabled"})
            need_image(
                file_resolves(std::string("assets/skin/button_") + kind + "_" + state + ".png"),
                std::string("button skin ") + kind + " " + state);

    const auto literals = source_literals("png|svg|jpg|jpeg|webp");
    ASSERT_GT(literals.size(), 40u);
    for (const std::string& path : literals) {
        if (is_fragment(path) || HUD_STAT_NAMES.count(path) || OPTIONAL_IMAGES.count(path))
            continue;
        if (path == "x.png" || path == "x.svg") continue;  // the image cache's comment
        bool found = false;
        if (path.rfind("assets/", 0) == 0) {
            // A resource path, or a menu skin path (assets/... read below assets/menu/).
            found = file_resolves(path) || menu_resolves(path);
        } else if (path.find('/') == std::string::npos) {
            // A bare file name of the earlier HUD's catalogue, under its portraits or abilities.
            found = hud_resolves("portraits/" + path) || hud_resolves("abilities/" + path);
        } else if (path.rfind("cards/", 0) == 0) {
            found = file_resolves(std::string(Assets::ICON_ROOT) + path);
        } else {
            found = hud_resolves(path);
        }
        need_image(found, "image named in the sources: " + path);
    }
    EXPECT_TRUE(misses_.empty()) << report();
}

TEST_F(ShippedAssets, EverySoundTheCodeAndTheManifestNameExists) {
    const auto literals = source_literals("wav|mp3");
    ASSERT_GT(literals.size(), 20u);
    for (const std::string& path : literals) {
        if (is_fragment(path)) continue;
        const std::string relative = path.rfind("assets/", 0) == 0 ? path : "assets/audio/" + path;
        need_image(exists(relative), "sound named in the sources: " + relative);
    }
    for (const std::string& id : S11BatchAssets::ids())
        for (const auto& [role, list] :
             dict::get_object(S11BatchAssets::package(id), "audio").items())
            for (const std::string& path : S11BatchAssets::audio(id, role))
                need_image(exists(path), "sound " + role + " of batch hero " + id + ": " + path);
    EXPECT_TRUE(misses_.empty()) << report();
}

TEST_F(ShippedAssets, EveryModelTheContentAndTheCodeNameExists) {
    std::set<std::string> paths;
    // The scenes the code names; hero files come from the heroes themselves below, since the
    // hero store also names the earlier files its migration rewrites, which are never opened.
    for (const std::string& path : source_literals("glb|gltf"))
        if (path.rfind("assets/", 0) == 0 && path.rfind("assets/heroes/", 0) != 0)
            paths.insert(path);
    std::vector<std::string> ids = heroes();
    ids.push_back("creep");
    // Each tier as a preset and as the advanced settings' model quality.
    for (const bool advanced : {false, true}) {
        GameSettings::graphics_advanced = advanced;
        for (const char* tier : {"low", "medium", "high"}) {
            GameSettings::graphics_quality = tier;
            GameSettings::graphics_model_quality = tier;
            for (const std::string& id : ids) {
                const std::string master = HeroModel::master_mesh_path(id);
                if (!master.empty()) paths.insert(GraphicsQuality::hero_path(id, master));
            }
        }
    }
    for (const std::string& id : S11BatchAssets::ids())
        for (const auto& [tier, path] :
             dict::get_object(S11BatchAssets::package(id), "models").items())
            if (path.is_string()) paths.insert(path.get<std::string>());
    ASSERT_GT(paths.size(), 40u);

    for (const std::string& path : paths)
        if (!exists(path)) misses_.push_back("model " + path);
    EXPECT_TRUE(misses_.empty()) << report();
}

}  // namespace
