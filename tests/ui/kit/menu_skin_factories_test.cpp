/*
 * Exercises the factories that build menu buttons, labels, tabs, scroll areas and the rank bar.
 * Some tests read the properties of the finished controls; others place them on a harness stage,
 * step it and compare rendered pixels with a known background. Generated surfaces and loaded
 * textures are expected to be shared, which is checked through cache keys, a generation counter
 * and a recording file probe. Audio, paths, the profile and the image cache are process-wide, so
 * the tests that change them set them up first and restore them afterwards.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QPainter>

#include "app_core/game_audio.h"
#include "app_core/profile_store.h"
#include "core/paths.h"
#include "support/console_capture.h"
#include "support/reset_services.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/image_cache.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_skin.h"
#include "ui/kit/slanted_tab.h"

namespace {

// Passed to render() and compared exactly by any_ink, so a pixel that differs from it by even one
// step counts as drawn.
const QColor BACKGROUND(0x10, 0x12, 0x14);

// QRect's bottom() and right() are the last row and column inside the area, hence the <= in both
// loops: QRect(221, 95, 400, 50) covers x from 221 to 620.
bool any_ink(const QImage& image, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) != BACKGROUND) return true;
    return false;
}

TEST(MenuSkinButton, InsetsFollowTheWidth) {
    // The switch lies between 80 and 81: buttons up to 80 wide get 8 px at the sides and wider
    // ones 14.
    const std::pair<double, double> rows[] = {{80, 8}, {81, 14}, {40, 8}, {300, 14}};
    for (const auto& [width, inset] : rows) {
        Control parent;
        MenuButton* b = MenuSkin::button(&parent, "Ок", QRectF(0, 0, width, 40), nullptr);
        for (Button::State s : {Button::State::Normal, Button::State::Hover, Button::State::Pressed,
                                Button::State::Disabled}) {
            // Checked in each state, because margins that differed between states would make the
            // text jump on hover or press.
            ASSERT_TRUE(b->surface(s)) << width;
            EXPECT_EQ(b->surface(s)->content_margins(), QMarginsF(inset, 0, inset, 0)) << width;
        }
    }
}

TEST(MenuSkinButton, KeepsItsRectangleAndCutsALongText) {
    UiHarness ui(QSize(1920, 1080));
    MenuButton* b = MenuSkin::button(ui.stage(), "Очень длинная надпись, которой тесно на кнопке",
                                     QRectF(100, 100, 120, 40), [] {}, true);
    ui.step();
    EXPECT_EQ(b->size(), QSizeF(120, 40));
    // The long text must not raise the minimum size, or a layout pass would widen the button
    // beyond the rectangle it was given.
    EXPECT_EQ(b->minimum_size(), QSizeF(120, 40));
    EXPECT_FALSE(b->flags() & QGraphicsItem::ItemIsFocusable);
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
    const QImage shot = ui.render(BACKGROUND);
    EXPECT_TRUE(any_ink(shot, QRect(110, 105, 100, 30)));
    // The button covers x from 100 to 219, so this strip starts just beyond its right edge and the
    // next one ends just before its left edge. The check above guards against passing because
    // nothing was drawn at all.
    EXPECT_FALSE(any_ink(shot, QRect(221, 95, 400, 50))) << "the text spilled out of its button";
    EXPECT_FALSE(any_ink(shot, QRect(0, 95, 99, 50)));
}

TEST(MenuSkinButton, QuietShowsASurfaceOnlyUnderTheMouse) {
    UiHarness ui(QSize(1920, 1080));
    // The text is left empty, so any ink found inside the rectangle can only come from the
    // surface.
    MenuButton* quiet = MenuSkin::button(ui.stage(), "", QRectF(100, 100, 200, 40), [] {}, false, true);
    ui.step();
    const auto normal = quiet->surface(Button::State::Normal);
    ASSERT_TRUE(normal);
    EXPECT_EQ(normal->flat.background.alpha(), 0);
    EXPECT_FALSE(normal->flat.has_border());
    EXPECT_FALSE(any_ink(ui.render(BACKGROUND), QRect(100, 100, 200, 40)));
    ui.move(UiHarness::window_point(quiet));
    ui.step();
    EXPECT_EQ(quiet->state(), Button::State::Hover);
    // The sample is the centre of the button, away from any border.
    EXPECT_EQ(ui.render(BACKGROUND).pixelColor(200, 120), QColor(0x20, 0x34, 0x3f));
}

TEST(MenuSkinButton, DisabledTakesTheThemesSurfaceAndTextColour) {
    UiHarness ui(QSize(1920, 1080));
    const UiTheme& theme = UiKit::theme();
    for (bool gold : {false, true}) {
        MenuButton* b = MenuSkin::button(ui.stage(), "Ок", QRectF(100, 100, 200, 40), [] {}, gold);
        ui.step();
        // x = 110 lies within the 14 px left inset, where the label does not reach, so the sample
        // shows the surface and not a letter.
        const QColor resting = ui.render(BACKGROUND).pixelColor(110, 120);
        b->set_disabled(true);
        ui.step();
        EXPECT_EQ(b->state(), Button::State::Disabled);
        const auto disabled = b->surface(Button::State::Disabled);
        ASSERT_TRUE(disabled);
        // The gold and the plain button are both held to the same theme colours once disabled.
        EXPECT_EQ(disabled->flat.background, theme.disabled_button.background) << gold;
        EXPECT_EQ(disabled->content_margins(), QMarginsF(14, 0, 14, 0)) << "the insets still apply";
        EXPECT_EQ(b->text_colour(Button::State::Disabled), theme.disabled_text) << gold;
        EXPECT_NE(ui.render(BACKGROUND).pixelColor(110, 120), resting) << "looks as it does enabled";
        // The next pass builds its button on the same spot, so this one has to leave the stage
        // first.
        delete b;
    }
}

class MenuSkinButtonSound : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_services_for_tests();
        GameAudio::reset_for_tests();
        // The resource root is moved to the empty temporary folder before setup(), so audio starts
        // up without depending on the shipped files.
        Paths::set_resource_root_for_tests(root_.path());
        GameAudio::setup(nullptr);
    }
    void TearDown() override {
        GameAudio::reset_for_tests();
        reset_services_for_tests();
    }
    // Counts voices that are playing and also hold the click stream; an idle voice or another
    // sound does not count.
    static int clicks_playing() {
        int playing = 0;
        for (int id : GameAudio::pool()) {
            const AudioMixer::Voice& v = GameAudio::mixer().voice(id);
            if (v.is_playing() && v.stream == GameAudio::sfx_click()) ++playing;
        }
        return playing;
    }
    TempDir root_;
    ConsoleCapture quiet_;
};

TEST_F(MenuSkinButtonSound, ClickPlaysBeforeTheActionAndNotWithoutOne) {
    UiHarness ui(QSize(1920, 1080));
    int calls = 0;
    // Starts at -1 so that an action that never ran can be told from one that ran while no click
    // was playing.
    int clicks_seen_by_action = -1;
    MenuButton* b = MenuSkin::button(ui.stage(), "Играть", QRectF(100, 100, 200, 40), [&] {
        ++calls;
        // Sampled inside the action, which is what proves the order: a count taken after the click
        // could not tell whether the sound started before or after the action.
        clicks_seen_by_action = clicks_playing();
    });
    MenuButton* mute = MenuSkin::button(ui.stage(), "Нет", QRectF(400, 100, 200, 40), nullptr);
    ui.step();
    // The button without an action is clicked first, while no click sound can be left over from
    // the other one.
    ui.click(UiHarness::window_point(mute));
    EXPECT_EQ(clicks_playing(), 0);
    ui.click(UiHarness::window_point(b));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(clicks_seen_by_action, 1);
}

TEST(MenuSkinSurfaces, PolishedButtonsShareTheirImagesAndPressedIsUpsideDown) {
    MenuButton first, second;
    const QColor top("#3a4b55"), bottom("#1d282d"), edge("#40545f");
    MenuSkin::polish_button(&first, top, bottom, edge);
    // Taken after the first button has had its images made; equal colours on the second must add
    // nothing to it.
    const int made = MenuSkin::generated_count();
    MenuSkin::polish_button(&second, top, bottom, edge);
    EXPECT_EQ(MenuSkin::generated_count(), made);
    for (Button::State s : {Button::State::Normal, Button::State::Hover, Button::State::Pressed,
                            Button::State::Disabled}) {
        ASSERT_EQ(first.surface(s)->kind, Surface::Kind::NineSlice);
        EXPECT_EQ(first.surface(s)->image.cacheKey(), second.surface(s)->image.cacheKey());
        EXPECT_EQ(first.surface(s)->content_margins(), QMarginsF(14, 0, 14, 0));
        // A 2 px frame stays unstretched on each side, so one small image serves buttons of any
        // size.
        EXPECT_EQ(first.surface(s)->slices, QMarginsF(2, 2, 2, 2));
    }
    // Only the pixels are shared. Each button has its own Surface object, so replacing or altering
    // one leaves the other as it was.
    EXPECT_NE(first.surface(Button::State::Normal), second.surface(Button::State::Normal));
    // Pressed: the darkened bottom colour on top.
    const QImage pressed = first.surface(Button::State::Pressed)->image;
    // The arguments are swapped: the darkened bottom colour goes in as the top and the darkened
    // top colour as the bottom. Comparing cache keys works because raised_image hands back the
    // stored image for colours it has already drawn.
    EXPECT_EQ(pressed.cacheKey(),
              MenuSkin::raised_image(MenuSkin::darken(bottom, 0.12), MenuSkin::darken(top, 0.10), edge).cacheKey());
    // Hover keeps top and bottom in place and only lightens them, and the edge is lightened too,
    // unlike in the pressed state.
    EXPECT_EQ(first.surface(Button::State::Hover)->image.cacheKey(),
              MenuSkin::raised_image(MenuSkin::lighten(top, 0.12), MenuSkin::lighten(bottom, 0.10),
                                     MenuSkin::lighten(edge, 0.18))
                  .cacheKey());
}

TEST(MenuSkinSurfaces, RoundButtonRoundsOnlyFlatSurfaces) {
    Control parent;
    MenuButton* b = MenuSkin::button(&parent, "x", QRectF(0, 0, 100, 40), nullptr);
    // Puts an image surface among the flat ones. Its corners are part of the picture, so
    // round_button has to leave it as it is.
    b->set_surface(Button::State::Disabled,
                   std::make_shared<const Surface>(MenuSkin::raised(Qt::gray, Qt::black, Qt::white)));
    MenuSkin::round_button(b, 12);
    EXPECT_EQ(b->surface(Button::State::Normal)->flat.radius_top_left, 12);
    EXPECT_EQ(b->surface(Button::State::Pressed)->flat.radius_bottom_right, 12);
    EXPECT_EQ(b->surface(Button::State::Disabled)->kind, Surface::Kind::NineSlice);
    // Called without arguments to pin down the defaults: panel colour, a 1 px edge and no content
    // margins.
    const Surface flat = MenuSkin::box();
    EXPECT_EQ(flat.flat.background, MenuSkin::PANEL);
    EXPECT_EQ(flat.flat.border_color, MenuSkin::EDGE);
    EXPECT_EQ(flat.flat.border_top, 1);
    EXPECT_EQ(flat.content_margins(), QMarginsF());
}

class MenuSkinTexture : public ::testing::Test {
  protected:
    void SetUp() override {
        ImageCache::reset_for_tests();
        Paths::set_resource_root_for_tests(root_.path());
        // Records each path asked and still answers truthfully, so loading works as usual while
        // the test can count visits to the file system.
        ImageCache::set_file_probe_for_tests([this](const QString& path) {
            probed_ << path;
            return QFileInfo::exists(path);
        });
    }
    // The probe captures this fixture, so it is taken out before the fixture is destroyed. Paths
    // go back to normal last.
    void TearDown() override {
        ImageCache::set_file_probe_for_tests({});
        ImageCache::reset_for_tests();
        Paths::reset_for_tests();
    }
    // Creates the parent folders first, since saving an image does not. The format is given
    // explicitly, so PNG data can be written under any extension, which the .gif case below relies
    // on.
    void write_png(const std::string& relative, QSize size) {
        const std::filesystem::path file = root_.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "PNG"));
    }
    TempDir root_;
    QStringList probed_;
};

TEST_F(MenuSkinTexture, MapsIntoTheMenuFolderAndRemembersMisses) {
    write_png("assets/menu/ui/menu-citadel.png", QSize(8, 4));
    write_png("assets/menu/ui/BANNER.PNG", QSize(3, 3));
    // Paths under assets/ui/ gain a menu/ folder; anything else is passed through unchanged.
    EXPECT_EQ(MenuSkin::menu_path("assets/ui/menu-citadel.png"), "assets/menu/ui/menu-citadel.png");
    EXPECT_EQ(MenuSkin::menu_path("data/other.png"), "data/other.png");

    EXPECT_EQ(MenuSkin::texture("assets/ui/menu-citadel.png").size(), QSize(8, 4));
    // The upper-case extension must be accepted as well.
    EXPECT_EQ(MenuSkin::texture("assets/ui/BANNER.PNG").size(), QSize(3, 3));
    ASSERT_FALSE(probed_.isEmpty());
    EXPECT_TRUE(probed_.first().endsWith("assets/menu/ui/menu-citadel.png")) << probed_.first().toStdString();

    EXPECT_TRUE(MenuSkin::texture("assets/ui/missing.png").isNull());
    // The baseline is taken after one miss and two hits. Repeating both the miss and a hit must
    // leave it unchanged, so each kind of answer is served from memory.
    const qsizetype after_miss = probed_.size();
    EXPECT_TRUE(MenuSkin::texture("assets/ui/missing.png").isNull());
    EXPECT_TRUE(MenuSkin::texture("assets/ui/menu-citadel.png").size() == QSize(8, 4));
    EXPECT_EQ(probed_.size(), after_miss) << "a remembered path went to the file system again";

    // No file is asked for "" or a format the loader does not read.
    write_png("assets/menu/ui/anim.gif", QSize(2, 2));
    EXPECT_TRUE(MenuSkin::texture("").isNull());
    // The file exists and holds valid PNG data, so the null result comes from the extension alone,
    // and the count shows it was refused before any file check.
    EXPECT_TRUE(MenuSkin::texture("assets/ui/anim.gif").isNull());
    EXPECT_EQ(probed_.size(), after_miss);
}

TEST(MenuSkinFactories, PlaceControlsAtTheirRectsWithTheKitsLooks) {
    Control parent;
    Label* caption = MenuSkin::label(&parent, "Сезон", QRectF(10, 20, 200, 30), 22, MenuSkin::GOLD, true);
    EXPECT_EQ(caption->rect(), QRectF(10, 20, 200, 30));
    EXPECT_EQ(caption->style().pixel_size, 22);
    EXPECT_EQ(caption->style().families.first(), "Georgia");
    // A label stays on one line while a paragraph wraps; apart from that flag the two are easy to
    // confuse.
    EXPECT_FALSE(caption->style().wrap);
    EXPECT_EQ(caption->mouse_filter(), Control::MouseFilter::Ignore);
    Label* body = MenuSkin::paragraph(&parent, "Текст", QRectF(0, 0, 100, 50));
    EXPECT_TRUE(body->style().wrap);
    EXPECT_EQ(body->style().color, MenuSkin::MUTED);

    ImageRect* glyph = MenuSkin::glyph(&parent, "bolt", QRectF(0, 0, 24, 24), MenuSkin::GOLD);
    // The glyph image is shared between controls, and the colour is applied to this control alone
    // through self_modulate, so a tint does not alter the stored picture.
    EXPECT_EQ(glyph->image().cacheKey(), MenuSkin::glyph_image("bolt").cacheKey());
    EXPECT_EQ(glyph->self_modulate(), MenuSkin::GOLD);
    // With a zero minimum, the image's own size cannot push the control beyond the rectangle asked
    // for.
    EXPECT_EQ(glyph->minimum_size(), QSizeF(0, 0));

    ImageRect* cover = MenuSkin::image(&parent, "", QRectF(0, 0, 50, 50), true);
    // An empty path still yields a placed control with its stretch mode set, only without a
    // picture.
    EXPECT_TRUE(cover->image().isNull());
    EXPECT_EQ(cover->stretch(), ImageRect::Stretch::KeepAspectCovered);

    SlantedTab* brand = MenuSkin::slanted_tab(&parent, QRectF(0, 0, 200, 67), QColor("#493b2d"));
    SlantedTab* nav = MenuSkin::slanted_tab(&parent, QRectF(0, 0, 120, 67), QColor("#1c252c"));
    // No flag is passed for this: whether a tab is bronze follows from the arguments it is built
    // with.
    EXPECT_TRUE(brand->bronze);
    EXPECT_FALSE(nav->bronze);
    EXPECT_EQ(nav->fill, QColor("#1c252c"));
    EXPECT_EQ(brand->mouse_filter(), Control::MouseFilter::Ignore);
    // A plain tab leans 12 degrees: 7.1 past its rectangle on each side at 67 high.
    EXPECT_NEAR(nav->outline()[0].x(), 7.12, 0.01);
    // The slant turns about mid-height: tan 12° is 0.2126, and 0.2126 * 33.5 = 7.12, added at the
    // top left corner and taken off at the bottom left.
    EXPECT_NEAR(nav->outline()[3].x(), -7.12, 0.01);
    // The bronze tab has a shape of its own: its lower right corner is pulled in to x = 184.5.
    EXPECT_EQ(brand->outline()[2], QPointF(200 - 15.5, 67));

    MenuSkin::clear(&parent);
    // The children have to be gone as soon as clear() returns, with no step in between, because
    // callers may refill the parent straight away.
    EXPECT_TRUE(parent.children().empty());
    MenuSkin::line(&parent, QRectF(0, 0, 10, 1));
    EXPECT_EQ(parent.children().size(), 1u);
}

TEST(MenuSkinFactories, ScrollAreaScrollsDownOnlyWithTheMenuBar) {
    UiHarness ui(QSize(1920, 1080));
    ScrollContainer* area = MenuSkin::scroll(ui.stage(), QRectF(100, 100, 300, 200));
    EXPECT_FALSE(area->h_scroll_enabled());
    EXPECT_TRUE(area->v_scroll_enabled());
    ColorRect* tall = MenuSkin::line(area, QRectF(0, 0, 280, 800), QColor(0x30, 0x30, 0x30));
    // An 800 px minimum height in a 200 px window makes scrolling necessary. The grabber is then
    // much shorter than the track, so y = 110 lies on it and y = 250 below it.
    tall->set_custom_minimum_size(QSizeF(280, 800));
    ui.step();
    QImage shot = ui.render(BACKGROUND);
    EXPECT_EQ(shot.pixelColor(392, 250), QColor(0x0b, 0x19, 0x22));  // the track
    EXPECT_EQ(shot.pixelColor(396, 110), QColor(0x56, 0x66, 0x6a));  // the grabber, 5 across
    EXPECT_EQ(shot.pixelColor(394, 110), QColor(0x56, 0x66, 0x6a));
    // Moving the mouse onto the grabber, with no button pressed, is enough to turn it gold.
    ui.move(QPointF(396, 110));
    ui.step();
    shot = ui.render(BACKGROUND);
    EXPECT_EQ(shot.pixelColor(396, 110), MenuSkin::GOLD);
}

TEST(MenuSkinFactories, RankProgressReadsTheRatingAtTheCall) {
    struct Row {
        int rating;
        QString caption, value;
        double fill;
    };
    // The fill is the ladder ratio times the width of 300: a rating of 130 gives (130 - 120) /
    // (220 - 120) = 0.1, so 30 px. Below zero it stays empty, and in the top league it is full and
    // the caption names no next league.
    const Row rows[] = {{-20, "До серебро", "-20 / 50", 0.0},
                        {49, "До серебро", "49 / 50", 0.98 * 300},
                        {130, "До платина", "130 / 220", 0.1 * 300},
                        {350, "Высшая лига", "350", 300.0}};
    for (const Row& row : rows) {
        // Set before the control is built, because the rating is read once during the call. A
        // fresh parent for each row keeps earlier bars out of the child list.
        ProfileStore::rating = row.rating;
        Control parent;
        MenuSkin::rank_progress(&parent, QPointF(40, 100), 300);
        // The checks go by creation order: caption, value, track, fill. The fill comes after the
        // track, so it is drawn over it.
        const auto kids = parent.child_controls();
        ASSERT_EQ(kids.size(), 4u);
        auto* caption = dynamic_cast<Label*>(kids[0]);
        auto* value = dynamic_cast<Label*>(kids[1]);
        ASSERT_TRUE(caption && value);
        EXPECT_EQ(caption->text(), row.caption);
        EXPECT_EQ(caption->rect(), QRectF(40, 100, 300, 25));
        EXPECT_EQ(caption->style().color, MenuSkin::MUTED);
        EXPECT_EQ(value->text(), row.value);
        EXPECT_TRUE(value->style().alignment & Qt::AlignRight);
        EXPECT_EQ(value->style().color, MenuSkin::GOLD);
        EXPECT_EQ(kids[2]->rect(), QRectF(40, 133, 300, 4));
        EXPECT_NEAR(kids[3]->size().width(), row.fill, 1e-9) << row.rating;
        EXPECT_EQ(dynamic_cast<ColorRect*>(kids[3])->colour(), MenuSkin::GOLD);
    }
    // The store is static, so without this the last rating of 350 would carry over into later
    // tests.
    ProfileStore::reset_for_tests();
}

}  // namespace
