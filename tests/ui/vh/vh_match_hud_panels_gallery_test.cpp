// The arena HUD's shop and duel panels fed from the canonical payloads and drawn offscreen
// for a person to look at: build/screenshots/hud_shop.png and hud_combat.png.
#include <gtest/gtest.h>

#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/box_container.h"
#include "ui/vh/vh_battle_bars.h"
#include "ui/vh/vh_match_hud.h"
#include "ui/vh/vh_panel.h"
#include "ui/vh/vh_roster_links.h"

namespace {

// Both ends of the loops are inclusive because QRect's bottom() and right() name the last row and
// column inside it: QRect(270, 105, 60, 420) visits x 270 to 329 and y 105 to 524. The area has to
// lie within the image, as pixelColor() has no valid colour outside it.
int count(const QImage& image, QRect area, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixelColor(x, y));
    return n;
}

// The lead of 45 over both other channels keeps out greys, white and gold: (200, 160, 60) fails,
// since 200 is not above 160 + 45.
bool reddish(QColor c) { return c.red() > 100 && c.red() > c.green() + 45 && c.red() > c.blue() + 45; }
bool greenish(QColor c) { return c.green() > 160 && c.red() < 140 && c.blue() < 150; }

TEST(VhMatchHudPanelsGallery, ShopBetweenFights) {
    UiHarness ui(QSize(1920, 1080));
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    Dict state = MatchPayloads::shop_phase();
    state["players"][3]["lastDamageTaken"] = 7;
    state["shopReadyByPlayerId"] = Dict{{"bot_2", true}, {"bot_4", true}};
    Dict all = Dict::array({"sect_fury", "sect_ice", "sect_poison", "sect_ulti", "sect_regen",
                            "sect_shield", "sect_crit", "sect_injury"});
    state["activeStyles"] = all;
    state["blockedStyles"] = Dict::array({"sect_attack", "sect_evade", "sect_health", "sect_wisp", "sect_chaos"});
    state["players"][0]["refreshCoins"] = 100;
    // Between fights there is no combat frame, so an empty object goes in its place.
    hud->apply_state(state, Dict::object(), "player");
    hud->set_shop_allowed(true);
    hud->apply_shop(MatchPayloads::shop());
    hud->set_match_time("06:12");
    hud->set_timer(21);
    ui.step(30);
    const QImage image = ui.render();
    // Saved ahead of the checks, so that a failed check still leaves the picture to look at.
    UiHarness::save(image, "hud_shop.png");

    ASSERT_TRUE(hud->shop_panel()->isVisible());
    EXPECT_EQ(hud->offer_row()->child_controls().size(), 3u);
    // The too-dear offer's red price on the right of the panel.
    const QRectF panel = hud->shop_panel()->rect();
    // The whole panel is searched, not the price's own spot, and the bound is low because thin
    // digits cover few pixels.
    EXPECT_GT(count(image, panel.toRect(), reddish), 10);
    // The rings of the roster.
    EXPECT_GT(count(image, QRect(270, 105, 60, 420), greenish), 200);
}

TEST(VhMatchHudPanelsGallery, DuelsWithBarsAndBrackets) {
    UiHarness ui(QSize(1920, 1080));
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    Dict state = MatchPayloads::combat();
    state["fightStatusByPlayerId"] = Dict{{"bot_5", "Won"}, {"bot_6", "Lost"}};
    state["players"][5]["lastDamageTaken"] = 9;
    Dict frame = MatchPayloads::combat_frame();
    // A reference, so that the edits land in the frame handed to apply_state below; a copy would
    // leave the HUD with the unedited duel.
    Dict& left = frame["duels"][0]["left"];
    left["name"] = "Ты";
    left["furyStacks"] = 3;
    left["shield"] = 24;
    Dict& right = frame["duels"][0]["right"];
    right["name"] = "Гадюка";
    right["poisonStacks"] = 6;
    right["vulnerability"] = 2;
    hud->apply_state(state, frame, "player");
    hud->set_shop_allowed(false);
    ui.step(30);
    const QImage image = ui.render();
    UiHarness::save(image, "hud_combat.png");

    ASSERT_TRUE(hud->battle_bars_panel()->isVisible());
    // No shop payload was applied in this test and the shop is not allowed, so its panel has to
    // stay hidden.
    EXPECT_FALSE(hud->shop_panel()->isVisible());
    EXPECT_EQ(hud->duel_brackets()->links.size(), 2u);
    const QRectF bars = hud->battle_bars_panel()->rect();
    EXPECT_GT(count(image, bars.toRect(), greenish), 1000);  // the health bars
}

}  // namespace
