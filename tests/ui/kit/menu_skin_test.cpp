/*
 * Checks what MenuSkin computes and draws: the rank ladder, mode names and medal paths, emblems,
 * gradient and glow textures, raised panels, glyphs and fonts. Drawings are judged by sampling
 * single pixels at positions worked out from the expected geometry, with small tolerances for
 * smoothing. Reuse is judged by QImage::cacheKey, which is equal only when two images share the
 * same data, and for fonts by comparing addresses. The rank step reads the player's rating from
 * ProfileStore, which is shared state, so the tests that write it restore it afterwards.
 */
#include "ui/kit/menu_skin.h"

#include <gtest/gtest.h>

#include <QSet>

#include "app_core/profile_store.h"

namespace {

// One case: the local rating to store, the ladder step it must select, and the fraction of that
// step already covered.
struct StepRow {
    int rating;
    MenuSkin::RankStep step;
    double ratio;
};

class RankStepTest : public ::testing::TestWithParam<StepRow> {
  protected:
    // The rating is static and would otherwise leak into whichever test runs next.
    void TearDown() override { ProfileStore::reset_for_tests(); }
};

TEST_P(RankStepTest, StepAndProgressFollowTheLocalRating) {
    const StepRow& row = GetParam();
    // rank_step takes no argument and reads this value, so it must be set before the call.
    ProfileStore::rating = row.rating;
    const MenuSkin::RankStep step = MenuSkin::rank_step();
    EXPECT_EQ(step, row.step);
    EXPECT_NEAR(MenuSkin::rank_ratio(row.rating, step), row.ratio, 1e-9);
}

// The ratio is (rating - from) / (to - from): 349 in the step 220 to 350 gives 129 / 130. A rating
// below zero counts as 0. On the top step both bounds are 350, so the division would have a zero
// divisor, and the expected ratio is a plain 1.
INSTANTIATE_TEST_SUITE_P(
    Ladder, RankStepTest,
    ::testing::Values(StepRow{-20, {0, 50, "Серебро"}, 0.0}, StepRow{49, {0, 50, "Серебро"}, 0.98},
                      StepRow{50, {50, 120, "Золото"}, 0.0},
                      StepRow{349, {220, 350, "Алмаз"}, 129.0 / 130.0},
                      StepRow{350, {350, 350, ""}, 1.0}, StepRow{500, {350, 350, ""}, 1.0}),
    [](const ::testing::TestParamInfo<StepRow>& info) {
        // GoogleTest accepts only letters, digits and underscores in a case name, so the sign is
        // spelled out: -20 becomes minus_20.
        const int r = info.param.rating;
        return (r < 0 ? "minus_" : "rating_") + std::to_string(std::abs(r));
    });

TEST(MenuSkinNames, ModeNamesAndMedalPaths) {
    const std::pair<QString, QString> modes[] = {
        {"ranked", "Рейтинговая"}, {"casual", "Обычная"},     {"normal", "Обычная"}, {"bots", "Против ботов"},
        {"training", "Тренировка"}, {"turbo", "Turbo"}, {"lobby", "lobby"}, {"", ""}};
    // A mode without a translation, here "lobby" or the empty string, comes back unchanged.
    for (const auto& [mode, name] : modes) EXPECT_EQ(MenuSkin::mode_name(mode), name) << mode.toStdString();

    EXPECT_EQ(MenuSkin::rank_path("Алмаз"), "assets/reference/ranks/default.png");
    EXPECT_EQ(MenuSkin::rank_path("Серебро"), "assets/reference/ranks/silver.png");
    EXPECT_EQ(MenuSkin::rank_path("Новичок"), "assets/reference/ranks/bronze.png");
}

TEST(MenuSkinNames, BronzeWhenRedExceedsOneAndAQuarterBlue) {
    EXPECT_TRUE(MenuSkin::is_bronze(QColor("#493b2d")));
    EXPECT_FALSE(MenuSkin::is_bronze(QColor("#1c252c")));
    EXPECT_FALSE(MenuSkin::is_bronze(QColor(50, 0, 40)));  // exactly 1.25
    // 51 / 40 is 1.275, the first whole red value above the limit for this blue.
    EXPECT_TRUE(MenuSkin::is_bronze(QColor(51, 0, 40)));
}

// The left edges (in emblem units) of the runs of the light colour along a row through the
// bars, inside the inner shield's outline.
QList<double> bar_lefts_in(const QImage& emblem, const QColor& light) {
    // An emblem is 100 units wide whatever its pixel size. At 256 pixels a unit is 2.56 pixels, so
    // the row scanned is 121.
    const double unit = emblem.width() / 100.0;
    const int y = static_cast<int>(47.5 * unit);
    QList<double> lefts;
    bool inside = false;
    for (int x = static_cast<int>(23 * unit); x < static_cast<int>(77 * unit); ++x) {
        const QColor c = emblem.pixelColor(x, y);
        // The wide tolerance admits smoothed or slightly shaded pixels of a bar. Green is left out
        // of the comparison.
        const bool lit = std::abs(c.red() - light.red()) < 40 && std::abs(c.blue() - light.blue()) < 40;
        // Only the step from unlit to lit is recorded, so each bar adds one entry however wide it
        // is.
        if (lit && !inside) lefts << x / unit;
        inside = lit;
    }
    return lefts;
}

TEST(MenuSkinEmblems, BarsSitWhereTheTierSaysAndUnknownTiersAreBronze) {
    // Bars stand 10 units apart and the group stays centred: with n bars the first left edge is 48
    // - 5 * (n - 1), which gives 28 for five.
    const std::pair<QString, QList<double>> rows[] = {
        {"Бронза", {48}}, {"Серебро", {43, 53}}, {"Золото", {38, 48, 58}},
        {"Платина", {33, 43, 53, 63}}, {"Алмаз", {28, 38, 48, 58, 68}}};
    for (const auto& [tier, lefts] : rows) {
        EXPECT_EQ(MenuSkin::rank_bar_lefts(MenuSkin::rank_tier(tier).bars), lefts);
        const QImage emblem = MenuSkin::rank_emblem(tier);
        ASSERT_EQ(emblem.size(), QSize(256, 256));
        const QList<double> seen = bar_lefts_in(emblem, MenuSkin::rank_tier(tier).light);
        // This has to stop the test on a mismatch, since the loop below indexes both lists by the
        // same position.
        ASSERT_EQ(seen.size(), lefts.size()) << tier.toStdString();
        for (int i = 0; i < lefts.size(); ++i) EXPECT_NEAR(seen[i], lefts[i], 0.5) << tier.toStdString();
        // Between two bars lies the inner shield's fill.
        const QColor gap = emblem.pixelColor(static_cast<int>((lefts[0] - 3) * 2.56), 121);
        EXPECT_EQ(gap, QColor(0x10, 0x1d, 0x24)) << tier.toStdString();
    }
    // Equal keys show that an unknown tier is served the very image made for bronze, not a second
    // identical drawing.
    EXPECT_EQ(MenuSkin::rank_emblem("Новичок").cacheKey(), MenuSkin::rank_emblem("Бронза").cacheKey());
    EXPECT_EQ(MenuSkin::rank_emblem("Серебро").cacheKey(), MenuSkin::rank_emblem("Серебро").cacheKey());
}

TEST(MenuSkinTextures, GradientsAreMadeOncePerArgumentSetWithEvenStops) {
    const QList<QColor> rgb{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    const QImage first = MenuSkin::gradient_texture(rgb);
    // The count is taken as a baseline because earlier calls may already have generated images;
    // only the growth from here on matters.
    const int made = MenuSkin::generated_count();
    EXPECT_EQ(MenuSkin::gradient_texture(rgb).cacheKey(), first.cacheKey());
    EXPECT_EQ(MenuSkin::generated_count(), made);
    EXPECT_NE(MenuSkin::gradient_texture(rgb, true).cacheKey(), first.cacheKey());
    EXPECT_NE(MenuSkin::gradient_texture(rgb, false, {0.0, 0.2, 1.0}).cacheKey(), first.cacheKey());
    // The direction and the stops are both part of the cache key, so the two new variants add
    // exactly two images, while the repeated call added none.
    EXPECT_EQ(MenuSkin::generated_count(), made + 2);

    ASSERT_EQ(first.size(), QSize(256, 128));
    EXPECT_GT(first.pixelColor(10, 0).red(), 250);
    EXPECT_GT(first.pixelColor(10, 64).green(), 245);  // the middle colour at 0.5
    EXPECT_GT(first.pixelColor(10, 127).blue(), 250);
    const QImage across = MenuSkin::gradient_texture(rgb, true);
    EXPECT_GT(across.pixelColor(128, 5).green(), 245);
    EXPECT_GT(across.pixelColor(255, 5).blue(), 250);

    // Given stops move the middle colour.
    const QImage early = MenuSkin::gradient_texture(rgb, false, {0.0, 0.2, 1.0});
    // Row 26 of 128 lies at about 0.2, where the given stop now puts green.
    EXPECT_GT(early.pixelColor(0, 26).green(), 245);

    // A single colour has nothing to blend with and fills the whole texture, corner to corner.
    const QImage single = MenuSkin::gradient_texture({QColor(10, 20, 30)});
    EXPECT_EQ(single.pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(single.pixelColor(255, 127), QColor(10, 20, 30));
}

TEST(MenuSkinTextures, RadialGlowFadesToTransparentAtItsRadius) {
    const QImage glow = MenuSkin::radial_texture(QColor(0x85, 0x60, 0x39, 0x66), {0.45, 0.75}, 0.72);
    EXPECT_EQ(glow.cacheKey(),
              MenuSkin::radial_texture(QColor(0x85, 0x60, 0x39, 0x66), {0.45, 0.75}, 0.72).cacheKey());
    // The centre is given as fractions of the image, so 0.45 and 0.75 of 256 land on pixel (115,
    // 192).
    const QColor centre = glow.pixelColor(static_cast<int>(0.45 * 256), static_cast<int>(0.75 * 256));
    EXPECT_NEAR(centre.alpha(), 0x66, 3);
    // This corner is about 0.93 away from the centre when measured in the same fractions.
    EXPECT_EQ(glow.pixelColor(255, 0).alpha(), 0);  // beyond 0.72 from the centre
}

TEST(MenuSkinTextures, RaisedImagesAreOpaqueWithTheirFrameAndLines) {
    // The fill is passed with alpha 0x5c, yet it must share its image with the opaque #35464f
    // below: the alpha is dropped before the cache is consulted.
    const QImage seen = MenuSkin::raised_image(QColor(0x35, 0x46, 0x4f, 0x5c), QColor("#1d282d"), QColor("#40545f"));
    EXPECT_EQ(seen.cacheKey(),
              MenuSkin::raised_image(QColor("#35464f"), QColor("#1d282d"), QColor("#40545f")).cacheKey());
    ASSERT_EQ(seen.size(), QSize(256, 64));
    // Steps of 7 and 15 end exactly on 63 and 255, so the grid includes all four edges.
    for (int y = 0; y < 64; y += 7)
        for (int x = 0; x < 256; x += 15) ASSERT_EQ(seen.pixelColor(x, y).alpha(), 255) << x << "," << y;
    EXPECT_EQ(seen.pixelColor(0, 30), QColor("#40545f"));
    EXPECT_EQ(seen.pixelColor(128, 0), QColor("#40545f"));
    EXPECT_EQ(seen.pixelColor(128, 63), QColor("#40545f"));
    // Just inside the top edge the fill is lightened, just inside the bottom one darkened.
    EXPECT_GT(seen.pixelColor(128, 1).red(), seen.pixelColor(128, 3).red());
    EXPECT_LT(seen.pixelColor(1, 1).red(), seen.pixelColor(2, 1).red());  // the line starts 2 in
    EXPECT_LT(seen.pixelColor(128, 62).red(), seen.pixelColor(128, 60).red());
    // Row 3 already shows the plain fill, which makes it the reference for the lighter row 1.
    EXPECT_NEAR(seen.pixelColor(128, 3).red(), 0x35, 2);
}

TEST(MenuSkinTextures, LightenMovesTowardWhiteAndDarkenScales) {
    const QColor c(100, 200, 0, 128);
    const QColor up = MenuSkin::lighten(c, 0.5);
    // Each channel covers the given share of its distance to 255: 100 + 155 * 0.5 = 177.5, rounded
    // to 178. Alpha is kept.
    EXPECT_EQ(up.red(), 178);
    EXPECT_EQ(up.green(), 228);
    EXPECT_EQ(up.blue(), 128);
    EXPECT_EQ(up.alpha(), 128);
    const QColor down = MenuSkin::darken(c, 0.12);
    // Darkening multiplies by 1 - 0.12, so 100 becomes 88 and 200 becomes 176.
    EXPECT_EQ(down.red(), 88);
    EXPECT_EQ(down.green(), 176);
    EXPECT_EQ(down.alpha(), 128);
}

TEST(MenuSkinGlyphs, EveryKindDrawsItsOwnWhiteLinesAndUnknownIsTheSparkle) {
    const QList<QString>& kinds = MenuSkin::glyph_kinds();
    ASSERT_EQ(kinds.size(), 20);
    QSet<QByteArray> drawings;
    for (const QString& kind : kinds) {
        const QImage glyph = MenuSkin::glyph_image(kind);
        ASSERT_EQ(glyph.size(), QSize(128, 128)) << kind.toStdString();
        int inked = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const QColor c = glyph.pixelColor(x, y);
                // Fainter pixels are the smoothed rims of strokes; only nearly solid ones are
                // counted and checked for white.
                if (c.alpha() > 200) {
                    ++inked;
                    ASSERT_GT(c.red() + c.green() + c.blue(), 3 * 250) << kind.toStdString();
                }
            }
        EXPECT_GT(inked, 400) << kind.toStdString();
        EXPECT_LT(inked, 128 * 128 / 3) << kind.toStdString() << ": strokes, no fills";
        // The raw bytes are copied into the set, so two kinds with the same drawing would collapse
        // into one entry and lower the final count.
        drawings.insert(QByteArray(reinterpret_cast<const char*>(glyph.constBits()), glyph.sizeInBytes()));
    }
    EXPECT_EQ(drawings.size(), 20);
    EXPECT_EQ(MenuSkin::glyph_image("no_such_glyph").cacheKey(), MenuSkin::glyph_image("effects").cacheKey());
}

TEST(MenuSkinFaces, FamiliesWeightsAndWholePixelSpacing) {
    EXPECT_EQ(MenuSkin::font().families().first(), "NAMU Pro");
    EXPECT_EQ(MenuSkin::font().weight(), QFont::Bold);
    EXPECT_EQ(MenuSkin::font(true).families().first(), "Georgia");
    EXPECT_EQ(MenuSkin::font(true).weight(), QFont::Normal);
    EXPECT_EQ(MenuSkin::semibold().weight(), QFont::DemiBold);
    EXPECT_EQ(MenuSkin::serif_bold().families(), MenuSkin::font(true).families());
    EXPECT_EQ(MenuSkin::serif_bold().weight(), QFont::Bold);
    EXPECT_EQ(MenuSkin::font_weight().families().at(3), "Arial");

    // Spacing is rounded to whole pixels: 0.715 becomes 1, 2.25 becomes 2 and 3.61 becomes 4.
    const std::pair<double, double> spacings[] = {{0.715, 1}, {0.77, 1}, {1.0, 1}, {2.25, 2}, {3.61, 4}, {0, 0}};
    for (const auto& [asked, px] : spacings) {
        const QFont& face = MenuSkin::font_weight(700, asked);
        EXPECT_EQ(face.letterSpacingType(), QFont::AbsoluteSpacing);
        EXPECT_DOUBLE_EQ(face.letterSpacing(), px) << asked;
        EXPECT_EQ(face.weight(), 700);
    }
    // The same arguments must return a reference to the same stored font, not an equal copy.
    EXPECT_EQ(&MenuSkin::font_weight(500, 0.77), &MenuSkin::font_weight(500, 0.77));
    EXPECT_EQ(&MenuSkin::font(), &MenuSkin::font());
}

}  // namespace
