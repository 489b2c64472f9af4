#include "ui/kit/assets.h"

#include <gtest/gtest.h>

#include "core/paths.h"
#include "data/gladiator_db.h"
#include "support/temp_dir.h"
#include "ui/kit/image_cache.h"
#include "ui/ui_test_images.h"

namespace {

// A resource root of its own with flat-coloured files; a file's colour tells which one a
// resolver picked.
class AssetsTest : public UserDirTest {
protected:
    void SetUp() override {
        UserDirTest::SetUp();
        Paths::set_resource_root_for_tests(root.path());
        ImageCache::reset_for_tests();
        Assets::reset_for_tests();
        probe.install();
    }
    void TearDown() override {
        ui_test::CountingProbe::uninstall();
        ImageCache::reset_for_tests();
        Assets::reset_for_tests();
        Paths::reset_for_tests();
        UserDirTest::TearDown();
    }
    // A file under the icon root, or anywhere under the root when the name starts "/".
    void put(const std::string& relative, QColor color, int w = 8, int h = 8) {
        const auto file = relative.front() == '/' ? root.file(relative.substr(1))
                                                  : root.file("assets/icons/" + relative);
        if (relative.ends_with(".svg"))
            ui_test::write_svg(file, w, h, color.name().toStdString());
        else
            ui_test::write_png(file, w, h, color);
    }
    static QColor colour_of(const QImage& image) {
        return image.isNull() ? QColor() : QColor(image.pixel(image.width() / 2, image.height() / 2));
    }
    TempDir root;
    ui_test::CountingProbe probe;
};

const QColor A(200, 10, 10), B(10, 200, 10), C(10, 10, 200), D(200, 200, 10);

TEST_F(AssetsTest, StatIconsFollowTheirAliases) {
    put("stats/outline/health.svg", A);
    put("stats/outline/damage.svg", B);
    put("stats/outline/attack_speed.svg", C);
    put("stats/outline/evasion.svg", D);
    EXPECT_EQ(Assets::stat_icon("hp").cacheKey(), Assets::stat_icon("health").cacheKey());
    for (const char* kind : {"dmg", "attack", "sword", "strike"}) EXPECT_EQ(colour_of(Assets::stat_icon(kind)), B) << kind;
    for (const char* kind : {"spd", "aspd", "speed"}) EXPECT_EQ(colour_of(Assets::stat_icon(kind)), C) << kind;
    EXPECT_EQ(colour_of(Assets::stat_icon("dodge")), D);
    EXPECT_TRUE(Assets::stat_icon("mana").isNull());
    EXPECT_EQ(probe.count_containing("stats/outline/mana.svg"), 1);
}

TEST_F(AssetsTest, StyleIconsUseTheStyleAssetOrTheWarriorDefault) {
    put("sects/skill_ice_png.png", A);
    put("sects/skill_warrior_png.png", B);
    put("sects/skill_warrior_grey_png.png", C);
    EXPECT_EQ(colour_of(Assets::style_icon("sect_ice")), A);
    EXPECT_EQ(colour_of(Assets::style_icon("sect_unknown")), B);
    EXPECT_EQ(colour_of(Assets::style_icon("sect_unknown", true)), C);
    EXPECT_TRUE(Assets::style_icon("sect_ice", true).isNull());
}

TEST_F(AssetsTest, CardIconOrder) {
    put("sects/skill_ice_png.png", A);
    put("abilities/arcane_blade.png", B);
    put("cards/arcane_blade.webp.svg", D);  // not the table's file name: ignored
    put("cards/frost_strike.svg", C);       // the table's .webp shipped as its .svg twin
    EXPECT_EQ(colour_of(Assets::card_icon("arcane_blade", "sect_ice")), B);
    EXPECT_EQ(colour_of(Assets::card_icon("frost_strike", "sect_ice")), C);
    // A table card whose file is missing gets none, not the style icon.
    EXPECT_TRUE(Assets::card_icon("venom_strike", "sect_ice").isNull());
    EXPECT_EQ(colour_of(Assets::card_icon("c_custom", "sect_ice")), A);
}

TEST_F(AssetsTest, PortraitOrderAliasesAndTheSecondFolder) {
    put("portraits/bristleback.png", A);
    put("portraits/s11_bolt.png", B);
    put("portraits/storm.png", C);
    put("/assets/hud/portraits/s11_storm.png", D);
    // The second folder follows the image cache's rule: a ".png" name may ship as ".svg".
    put("/assets/hud/portraits/npc_hero_guest_png.svg", D);
    put("/assets/hud/portraits/host.png", C);
    EXPECT_EQ(colour_of(Assets::portrait("spinyback")), A);
    EXPECT_EQ(colour_of(Assets::portrait("s11_bolt")), B);
    EXPECT_EQ(colour_of(Assets::portrait("s11_storm")), C);  // portraits/storm.png
    EXPECT_TRUE(Assets::portrait("s11_none").isNull());       // never the second folder
    EXPECT_EQ(probe.count_containing("hud/portraits/s11_"), 0);
    EXPECT_EQ(colour_of(Assets::portrait("guest")), D);
    EXPECT_EQ(colour_of(Assets::portrait("host")), C);
}

// An ability without art of its own shows the icon of the style its hero record names for it;
// the nameplate takes the square portrait, else the ability art.
TEST_F(AssetsTest, AbilityIconFallsBackToTheNamedStyleAndThePlateToAbilityArt) {
    const Dict& viper = GladiatorDB::get_gladiator("viper");
    const std::string passive_style = viper["passive_icon"].get<std::string>();
    ASSERT_EQ(passive_style, "sect_poison");
    put("sects/skill_poisoner_png.png", A);
    put("sects/skill_warrior_png.png", B);
    EXPECT_TRUE(Assets::hero_icon("viper", "passive").isNull());
    EXPECT_EQ(colour_of(Assets::ability_icon("viper", "passive")), A);
    EXPECT_EQ(colour_of(Assets::ability_icon("nobody", "ultimate")), B);  // the default style

    EXPECT_TRUE(Assets::nameplate_icon("viper").isNull());
    put("heroes/viper_passive.png", C);
    ImageCache::reset_for_tests();
    EXPECT_EQ(colour_of(Assets::nameplate_icon("viper")), C);
    put("portraits/viper.png", D, 10, 20);
    ImageCache::reset_for_tests();
    EXPECT_EQ(Assets::nameplate_icon("viper").size(), QSize(10, 10));
}

TEST_F(AssetsTest, HeroIconOrder) {
    const Dict& viper = GladiatorDB::get_gladiator("viper");
    ASSERT_TRUE(viper.contains("ultimate"));
    const std::string ult = viper["ultimate"]["id"].get<std::string>();
    put("heroes/viper_ultimate.png", A);
    put("heroes/viper_passive.png", B);
    EXPECT_EQ(colour_of(Assets::hero_icon("viper", "ultimate")), A);
    EXPECT_EQ(colour_of(Assets::hero_icon("viper", "anything")), B);
    ImageCache::reset_for_tests();
    put("hero_abilities/" + ult + ".png", C);
    EXPECT_EQ(colour_of(Assets::hero_icon("viper", "ultimate")), C);

    put("heroes/s11_bolt.png", D);
    EXPECT_EQ(colour_of(Assets::hero_icon("s11_bolt", "ultimate")), D);
    EXPECT_TRUE(Assets::hero_icon("nobody", "passive").isNull());
}

TEST_F(AssetsTest, EachIconPathIsProbedOncePerProcess) {
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Assets::portrait("ghost").isNull());
        EXPECT_TRUE(Assets::combat_icon("stun").isNull());
        EXPECT_TRUE(Assets::ui2("frame").isNull());
    }
    EXPECT_EQ(probe.count_containing("icons/portraits/ghost"), 2);  // .png and its .svg twin
    EXPECT_EQ(probe.count_containing("combat/stun"), 2);
    EXPECT_EQ(probe.count_containing("ui2/frame"), 2);
    // The second portrait folder too: two names and their .svg twins, once.
    EXPECT_EQ(probe.count_containing("hud/portraits/"), 4);
    // A remembered miss stays a miss for the process.
    put("/assets/hud/portraits/ghost.png", B);
    EXPECT_TRUE(Assets::portrait("ghost").isNull());
}

// Ids arrive from the host: an id that is not plain ASCII letters, digits and "_" must never
// reach the file system, and the resolver goes on with what remains.
TEST_F(AssetsTest, UnsafeIdsBuildNoPath) {
    put("sects/skill_ice_png.png", A);
    put("portraits/x.png", B);
    const std::string unsafe[] = {"../../secret", "a/b", "s11_../x", "ид", "", "a b", "x.png",
                                  "..\\x", std::string("a\0b", 3)};
    for (const std::string& id : unsafe) {
        probe.asked.clear();
        EXPECT_EQ(colour_of(Assets::card_icon(id, "sect_ice")), A) << id;
        EXPECT_TRUE(Assets::portrait(id).isNull()) << id;
        EXPECT_TRUE(Assets::portrait_square(id).isNull()) << id;
        EXPECT_TRUE(Assets::hero_icon(id, "ultimate").isNull()) << id;
        // Only the style icon was looked up.
        for (const QString& p : probe.asked) EXPECT_TRUE(p.contains("/sects/")) << p.toStdString();
    }
    EXPECT_FALSE(ImageCache::known(QString::fromStdString(root.file("assets/icons/abilities/../../secret.png").string())));
    EXPECT_TRUE(Assets::safe_id("s11_Bolt_2"));
}

TEST_F(AssetsTest, PortraitSquareCuts) {
    // Tall: the top square, so the head stays. Rows below 300 are marked.
    QImage tall(300, 400, QImage::Format_ARGB32);
    tall.fill(A);
    for (int y = 300; y < 400; ++y)
        for (int x = 0; x < 300; ++x) tall.setPixel(x, y, B.rgb());
    std::filesystem::create_directories(root.file("assets/icons/portraits"));
    tall.save(QString::fromStdString(root.file("assets/icons/portraits/tall.png").string()));
    // Wide: the middle square from x = 50; the outer columns are marked.
    QImage wide(400, 300, QImage::Format_ARGB32);
    wide.fill(A);
    for (int y = 0; y < 300; ++y)
        for (int x : {0, 49, 350, 399}) wide.setPixel(x, y, B.rgb());
    wide.save(QString::fromStdString(root.file("assets/icons/portraits/wide.png").string()));

    const QImage t = Assets::portrait_square("tall");
    ASSERT_EQ(t.size(), QSize(300, 300));
    EXPECT_EQ(QColor(t.pixel(150, 299)), A);
    const QImage w = Assets::portrait_square("wide");
    ASSERT_EQ(w.size(), QSize(300, 300));
    for (int x : {0, 299}) EXPECT_EQ(QColor(w.pixel(x, 150)), A) << x;
    EXPECT_EQ(Assets::portrait_square("wide").cacheKey(), w.cacheKey());

    // A miss remembers no cut: once the portrait resolves, its cut is made.
    EXPECT_TRUE(Assets::portrait_square("later").isNull());
    put("/assets/hud/portraits/later.png", C, 10, 20);
    ImageCache::reset_for_tests();
    EXPECT_EQ(Assets::portrait_square("later").size(), QSize(10, 10));
}

TEST_F(AssetsTest, ScaledCopiesAreMadeOncePerImageAndSize) {
    QImage image(64, 32, QImage::Format_ARGB32);
    image.fill(A);
    const QImage s16 = Assets::scaled(image, 16);
    EXPECT_EQ(s16.size(), QSize(16, 16));
    EXPECT_EQ(Assets::scaled(image, 16).cacheKey(), s16.cacheKey());
    EXPECT_NE(Assets::scaled(image, 8).cacheKey(), s16.cacheKey());
    EXPECT_EQ(QColor(s16.pixel(8, 8)), A);
    EXPECT_TRUE(Assets::scaled(QImage(), 16).isNull());
}

}  // namespace
