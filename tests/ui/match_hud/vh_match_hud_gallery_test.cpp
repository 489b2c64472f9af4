// The arena HUD's shell drawn offscreen for a person to look at: the control bar, the info
// strip, the return note, the round banner held and an ability tooltip with its notes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/panel_container.h"
#include "ui/match_hud/vh_control_button.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

// Gold here means strong red and green with clearly less blue. For example (230, 190, 100) counts,
// while white fails on its blue. QRect's bottom and right are the last row and column inside it,
// hence the inclusive loops; the area must lie within the image.
int gold_pixels(const QImage& image, QRect area) {
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 180 && c.green() > 140 && c.blue() < 170 && c.red() > c.blue() + 60) ++count;
        }
    return count;
}

TEST(VhMatchHudGallery, ShellBannerAndAbilityTooltip) {
    UiHarness ui(QSize(1920, 1080));
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    // The shell must cope with a state that has no players or pairings, only a phase, a round and
    // the human's id.
    hud->apply_state(Dict{{"phase", "Shop"}, {"round", 3}, {"humanId", "player"}}, Dict::object(),
                     "player");
    hud->set_match_time("07:42");
    hud->set_timer(8.4);
    hud->set_spectating("bot_3", "player", QString::fromUtf8("Велемир"));
    hud->set_control_active("stats", true);
    hud->show_result(true);
    // Two thirds of a second for the result banner to come in before the picture is taken.
    ui.step(40, 1.0 / 60.0);

    const Dict card{{"id", "venom_strike"},
                    {"name", "Ядовитый удар"},
                    {"rarity", "Legendary"},
                    {"sect", "sect_poison"},
                    {"description", "Каждый удар накладывает 3 стака яда и снижает щит на 10%."},
                    {"logics", Dict::array({Dict{{"logic", "poison"},
                                                 {"values", Dict{{"value", {4, 8, 12, 16, 24}}}}}})}};
    Control* anchor = hud->control_button("pass");
    hud->_show_ability_tip(anchor, VhMatchHud::_card_tip_info(card, 3));
    // No real mouse exists offscreen, so the pointer's position is given by hand.
    hud->set_pointer_for_tests(QPointF(900, 520));
    ui.step(2);
    const QImage image = ui.render();
    UiHarness::save(image, "hud_shell.png");

    EXPECT_TRUE(hud->ability_tip()->isVisible());
    int green = 0;  // the banner's title
    for (int y = 250; y < 342; ++y)
        for (int x = 680; x < 1240; ++x) {
            // The limits on red and blue keep white text and pale backgrounds out of the count,
            // leaving the green title of a won round.
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 200 && c.red() < 190 && c.blue() < 210) ++green;
        }
    EXPECT_GT(green, 100);
    EXPECT_GT(gold_pixels(image, QRect(700, 10, 520, 50)), 20);    // the gold clock
}

// The ultimate's slot frame is warmed by (1.12, 1.0, 0.72): its red rises above the image's
// own, which a clamped colour multiply could not do; other frames show the image as it is.
TEST(VhMatchHudGallery, TheUltimatesFrameIsWarmedBeyondItsImage) {
    UiHarness ui(QSize(1920, 1080));
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    ui.step(2);
    const QImage source =
        VhMatchHud::_tex("ui/item_bg_png.png").convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(source.isNull());
    Control* anchor = hud->control_button("pass");
    for (const bool ult : {true, false}) {
        SCOPED_TRACE(ult);
        hud->_show_ability_tip(anchor, Dict{{"name", "Буря"}, {"ult", ult}});
        auto* frame = hud->ability_tip_box()->find_as<ImageRect>("AbilityFrame");
        ASSERT_TRUE(frame);
        const QImage shown = frame->image().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(shown.size(), source.size());
        int brighter = 0, checked = 0;
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb s = source.pixel(x, y), f = shown.pixel(x, y);
                if (!ult) {
                    // Without the ultimate flag every pixel must be untouched, not merely close.
                    ASSERT_EQ(f, s);
                    continue;
                }
                ++checked;
                // In an opaque pixel a red of 200 becomes 224, while 240 would become 268.8 and
                // stops at the alpha, 255. Blue goes the other way, 100 to 72, and green and alpha
                // stay.
                EXPECT_EQ(qRed(f),
                          std::min(qAlpha(s), static_cast<int>(std::lround(qRed(s) * 1.12))));
                EXPECT_EQ(qGreen(f), qGreen(s));
                EXPECT_EQ(qBlue(f), static_cast<int>(std::lround(qBlue(s) * 0.72)));
                EXPECT_EQ(qAlpha(f), qAlpha(s));
                if (qRed(f) > qRed(s)) ++brighter;
                // Leaves at the first wrong pixel, as otherwise a single mistake would report a
                // failure for nearly every pixel of the frame.
                if (::testing::Test::HasFailure()) return;
            }
        if (ult) {
            // Guards against an image in which the cap or transparency hides the effect: more than
            // a quarter of all pixels, transparent ones included, must have gained red.
            EXPECT_GT(brighter, checked / 4);
        }
    }
}

}  // namespace
