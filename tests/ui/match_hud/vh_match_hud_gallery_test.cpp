// The arena HUD's shell drawn offscreen for a person to look at: the control bar, the info
// strip, the return note, the round banner held and an ability tooltip with its notes.
#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/controls/panel_container.h"
#include "ui/match_hud/vh_control_button.h"
#include "ui/match_hud/vh_match_hud.h"

namespace {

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
    hud->apply_state(Dict{{"phase", "Shop"}, {"round", 3}, {"humanId", "player"}}, Dict::object(),
                     "player");
    hud->set_match_time("07:42");
    hud->set_timer(8.4);
    hud->set_spectating("bot_3", "player", QString::fromUtf8("Велемир"));
    hud->set_control_active("stats", true);
    hud->show_result(true);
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
    hud->set_pointer_for_tests(QPointF(900, 520));
    ui.step(2);
    const QImage image = ui.render();
    UiHarness::save(image, "hud_shell.png");

    EXPECT_TRUE(hud->ability_tip()->isVisible());
    int green = 0;  // the banner's title
    for (int y = 250; y < 342; ++y)
        for (int x = 680; x < 1240; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.green() > 200 && c.red() < 190 && c.blue() < 210) ++green;
        }
    EXPECT_GT(green, 100);
    EXPECT_GT(gold_pixels(image, QRect(700, 10, 520, 50)), 20);    // the gold clock
}

}  // namespace
