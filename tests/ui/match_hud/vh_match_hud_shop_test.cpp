// The shop of the arena HUD: what an offer card shows and whether it can be bought, the
// payload's empty and partial forms, the rates, the wallet, the panel's fade and its turn-
// taking with the battle bars.
#include <gtest/gtest.h>

#include <cmath>

#include "data/card_db.h"
#include "support/match_payloads.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/tween.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

#undef emit

namespace {

// The harness sits in a unique_ptr so that it can be built after the base class's SetUp and
// destroyed before its TearDown. hud is a plain pointer into the harness's stage and is of no use
// after ui.reset().
class ShopTest : public UserDirTest {
protected:
    void SetUp() override {
        UserDirTest::SetUp();
        ui = std::make_unique<UiHarness>(QSize(1920, 1080));
        hud = new VhMatchHud();
        ui->stage()->add_child(hud);
        // t_rare costs 100, the figure against which the tests set their gold of 50, 150 and 250.
        // It goes in before a shop payload names it, since an id the card database does not know
        // becomes a placeholder.
        CardDB::upsert_custom(Dict{{"id", "t_rare"},
                                   {"name", "Тестовая редкая"},
                                   {"cost", 100},
                                   {"rarity", "Rare"},
                                   {"sect", "sect_poison"},
                                   {"secondarySects", Dict::array({"sect_ice"})},
                                   {"description", "Яд %value%"},
                                   {"logics", Dict::array({Dict{{"logic", "poison"},
                                                                {"values", Dict{{"value", {1, 2, 3}}}}}})}});
        ui->step();
    }
    void TearDown() override {
        ui.reset();
        UserDirTest::TearDown();
    }
    // cardCopies maps a card id to the number owned. The default of 250 gold affords t_rare, so
    // its offer is open unless a test changes something.
    static Dict shop(Dict offers, int gold = 250, Dict copies = Dict::object(), bool unlimited = false) {
        return Dict{{"gold", gold},     {"unlimitedGold", unlimited}, {"offers", std::move(offers)},
                    {"cardCopies", std::move(copies)}, {"rerollCost", 20}, {"randomAbilityCost", 100}};
    }
    static Dict offer(int slot, const char* id, bool purchased = false) {
        return Dict{{"slot", slot}, {"cardId", id}, {"purchased", purchased}};
    }
    // Read afresh on each call: apply_shop rebuilds the row, so a Control* from before it must not
    // be used after it.
    std::vector<Control*> cells() { return hud->offer_row()->child_controls(); }
    // The state names a phase and the human but no players, which is enough to open the panel. The
    // ticks let the fade end, so clicks meet a panel at its full size.
    void open_shop() {
        hud->apply_state(Dict{{"phase", "Shop"}, {"humanId", "player"}}, Dict::object(), "player");
        hud->set_shop_allowed(true);
        ui->step(20);
    }

    std::unique_ptr<UiHarness> ui;
    VhMatchHud* hud = nullptr;
};

TEST_F(ShopTest, OfferStateByCopiesPurchaseAndGold) {
    struct Row {
        int owned;
        bool purchased;
        int gold;
        bool unlimited;
        int tier;
        bool blocked;
        QColor price;
    };
    // The tier is the copies owned plus one, held at 3: 2 copies give tier 3, and 3 copies are the
    // limit and block the card. The price is red when 50 gold faces a cost of 100, bought or not,
    // green when bought with gold enough, else GOLD300. Unlimited gold counts as enough even at 0.
    const Row rows[] = {
        {2, false, 250, false, 3, false, VhMatchHud::GOLD300},
        {3, false, 250, false, 3, true, VhMatchHud::GOLD300},
        {0, true, 50, false, 1, true, VhMatchHud::RED500},
        {0, true, 250, false, 1, true, VhMatchHud::GREEN500},
        {0, false, 50, false, 1, true, VhMatchHud::RED500},
        {0, false, 0, true, 1, false, VhMatchHud::GOLD300},
    };
    const Dict& card = CardDB::get_card("t_rare");
    for (const Row& row : rows) {
        hud->apply_shop(shop(Dict::array({offer(2, "t_rare", row.purchased)}), row.gold,
                             Dict{{"t_rare", row.owned}}, row.unlimited));
        ui->step();
        ASSERT_EQ(cells().size(), 1u);
        Control* cell = cells()[0];
        EXPECT_EQ(cell->meta("tier").toInt(), row.tier) << row.owned;
        EXPECT_EQ(cell->meta("blocked").toBool(), row.blocked) << row.owned << row.gold;
        EXPECT_EQ(cell->find_as<Label>("Price")->style().color, row.price) << row.owned << row.gold;
        EXPECT_EQ(cell->modulate().alphaF() < 0.6, row.blocked);
        EXPECT_EQ(cell->cursor().shape(), row.blocked ? Qt::ForbiddenCursor : Qt::PointingHandCursor);
        EXPECT_EQ(cell->find_as<Label>("OfferText")->text().toStdString(),
                  VhMatchHud::_card_text(card, row.tier));
        EXPECT_EQ(VhMatchHud::ability_info(cell), VhMatchHud::_card_tip_info(card, row.tier));
    }
}

TEST_F(ShopTest, ClicksBuyOnlyOpenOffersAndHoverShowsTheTooltip) {
    open_shop();
    hud->apply_shop(shop(Dict::array({offer(1, "t_rare"), offer(2, "t_rare", true), offer(3, "nope")})));
    ui->step(2);
    std::vector<int> bought;
    QObject::connect(hud, &VhMatchHud::buy_card, [&](int slot) { bought.push_back(slot); });
    ASSERT_EQ(cells().size(), 3u);
    ui->click(UiHarness::window_point(cells()[1]));  // bought already: blocked
    ui->click(UiHarness::window_point(cells()[2]));  // unknown card
    EXPECT_TRUE(bought.empty());
    EXPECT_EQ(cells()[2]->find_as<Label>("PlaceholderText")->text(),
              QString::fromUtf8("Предложение недоступно"));
    // A blocked card refuses the click but still answers the pointer with its tooltip.
    ui->move(UiHarness::window_point(cells()[1]));
    EXPECT_TRUE(hud->ability_tip()->isVisible());
    ui->click(UiHarness::window_point(cells()[0]));
    // The signal carries the offer's slot, 1, not the cell's index, 0.
    EXPECT_EQ(bought, std::vector<int>{1});
}

TEST_F(ShopTest, EmptyAndPartialOfferLists) {
    open_shop();
    hud->apply_shop(shop(Dict::array()));
    ui->step();
    // An empty list gives three placeholders, while the two offers further down give two cells and
    // no filler.
    ASSERT_EQ(cells().size(), 3u);
    for (Control* cell : cells())
        EXPECT_EQ(cell->find_as<Label>("PlaceholderText")->text(), QString::fromUtf8("Свободных карт нет"));
    // Kept across the next apply_shop, unlike the offer cells: the action button is updated in
    // place, dimmed to 0.45 and deaf to clicks while there are no offers.
    Control* reroll = hud->shop_action(0);
    EXPECT_NEAR(reroll->modulate().alphaF(), 0.45, 0.01);
    int rerolls = 0;
    QObject::connect(hud, &VhMatchHud::reroll_pressed, [&] { ++rerolls; });
    ui->click(UiHarness::window_point(reroll));
    EXPECT_EQ(rerolls, 0);

    hud->apply_shop(shop(Dict::array({offer(1, "t_rare"), offer(2, "t_rare")})));
    ui->step();
    EXPECT_EQ(cells().size(), 2u);
    EXPECT_EQ(cells()[0]->objectName(), "Offer");
    EXPECT_NEAR(reroll->modulate().alphaF(), 1.0, 0.01);
    ui->click(UiHarness::window_point(reroll));
    EXPECT_EQ(rerolls, 1);
    EXPECT_EQ(reroll->find_as<Label>("Cost")->text(), "20");
    EXPECT_EQ(hud->shop_action(1)->meta("tip_body").toString(),
              QString::fromUtf8("Случайное предложение — 100 золота"));
}

TEST_F(ShopTest, RatesRoundHalvesAway) {
    // 0.035 is 3.5 per cent and goes up to 4; 0.125 is 12.5 and gives 13, where rounding halves to
    // even would give 12.
    EXPECT_EQ(VhMatchHud::rate_text("SR", 0.035), "SR: 4%");
    EXPECT_EQ(VhMatchHud::rate_text("N", 0.7), "N: 70%");
    EXPECT_EQ(VhMatchHud::rate_text("R", 0.125), "R: 13%");
    // 0.565 × 100 is 56.4999… in binary; the chance as written rounds to 57.
    EXPECT_EQ(VhMatchHud::rate_text("R", 0.565), "R: 57%");
    EXPECT_EQ(VhMatchHud::rate_text("SR", 0.005), "SR: 1%");
    EXPECT_EQ(VhMatchHud::rate_text("SR", 0.0049), "SR: 0%");
    EXPECT_EQ(VhMatchHud::rate_text("N", std::nan("")), "N: 0%");
    // Before a shop payload arrives the label reads 100% for N.
    EXPECT_EQ(hud->rate_label(0)->text(), "N: 100%");
    hud->apply_shop(MatchPayloads::shop());
    EXPECT_EQ(hud->rate_label(1)->text(), "R: 25%");
    EXPECT_EQ(hud->rate_label(2)->text(), "SR: 5%");
}

TEST_F(ShopTest, WalletFollowsStatesAndShops) {
    Dict state = MatchPayloads::shop_phase();
    state["players"][0]["gold"] = 420;
    state["players"][0]["refreshCoins"] = 37;
    hud->apply_state(state, Dict::object(), "player");
    EXPECT_EQ(hud->wallet_gold()->text(), "420");
    EXPECT_EQ(hud->wallet_coins()->text(), "37");
    // The shop payload brings gold but leaves the coins alone: 420 becomes 250 and 37 stays.
    hud->apply_shop(MatchPayloads::shop());
    EXPECT_EQ(hud->wallet_gold()->text(), "250");
    EXPECT_EQ(hud->wallet_coins()->text(), "37");
    // A state without the human's record leaves the wallet as it was.
    hud->apply_state(Dict{{"phase", "Shop"}, {"humanId", "player"}}, Dict::object(), "player");
    EXPECT_EQ(hud->wallet_gold()->text(), "250");
}

TEST_F(ShopTest, FadeIsNotRestartedAndReversesFromWhereItStands) {
    Control* panel = hud->shop_panel();
    hud->_set_ui_visible(panel, true);
    Tween* first = hud->ui_transition(panel);
    // At 0.06 s the fade is under way but not over; the whole of it takes no more than 15 such
    // ticks, 0.3 s, as the later steps rely on.
    ui->step(3, 0.02);
    const double opacity = panel->opacity();
    EXPECT_GT(opacity, 0.0);
    EXPECT_LT(opacity, 1.0);
    hud->_set_ui_visible(panel, true);  // already heading there
    EXPECT_EQ(hud->ui_transition(panel), first);
    EXPECT_DOUBLE_EQ(panel->opacity(), opacity);

    // Hiding goes on from the opacity reached, so the panel does not flash to full first.
    hud->_set_ui_visible(panel, false);  // hide during the fade-in
    EXPECT_DOUBLE_EQ(panel->opacity(), opacity);
    ui->step(1, 0.02);
    EXPECT_LT(panel->opacity(), opacity);
    EXPECT_TRUE(panel->isVisible());

    // Showing is not the mirror of hiding: it starts again at opacity 0 and scale 0.94, even from
    // a half-faded panel.
    hud->_set_ui_visible(panel, true);  // show during the fade-out
    EXPECT_DOUBLE_EQ(panel->opacity(), 0.0);
    EXPECT_DOUBLE_EQ(panel->scale(), 0.94);
    ui->step(15, 0.02);
    EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(panel->scale(), 1.0);

    hud->_set_ui_visible(panel, false);
    ui->step(15, 0.02);
    // Once hidden, the panel has opacity and scale back at 1, so isVisible and not opacity tells
    // whether it shows.
    EXPECT_FALSE(panel->isVisible());
    EXPECT_DOUBLE_EQ(panel->opacity(), 1.0);
    EXPECT_DOUBLE_EQ(panel->scale(), 1.0);
}

TEST_F(ShopTest, PanelAndBattleBarsTakeTurns) {
    Dict state = MatchPayloads::combat();
    hud->apply_state(state, MatchPayloads::combat_frame(), "player");
    hud->set_shop_allowed(false);
    ui->step(20);
    EXPECT_TRUE(hud->has_duel());
    EXPECT_TRUE(hud->battle_bars_panel()->isVisible());
    EXPECT_FALSE(hud->shop_panel()->isVisible());

    // The bag during Combat: the flag flips, nothing shows.
    ui->click(UiHarness::window_point(hud->bag_button()));
    ui->step(20);
    EXPECT_TRUE(hud->shop_open());
    EXPECT_FALSE(hud->shop_panel()->isVisible());
    EXPECT_TRUE(hud->battle_bars_panel()->isVisible());

    // Shopping allowed during a duel (the last frame stays): the panel wins over the bars.
    hud->set_shop_allowed(true);
    ui->step(20);
    EXPECT_TRUE(hud->shop_panel()->isVisible());
    EXPECT_FALSE(hud->battle_bars_panel()->isVisible());
    // toggle_shop closes the shop while shopping stays allowed; the last combat frame is still
    // there, so the bars come back.
    hud->toggle_shop();
    ui->step(20);
    EXPECT_FALSE(hud->shop_panel()->isVisible());
    EXPECT_TRUE(hud->battle_bars_panel()->isVisible());

    // Preparation opens the panel by itself.
    hud->apply_state(MatchPayloads::preparation(4), Dict::object(), "player");
    // The toggle above had closed the shop, so the panel's return here is owed to the new phase.
    hud->set_shop_allowed(true);
    ui->step(20);
    EXPECT_TRUE(hud->shop_panel()->isVisible());
    EXPECT_FALSE(hud->battle_bars_panel()->isVisible());
}

// A purchase rebuilds the row from the payload that answers it, which arrives inside the
// click (outside the frame tick): the new cards stand in their places before the window is
// drawn again, not stacked in the panel's corner until the next layout pass.
TEST_F(ShopTest, CardsKeepTheirPlacesThroughAPurchase) {
    // The slot argument is ignored: the answer always marks offer 1 as bought and leaves 150 gold,
    // 250 less the cost of 100.
    QObject::connect(hud, &VhMatchHud::buy_card, [&](int) {
        hud->apply_shop(shop(Dict::array({offer(1, "t_rare", true), offer(2, "t_rare"), offer(3, "t_rare")}), 150));
    });
    open_shop();
    hud->apply_shop(shop(Dict::array({offer(1, "t_rare"), offer(2, "t_rare"), offer(3, "t_rare")})));
    ui->step(20);
    // Two rectangles per cell: the card in the row at the even index, its text within the card at
    // the odd one. A cell without text adds an empty rectangle, which keeps the pairs in step.
    // Three cards make six.
    auto places = [&] {
        std::vector<QRectF> out;
        for (Control* cell : cells()) {
            out.push_back(QRectF(cell->position(), cell->size()));
            const Control* text = cell->find("OfferText");
            out.push_back(text ? text->mapRectToItem(cell, text->local_rect()) : QRectF());
        }
        return out;
    };
    const std::vector<QRectF> before = places();
    ASSERT_EQ(before.size(), 6u);
    EXPECT_GT(before[2].left(), before[0].right()) << "the cards side by side";
    EXPECT_GT(before[1].width(), 100.0);

    ui->click(UiHarness::window_point(cells()[0]));  // no tick after the payload
    ASSERT_EQ(cells().size(), 3u);
    EXPECT_TRUE(cells()[0]->meta("blocked").toBool()) << "the row is the purchase's";
    const std::vector<QRectF> after = places();
    // The assertion of three cells above makes after as long as before, so the shared index stays
    // in range.
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_FALSE(UiHarness::save(ui->render(), "hud_shop_after_purchase.png").isEmpty());
}

// The card under the pointer goes away with its tooltip showing: bought (the next payload
// rebuilds the row), hidden with the panel, or simply left. Each time the tooltip goes too,
// and it does not follow the pointer out over the world.
TEST_F(ShopTest, ACardsTooltipHidesWhenTheCardIsBoughtHiddenOrLeft) {
    const Dict offers = Dict::array({offer(1, "t_rare"), offer(2, "t_rare")});
    // Connected once for the three rounds; it answers in the Bought round, the only one that
    // clicks.
    QObject::connect(hud, &VhMatchHud::buy_card, [&](int) {
        hud->apply_shop(shop(Dict::array({offer(1, "t_rare", true), offer(2, "t_rare")}), 150));
    });
    const QPointF away(900, 300);  // over the world, no card nor roster row
    enum class Gone { Bought, Hidden, Left };
    for (Gone gone : {Gone::Bought, Gone::Hidden, Gone::Left}) {
        SCOPED_TRACE(int(gone));
        open_shop();
        // Undoes what the round before left: Hidden closes the shop, and Bought leaves offer 1
        // purchased until the fresh apply_shop below.
        hud->show_shop(true);
        hud->apply_shop(shop(offers));
        ui->step(20);
        const QPointF card = UiHarness::window_point(cells()[0]);
        ui->move(card);
        ui->step();
        ASSERT_TRUE(hud->ability_tip()->isVisible());
        if (gone == Gone::Bought) {
            ui->click(card);
        } else if (gone == Gone::Hidden) {
            hud->show_shop(false);
        }
        // The pointer does not move during these ticks, so the tooltip has to go by itself. In the
        // Left round the card is still under the pointer, so nothing is asserted yet.
        ui->step(20);
        if (gone != Gone::Left) {
            EXPECT_FALSE(hud->ability_tip()->isVisible()) << "its card is gone";
        }
        ui->move(away);
        ui->step(3);
        EXPECT_FALSE(hud->ability_tip()->isVisible());
        ui->move(away + QPointF(40, 20));
        ui->step(3);
        EXPECT_FALSE(hud->ability_tip()->isVisible());
    }
}

}  // namespace
