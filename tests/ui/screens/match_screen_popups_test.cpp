// The match screen's overlays: the pinned statistics and the leave confirmation at the HUD's
// statistics control, and when the talent choice opens and what it sends.
#include <gtest/gtest.h>

#include "services/stats_service.h"
#include "support/match_payloads.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/scroll_container.h"
#include "ui/match_hud/hud_popup.h"
#include "ui/match_hud/vh_control_button.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/screens/match_screen.h"

#undef emit

namespace {

// Puts a match screen on a full HD stage and makes "player" the local player before the first
// state arrives. The stage holds the screen; the fixture keeps a plain pointer to it.
class PopupsTest : public ::testing::Test {
protected:
    PopupsTest() : ui(QSize(1920, 1080)) {
        screen = new MatchScreen();
        ui.stage()->add_child(screen);
        screen->set_human_id("player");
        ui.step();
    }
    // Passes a state in and steps two frames, so the layout has followed before anything is
    // measured or clicked.
    void feed(const Dict& s) {
        screen->update_match_state(s);
        ui.step(2);
    }
    // Clicks at the control's place in the window instead of calling its handler, so a control
    // lying on top would take the press. The test of the talent choice over the popup depends on
    // this.
    void press(Control* control) {
        ui.click(UiHarness::window_point(control));
        ui.step(2);
    }
    Control* stats() { return screen->hud()->stats_button(); }
    // Whether the HUD's statistics control is highlighted, which has to agree with the popup being
    // open.
    bool lit() { return screen->hud()->control_button("stats")->lit(); }
    UiHarness ui;
    MatchScreen* screen = nullptr;
};

TEST_F(PopupsTest, StatisticsToggleLeaveAndCombat) {
    Dict state = MatchPayloads::shop_phase();
    // Damage is looked up by player id, so the key has to match the id given to the screen in the
    // fixture.
    state["damageDealtByPlayerId"] = Dict{{"player", 412.8}};
    feed(state);
    press(stats());
    ASSERT_TRUE(screen->popup()->isVisible());
    EXPECT_TRUE(lit());
    EXPECT_DOUBLE_EQ(screen->popup()->size().width(), 430);
    EXPECT_EQ(screen->popup()->find_as<Label>("Title")->text(), QString::fromUtf8("СТАТИСТИКА МАТЧА"));
    Control* body = screen->popup()->find("MatchStats");
    ASSERT_NE(body, nullptr);
    int rows = 0;
    // Adds 1 for each child with the row's name; other children of the body are not counted.
    for (Control* row : body->child_controls()) rows += row->objectName() == "MatchStatsRow";
    EXPECT_EQ(rows, 8);
    EXPECT_EQ(body->find_as<Label>("MatchStatsDamage")->text(), "412");  // the fraction dropped
    press(stats());
    EXPECT_FALSE(screen->popup()->isVisible());
    EXPECT_FALSE(lit());

    // The leave confirmation, then a second press on the control cancels it.
    press(stats());
    // Leaving from the statistics swaps the popup's content for the confirmation. It stays open
    // and the control stays lit, but the width goes from 430 to 372 and the title back to the
    // default.
    press(screen->popup()->find("LeaveMatch"));
    ASSERT_NE(screen->popup()->find("LeaveConfirm"), nullptr);
    EXPECT_TRUE(lit());
    EXPECT_DOUBLE_EQ(screen->popup()->size().width(), 372);
    EXPECT_EQ(screen->popup()->find_as<Label>("Title")->text(), HudPopup::DEFAULT_TITLE);
    // Closes the popup altogether instead of going back to the statistics.
    press(stats());
    EXPECT_FALSE(screen->popup()->isVisible());

    // Confirming closes the popup before leave_pressed is raised.
    bool open_at_leave = true;
    int leaves = 0;
    // The popup's state is read inside the handler, because afterwards it would be closed in
    // either order. The flag starts as true, so a handler that did not run would fail the check
    // too.
    QObject::connect(screen, &MatchScreenSeam::leave_pressed, [&] {
        ++leaves;
        open_at_leave = screen->popup()->isVisible();
    });
    press(stats());
    press(screen->popup()->find("LeaveMatch"));
    press(screen->popup()->find("ConfirmLeave"));
    EXPECT_EQ(leaves, 1);
    EXPECT_FALSE(open_at_leave);

    // Entering Combat closes it, the confirmation included.
    press(stats());
    press(screen->popup()->find("LeaveMatch"));
    // The phase change alone has to close the popup; no control is pressed here.
    feed(MatchPayloads::combat());
    EXPECT_FALSE(screen->popup()->isVisible());
    EXPECT_FALSE(lit());
}

// Opening takes the shop phase, an offer with options and no talent of that offer already owned.
// Each row breaks one of these conditions, apart from the first, which meets them all.
TEST_F(PopupsTest, TalentChoiceOpensOnlyForAnUnspentOffer) {
    const Dict offer_state = MatchPayloads::shop_phase();
    const Dict& options = offer_state["talentOffer"]["options"];
    ASSERT_FALSE(options.empty());
    // Taken from the offer itself, so that owning it means the offer has been spent.
    const std::string owned_id = dict::get_string(options[0], "id");
    // An owned talent counts when the service can find it for this hero. If it does not know the
    // id, the offer still looks unspent and the choice opens, which is why the last row expects
    // the opposite of this value.
    const bool known = !StatsService::_find_talent("h_warden", owned_id).empty();
    struct Row {
        const char* phase;
        int level;
        bool owns_one;
        bool opens;
    };
    const Row rows[] = {
        {"Shop", 5, false, true}, {"Preparation", 5, false, false}, {"Combat", 5, false, false},
        {"Shop", 0, false, false}, {"Shop", 5, true, !known},
    };
    for (const Row& row : rows) {
        // A panel left open by one row would otherwise decide the result of the next.
        screen->reset_for_match();
        Dict state = offer_state;
        state["phase"] = row.phase;
        // Level 0 stands for no offer at all and empties it; the 5 in the other rows leaves the
        // payload's offer unchanged.
        if (row.level == 0) state["talentOffer"] = Dict::object();
        if (row.owns_one) state["players"][0]["talents"] = Dict::array({owned_id});
        feed(state);
        // Called directly on the HUD, so the result depends on the state and not on whether a
        // button can be clicked in that phase.
        screen->hud()->talent_pressed();
        EXPECT_EQ(screen->talent_panel()->isVisible(), row.opens) << row.phase << row.level << row.owns_one;
    }
}

TEST_F(PopupsTest, ChoiceSendsTheOptionAndCloses) {
    Dict state = MatchPayloads::shop_phase();
    // Placeholders stand between percent signs and are filled from the option's values. In the
    // first text, %dmg% becomes 12, the first of its two numbers, and the percent sign after it
    // stays as text, giving "+12%".
    state["talentOffer"]["options"] = Dict::array(
        {Dict{{"id", "t_edge"}, {"name", "Кромка"}, {"required_level", 5},
              {"description", "Первая атака в бою наносит +%dmg%% урона."}, {"values", Dict{{"dmg", {12, 18}}}}},
         Dict{{"id", "t_wall"}, {"name", "Стена"}, {"required_level", 5},
              {"description", "В начале боя герой получает щит %shield% и %gone%."},
              {"values", Dict{{"shield.value", {40}}}}}});
    feed(state);
    QString chosen;
    QObject::connect(screen, &MatchScreenSeam::talent_chosen, [&](const QString& id) { chosen = id; });
    screen->hud()->talent_pressed();
    ASSERT_TRUE(screen->talent_panel()->isVisible());
    EXPECT_EQ(screen->talent_title()->text(), QString::fromUtf8("ТАЛАНТ · УРОВЕНЬ 5"));
    const size_t children = screen->talent_list()->child_controls().size();
    // Two children for each of the two options: its text and its button.
    EXPECT_EQ(children, 4u);
    EXPECT_EQ(screen->talent_list()->find_as<Label>("TalentText")->text(),
              QString::fromUtf8("Первая атака в бою наносит +12% урона."));
    // The list must be emptied before it is filled again; otherwise the count would grow from 4 to
    // 8.
    screen->hud()->talent_pressed();  // again: the same list, built anew
    ui.step(2);
    EXPECT_EQ(screen->talent_list()->child_controls().size(), children);
    // Centred on the canvas.
    const QRectF rect = screen->talent_panel()->rect();
    EXPECT_NEAR(rect.center().x(), screen->canvas()->size().width() / 2, 0.5);
    EXPECT_NEAR(rect.center().y(), screen->canvas()->size().height() / 2, 0.5);
    UiHarness::save(ui.render(), "hud_talent.png");
    // The search returns the first button of that name, which belongs to the first option, so the
    // id sent has to be t_edge.
    Control* pick = screen->talent_list()->find("TalentPick");
    ASSERT_NE(pick, nullptr);
    press(pick);
    EXPECT_FALSE(screen->talent_panel()->isVisible());
    EXPECT_EQ(chosen, "t_edge");
    // The close button sends nothing.
    chosen.clear();
    // The id from the earlier pick was cleared first, so anything found in it afterwards would
    // come from the close button.
    screen->hud()->talent_pressed();
    press(screen->talent_panel()->find("TalentClose"));
    EXPECT_FALSE(screen->talent_panel()->isVisible());
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(PopupsTest, TalentChoiceLiesAboveThePopupAndItsBackdrop) {
    feed(MatchPayloads::shop_phase());
    // The statistics are opened first, so the choice has to come up over a popup that is already
    // there.
    press(stats());
    ASSERT_TRUE(screen->popup()->isVisible());
    screen->hud()->talent_pressed();
    ui.step(2);
    QString chosen;
    QObject::connect(screen, &MatchScreenSeam::talent_chosen, [&](const QString& id) { chosen = id; });
    // The press reaches the choice, not the backdrop, which would only close the popup.
    press(screen->talent_list()->find("TalentPick"));
    EXPECT_FALSE(chosen.isEmpty());
    EXPECT_FALSE(screen->talent_panel()->isVisible());
}

// Four long options of a level-10 offer overflow the panel: the list scrolls, and every text
// and button keeps clear of the bar, at both window sizes.
TEST_F(PopupsTest, ALongOfferScrollsWithItsLinesClearOfTheBar) {
    Dict state = MatchPayloads::shop_phase();
    Dict options = Dict::array();
    const char* texts[] = {
        "Каждые несколько ударов по врагу и каждая ульта врага разрывают его плоть чистым уроном.",
        "ЦЕПНОЙ ХОЛОД отскакивает от врага снова и снова — тем чаще, чем сильнее он заморожен.",
        "Каждый вихрь на время прибавляет герою урон атаки и отнимает столько же у врага.",
        "Критический удар с шансом выпускает веер клинков, чей урон растёт от шанса крита.",
    };
    for (int i = 0; i < 4; ++i)
        options.push_back(Dict{{"id", "t_" + std::to_string(i)}, {"required_level", 10}, {"description", texts[i]}});
    // The whole offer is replaced, level included, and the title is expected to show that level.
    state["talentOffer"] = Dict{{"level", 10}, {"options", options}};
    // One screen goes through both window sizes; the reset and the new state make each pass start
    // afresh.
    for (QSize window : {QSize(1280, 720), QSize(1920, 1080)}) {
        SCOPED_TRACE(window.width());
        ui.resize(window);
        screen->reset_for_match();
        feed(state);
        screen->hud()->talent_pressed();
        ui.step(3);
        ASSERT_TRUE(screen->talent_panel()->isVisible());
        EXPECT_EQ(screen->talent_title()->text(), QString::fromUtf8("ТАЛАНТ · УРОВЕНЬ 10"));
        auto* scroll = screen->talent_panel()->find_as<ScrollContainer>("TalentScroll");
        ASSERT_NE(scroll, nullptr);
        // The rest depends on this: if the list fitted, there would be no overflow for its lines
        // to keep clear of.
        EXPECT_GT(scroll->content_size().height(), scroll->size().height()) << "the list does not scroll";
        // Panel and scroll view have different parents, so both are mapped to the scene before
        // they are compared.
        const QRectF panel = screen->talent_panel()->mapRectToScene(screen->talent_panel()->local_rect());
        EXPECT_TRUE(panel.contains(scroll->mapRectToScene(scroll->local_rect())));
        // The bar's left edge in the scroll view's own coordinates. The lines below are mapped
        // into the same ones, so stage scaling does not affect the comparison.
        const double bar_left = scroll->size().width() - ScrollContainer::BAR_THICKNESS;
        int lines = 0;
        for (Control* line : screen->talent_list()->child_controls()) {
            const QRectF r = line->mapRectToItem(scroll, line->local_rect());
            EXPECT_LE(r.right(), bar_left) << line->objectName().toStdString();
            EXPECT_GE(r.left(), 0.0);
            ++lines;
        }
        // A text and a button for each of the four options. The count also shows that the loop
        // above had lines to check.
        EXPECT_EQ(lines, 8);
        // Keeping clear of the bar must not be bought with a narrow column, so the text keeps at
        // least 390 units.
        EXPECT_GE(screen->talent_list()->find_as<Label>("TalentText")->size().width(), 390.0);
        // Scrolled to the end, the last button still sits clear of the bar.
        scroll->set_scroll_v(scroll->max_scroll().y());
        // Lets the view settle at its new position before the picture is drawn.
        ui.step(2);
        const QString name = QString("hud_talent_level10_%1.png").arg(window.width());
        EXPECT_FALSE(UiHarness::save(ui.render(), name).isEmpty());
    }
}

// Eight players with long names and large damage: every row's figures end left of the scroll
// bar, and the leave button lies wholly inside the popup, at 16:9 and at 5:4.
TEST_F(PopupsTest, StatisticsFitClearOfTheBarWithTheLeaveButtonInside) {
    Dict state = MatchPayloads::shop_phase();
    Dict damage = Dict::object();
    // Long names and six-digit damage go to each player, under the player's own id, to press the
    // columns together from both sides.
    for (Dict& p : state["players"]) {
        p["name"] = "Очень длинное имя игрока " + dict::get_string(p, "id");
        damage[dict::get_string(p, "id")] = 123456.7;
    }
    state["damageDealtByPlayerId"] = damage;
    // Scene units of a scaled stage carry rounding in the last digits.
    auto within = [](const QRectF& outer, const QRectF& inner) {
        // QRectF::contains accepts touching edges, so growing the outer rectangle by a millionth
        // per side is enough to absorb the rounding.
        return outer.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(inner);
    };
    for (QSize window : {QSize(1280, 720), QSize(1920, 1080), QSize(1280, 1024)}) {
        // Traced by height, because two of the three windows are 1280 wide.
        SCOPED_TRACE(window.height());
        ui.resize(window);
        screen->reset_for_match();
        feed(state);
        press(stats());
        ui.step(20);
        HudPopup* popup = screen->popup();
        ASSERT_TRUE(popup->isVisible());
        const QRectF box = popup->mapRectToScene(popup->local_rect());
        // The content lies directly inside the scroll view. If that nesting changed, the cast
        // would give null and the check below would stop the test.
        auto* scroll = dynamic_cast<ScrollContainer*>(popup->content()->parentItem());
        ASSERT_NE(scroll, nullptr);
        const double bar_left = scroll->size().width() - ScrollContainer::BAR_THICKNESS;
        int rows = 0;
        for (Control* row : popup->find("MatchStats")->child_controls()) {
            // The statistics body has other children besides the player rows, and these are passed
            // over.
            if (row->objectName() != "MatchStatsRow") continue;
            ++rows;
            for (Control* figure : row->child_controls()) {
                const QRectF r = figure->mapRectToItem(scroll, figure->local_rect());
                EXPECT_LE(r.right(), bar_left) << figure->objectName().toStdString();
            }
        }
        EXPECT_EQ(rows, 8);
        Control* leave = popup->find("LeaveMatch");
        const QRectF button = leave->mapRectToScene(leave->local_rect());
        // Inside the popup's box is not enough: a button scrolled partly out of view could still
        // lie within it. The second check therefore uses the visible part of the scroll view.
        EXPECT_TRUE(within(box, button)) << "the leave button pokes out below the popup";
        const QRectF visible = scroll->mapRectToScene(scroll->local_rect());
        EXPECT_TRUE(within(visible, button)) << "the leave button is cut by the scrolled view";
        const QString name = QString("hud_match_stats_%1x%2.png").arg(window.width()).arg(window.height());
        EXPECT_FALSE(UiHarness::save(ui.render(), name).isEmpty());
        // The control is a toggle, so the popup is closed here for the press in the next pass to
        // open it.
        press(stats());
    }
}

}  // namespace
