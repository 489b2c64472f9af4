// The pictures tools/hero_art writes: the committed files under assets/ are exactly what it
// writes today, and a sheet of them is saved under build/screenshots/hero_art.png to look at.
#include "hero_art.h"
#include "hero_art_parts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QPainter>
#include <fstream>
#include <sstream>

#include "core/paths.h"
#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "support/temp_dir.h"
#include "ui/kit/assets.h"
#include "ui/kit/image_cache.h"

namespace {

// Reads in binary so line endings compare byte for byte. A file that can't be opened gives an
// empty string, not an error.
std::string committed(const std::string& relative) {
    std::ifstream in(Paths::resource(relative), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Drops the remembered images and lookups before each test, since both caches outlive a single
// test. The resource root is not replaced here, so the tests read the real assets.
class HeroArt : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        Paths::set_user_dir_for_tests(user_.path());
        ImageCache::reset_for_tests();
        Assets::reset_for_tests();
    }
};

TEST_F(HeroArt, CommittedFilesAreWhatTheToolWrites) {
    const auto files = hero_art::files();
    ASSERT_FALSE(files.empty());
    for (const hero_art::ArtFile& file : files) {
        // Must come before the comparison: an empty text would equal the empty string read for an
        // absent file, and the pair would pass.
        ASSERT_FALSE(file.text.empty()) << file.path << ": a source picture of the tool is missing";
        EXPECT_EQ(committed(file.path), file.text)
            << file.path
            << " differs from what varnholt-hero-art writes; run it with the repository root";
    }
}

TEST_F(HeroArt, EveryFaceIsDrawnFromKnownParts) {
    for (const hero_art::Face& face : hero_art::faces()) {
        // The parts of a face are one string of names separated by whitespace; each name has to
        // resolve to a drawing.
        std::istringstream parts(face.parts);
        for (std::string name; parts >> name;)
            EXPECT_FALSE(hero_art::face_part(name).empty()) << face.id << ": no part " << name;
    }
}

TEST_F(HeroArt, SheetOfEveryHeroItsAbilitiesAndTheCitadel) {
    QImage sheet(1600, 1000, QImage::Format_ARGB32_Premultiplied);
    sheet.fill(QColor("#15191c"));
    QPainter p(&sheet);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int i = 0;
    // Heroes fill a grid of 16 columns, 99 px apart, and rows 200 px apart: hero 17 lands at x =
    // 109, y = 210. Two rows end at y = 392, above the ability pictures that start at 420, so the
    // layout has room for 32 heroes.
    for (const std::string& hero : HeroDB::all_ids()) {
        const QImage face = Assets::portrait(hero);
        const QImage passive = Assets::ability_icon(hero, "passive");
        const QImage ultimate = Assets::ability_icon(hero, "ultimate");
        EXPECT_FALSE(face.isNull()) << hero;
        // The hero's own art is asked for separately because ability_icon falls back to a style
        // icon, which would hide a missing picture.
        EXPECT_FALSE(Assets::hero_icon(hero, "passive").isNull()) << hero;
        EXPECT_FALSE(Assets::hero_icon(hero, "ultimate").isNull()) << hero;
        const double x = 10 + (i % 16) * 99;
        const double y = 10 + (i / 16) * 200;
        p.drawImage(QRectF(x, y, 92, 115), face);
        p.drawImage(QRectF(x, y + 120, 44, 44), passive);
        p.drawImage(QRectF(x + 48, y + 120, 44, 44), ultimate);
        p.setPen(QColor("#aab0b6"));
        p.drawText(QRectF(x, y + 166, 92, 16), Qt::AlignHCenter, QString::fromStdString(hero));
        ++i;
    }
    int c = 0;
    for (const hero_art::ArtFile& file : hero_art::files()) {
        // rfind with position 0 matches only at the start, so this keeps the files whose path
        // begins with one of the two ability folders.
        if (file.path.rfind("assets/icons/abilities/", 0) != 0 &&
            file.path.rfind("assets/hud/abilities/", 0) != 0)
            continue;
        const QImage art = ImageCache::load(
            QString::fromStdString(Paths::resource(file.path).string()), QSize(64, 64));
        EXPECT_FALSE(art.isNull()) << file.path;
        // Thirty pictures to a row, 52 px apart. Five rows end at y = 676, so up to 150 pictures
        // stay clear of the citadel drawn at 700.
        p.drawImage(QRectF(10 + (c % 30) * 52, 420 + (c / 30) * 52, 48, 48), art);
        ++c;
    }
    const QImage citadel = ImageCache::load(
        QString::fromStdString(Paths::resource("assets/menu/ui/menu-citadel.svg").string()),
        QSize(600, 280));
    ASSERT_FALSE(citadel.isNull());
    p.drawImage(QPointF(10, 700), citadel);
    p.end();
    QDir().mkpath(QStringLiteral(VARNHOLT_BINARY_DIR "/screenshots"));
    ASSERT_TRUE(sheet.save(QStringLiteral(VARNHOLT_BINARY_DIR "/screenshots/hero_art.png")));
}

}  // namespace
