// The arena HUD's shop and duel panels fed from the canonical payloads and drawn offscreen
// for a person to look at: build/screenshots/hud_shop.png, hud_combat.png, hud_duel.png and
// hud_roster.png.
#include <gtest/gtest.h>

#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/kit/assets.h"
#include "ui/match_hud/vh_battle_bars.h"
#include "ui/match_hud/vh_face_image.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"
#include "ui/match_hud/vh_roster_links.h"
#include "ui/match_hud/vh_roster_row.h"

namespace {

// QRect's right() and bottom() are the last column and row inside the rectangle, so the loops end
// with <=: QRect(270, 105, 60, 420) covers x 270 to 329 and y 105 to 524, 25200 pixels.
int count(const QImage& image, QRect area, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) n += test(image.pixelColor(x, y));
    return n;
}

// Red has to lead both other channels by more than 45, which keeps out white and gold: (241, 204,
// 115) fails because 241 is not above 204 + 45 = 249.
bool reddish(QColor c) {
    return c.red() > 100 && c.red() > c.green() + 45 && c.red() > c.blue() + 45;
}
// The ceilings on red and blue keep out white and gold, which also have a high green. #5cd260, or
// (92, 210, 96), passes.
bool greenish(QColor c) {
    return c.green() > 160 && c.red() < 140 && c.blue() < 150;
}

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
    state["blockedStyles"] =
        Dict::array({"sect_attack", "sect_evade", "sect_health", "sect_wisp", "sect_chaos"});
    state["players"][0]["refreshCoins"] = 100;
    hud->apply_state(state, Dict::object(), "player");
    hud->set_shop_allowed(true);
    hud->apply_shop(MatchPayloads::shop());
    hud->set_match_time("06:12");
    hud->set_timer(21);
    // The ticks let the panel's fade run before the picture is taken; in a half-faded panel the
    // colours would be weaker and the pixel counts below could miss their limits.
    ui.step(30);
    const QImage image = ui.render();
    UiHarness::save(image, "hud_shop.png");

    ASSERT_TRUE(hud->shop_panel()->isVisible());
    EXPECT_EQ(hud->offer_row()->child_controls().size(), 3u);
    // The too-dear offer's red price on the right of the panel.
    const QRectF panel = hud->shop_panel()->rect();
    // The limits are low bounds on pixel counts, not exact figures, so a small change of font or
    // antialiasing does not break the test.
    EXPECT_GT(count(image, panel.toRect(), reddish), 10);
    // The rings of the roster.
    EXPECT_GT(count(image, QRect(270, 105, 60, 420), greenish), 200);
}

TEST(VhMatchHudPanelsGallery, DuelsWithBarsAndBrackets) {
    UiHarness ui(QSize(1920, 1080));
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    Dict state = MatchPayloads::combat();
    // Results for bot_5 and bot_6 mark their duel as over. It loses its bracket, so of the
    // payload's three duels between two roster rows two links remain for the check below.
    state["fightStatusByPlayerId"] = Dict{{"bot_5", "Won"}, {"bot_6", "Lost"}};
    state["players"][5]["lastDamageTaken"] = 9;
    Dict frame = MatchPayloads::combat_frame();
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
    EXPECT_FALSE(hud->shop_panel()->isVisible());
    EXPECT_EQ(hud->duel_brackets()->links.size(), 2u);
    const QRectF bars = hud->battle_bars_panel()->rect();
    EXPECT_GT(count(image, bars.toRect(), greenish), 1000);  // the health bars
}

TEST(VhMatchHudPanelsGallery, DuelStatisticsAndChampionCards) {
    UiHarness ui(QSize(1920, 1080));
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    Dict state = MatchPayloads::combat();
    state["players"][0]["stats"] =
        Dict{{"damage", 48.0}, {"attackSpeed", 1.25}, {"critChance", 18.0}, {"evasionChance", 7.5}};
    state["players"][0]["talents"] = Dict::array({"t1"});
    state["players"][1]["stats"] =
        Dict{{"damage", 36.0}, {"attackSpeed", 1.1}, {"critChance", 5.0}, {"evasionChance", 22.0}};
    Dict frame = MatchPayloads::combat_frame();
    // percent is a fraction of the total, not a figure out of 100: 920 / 1650 is about 0.56, 480 /
    // 1650 about 0.29 and 250 / 1650 about 0.15. The style and count are the same in each entry,
    // as the checks on the statistics look at the number of rows and the total.
    auto entry = [](const char* key, const char* name, double amount, double percent,
                    const char* colour) {
        return Dict{{"key", key},         {"name", name},    {"amount", amount},
                    {"percent", percent}, {"color", colour}, {"styleId", "sect_poison"},
                    {"count", 3}};
    };
    Dict& left = frame["duels"][0]["left"];
    left["name"] = "Ты";
    left["damageStats"] =
        Dict{{"total", 1650.0},
             {"entries", Dict::array({entry("basic_attack", "Удар", 920, 0.56, "#d2d8dc"),
                                      entry("venom_strike", "Ядовитый удар", 480, 0.29, "#5cd260"),
                                      entry("h_warden_ult", "ult", 250, 0.15, "#f7de9b")})}};
    // The attack speed in the fight, 1.42, stands above its base of 1.25. The last check of the
    // test expects GOLD500 on the own card's second value.
    left["stats"] = Dict{{"attackSpeed", 1.42}, {"attackSpeedBase", 1.25}};
    frame["duels"][0]["right"]["name"] = "Гадюка";
    hud->apply_state(state, frame, "player");
    hud->set_shop_allowed(false);
    ui.step(30);
    const QImage image = ui.render();
    UiHarness::save(image, "hud_duel.png");

    EXPECT_EQ(hud->stats_rows()->child_controls().size(), 3u);
    EXPECT_EQ(hud->stats_total()->text(), "1 650");
    ASSERT_TRUE(hud->enemy_card().panel->isVisible());
    EXPECT_GT(count(image, hud->enemy_card().panel->rect().toRect(), reddish), 100);
    EXPECT_EQ(hud->own_card().values[1]->style().color, VhMatchHud::GOLD500);
}

// A party of eight people, each on another hero (generic and batch heroes among them): every
// row but the viewer's own shows its hero's portrait, and both champion cards show portraits
// and filled ability slots rather than the style placeholder.
TEST(VhMatchHudPanelsGallery, PartyRosterAndCardsShowPortraits) {
    UiHarness ui(QSize(1920, 1080));
    auto* hud = new VhMatchHud();
    ui.stage()->add_child(hud);
    // People, not bots: the payloads' "bot_" ids renamed throughout.
    auto people = [](const Dict& payload) {
        // Replacing in the dumped text renames ids wherever they occur, as values and as object
        // keys alike, so pairings still point at the right players. State and frame both have to
        // pass through here, or their ids would no longer agree.
        return Dict::parse(
            QString::fromStdString(payload.dump()).replace("bot_", "guest_").toStdString());
    };
    Dict state = people(MatchPayloads::combat());
    const char* heroes[] = {"h_warden", "h_plague",   "axe",       "lina",
                            "h_mender", "windrunner", "h_warlord", "riki"};
    for (size_t i = 0; i < 8; ++i) {
        state["players"][i]["kind"] = "Human";
        state["players"][i]["gladiatorId"] = heroes[i];
    }
    // The last player comes out of the combat payload eliminated; lives and a cleared flag bring
    // that player back, so that the roster shows eight people in play.
    state["players"][7]["lives"] = 12;
    state["players"][7]["eliminated"] = false;
    hud->apply_state(state, people(MatchPayloads::combat_frame()), "player");
    hud->set_shop_allowed(false);
    ui.step(30);
    UiHarness::save(ui.render(), "hud_roster.png");

    // Keyed by id because the roster sorts its rows: row i need not be players[i].
    std::map<std::string, std::string> hero_of;
    for (const Dict& p : state["players"])
        hero_of[p["id"].get<std::string>()] = p["gladiatorId"].get<std::string>();
    int portraits = 0;
    for (size_t i = 0; i < hud->roster_slots().size(); ++i) {
        if (!hud->roster_slots()[i]->isVisible()) continue;
        const QImage face = hud->roster_row(int(i))->find_as<VhFaceImage>("Avatar")->image();
        EXPECT_FALSE(face.isNull()) << i;
        const std::string id = hud->roster_row(int(i))->meta("player_id").toString().toStdString();
        if (id == "player") continue;  // the viewer's own row shows the player's picture
        // Copies of a QImage share a cacheKey, while a separate load of the same picture gets
        // another one. The check therefore also needs Assets::portrait to return the same shared
        // image on repeated calls.
        EXPECT_EQ(face.cacheKey(), Assets::portrait(hero_of[id]).cacheKey()) << id;
        ++portraits;
    }
    // Eight rows less the viewer's. Hidden slots are skipped in the loop, so without this count a
    // roster with missing rows would pass.
    EXPECT_EQ(portraits, 7);
    for (const VhMatchHud::ChampionCard* card : {&hud->own_card(), &hud->enemy_card()}) {
        ASSERT_TRUE(card->panel->isVisible());
        // A slot with no slot_icon fails as well, since an unset QVariant converts to a null
        // QImage.
        for (Button* slot : {card->passive, card->ultimate})
            EXPECT_FALSE(slot->meta("slot_icon").value<QImage>().isNull());
    }
    // The viewer's warden shows his own ultimate's emblem, not the style's icon.
    EXPECT_EQ(hud->own_card().ultimate->meta("slot_icon").value<QImage>().cacheKey(),
              Assets::hero_icon("h_warden", "ultimate").cacheKey());
}

}  // namespace
