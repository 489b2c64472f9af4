#include "ui/draft/arena_draft_screen.h"

#include <gtest/gtest.h>

#include <set>

#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "support/match_payloads.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/label.h"
#include "ui/draft/draft_client_chrome.h"
#include "ui/draft/draft_dossier.h"
#include "ui/draft/draft_offer_slot.h"
#include "ui/draft/null_draft_backdrop.h"

// Reads and drives what the screen keeps to itself.
class ArenaDraftScreenProbe {
  public:
    // Returns a copy, so a list taken before a click or a reroll still holds the offers as they
    // were at that moment.
    static std::vector<QString> offers(ArenaDraftScreen& s) { return s._offers; }
    static bool ban_mode(ArenaDraftScreen& s) { return s._ban_mode; }
    static QString selected(ArenaDraftScreen& s) { return s._selected_id; }
    static void show_locked(ArenaDraftScreen& s, const QString& id) { s._show_locked(id); }
    static void reroll(ArenaDraftScreen& s, int slot) { s._reroll_offer(slot); }
    static void set_coins(ArenaDraftScreen& s, int coins) { s.set_refresh_coins(coins); }
    static QString picked_sheet(ArenaDraftScreen& s) { return s._picked_sheet; }
};

namespace {

using Probe = ArenaDraftScreenProbe;

// Gives a test its own hero file and a known draw seed, and undoes the global changes afterwards.
// The screen exists only after open(), because the window size and stretch differ between tests.
class ArenaDraftScreenTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        HeroDB::reset_for_tests();
        // Hero edits, such as the deletions in the reroll test, go to the temporary directory and
        // leave the user's heroes untouched.
        HeroDB::set_save_path(user_.file("heroes.json"));
        // Fixes the random sequence, so the offers drawn by a reset are the same on every run.
        HeroSelectScreen::seed_draws_for_tests(11);
    }
    void TearDown() override {
        // The UI goes first, while the hero database it draws from is still as the test left it.
        harness_.reset();
        HeroDB::reset_for_tests();
        // The ranked test sets this global to 30. Without the restore, later tests in the same
        // process would compute timer ratios from that value.
        GameConfig::HERO_SELECT_SECONDS = select_seconds_;
        UserDirTest::TearDown();
    }

    // The screen on a window-sized layer of that many pixels, its content stretched by s.
    void open(QSize window, double stretch = 1.0) {
        harness_ = std::make_unique<UiHarness>(window);
        Stage* stage = harness_->add_stage(QSizeF(), Stage::Fit::Physical);
        holder_ = new Control;
        holder_->set_mouse_filter(Control::MouseFilter::Ignore);
        holder_->setScale(stretch);
        // A stretched holder is sized in its own units so that it covers the window after scaling:
        // at stretch 2, 1920 / 2 = 960 units drawn at double size are 1920 pixels again.
        if (stretch == 1.0) holder_->set_full_rect();
        else holder_->set_size(QSizeF(window) / stretch);
        stage->add_child(holder_);
        screen_ = new ArenaDraftScreen;
        // The clock is set before the screen joins the tree, so no time is read from another
        // source. It reads now_ms_ on each call, and time therefore stands still until a test adds
        // to it.
        screen_->set_clock([this] { return now_ms_; });
        holder_->add_child(screen_);
        harness_->step(3);
    }
    // The cast is unchecked and holds only while the screen under test runs with the null
    // backdrop.
    NullDraftBackdrop* backdrop() const { return static_cast<NullDraftBackdrop*>(screen_->backdrop()); }
    OfferSlot* slot(int i) { return harness_->find_as<OfferSlot>(QStringLiteral("OfferSlot%1").arg(i)); }
    Control* in_slot(int i, const QString& name) { return slot(i)->find(name); }
    // A rect in window pixels.
    QRectF window_rect(const Control* control) const {
        // Mapping to the scene applies every scale between the control and the window, so results
        // can be compared across stretches.
        return control->mapRectToScene(control->local_rect());
    }

    // A HeroSelect state of eight players, `picked` of the others with heroes, the viewer
    // still choosing.
    Dict state(int picked = 0) {
        Dict s = MatchPayloads::hero_select();
        s["activeStyles"] = Dict::array();
        s["blockedStyles"] = Dict::array();
        // Counts the players other than the viewer. With picked = 2 the first two of them get
        // heroes, wherever the viewer stands in the list.
        int k = 0;
        const std::vector<std::string> heroes = GladiatorDB::all_ids();
        for (Dict& p : s["players"]) {
            p["refreshCoins"] = 1;
            const bool viewer = p["id"] == MatchPayloads::VIEWER;
            const bool chosen = !viewer && k < picked;
            p["hasSelectedGladiator"] = chosen;
            // The modulo reuses heroes from the start if there are fewer heroes than picks.
            if (chosen) p["gladiatorId"] = heroes[k % heroes.size()];
            if (!viewer) ++k;
        }
        return s;
    }

    std::unique_ptr<UiHarness> harness_;
    Control* holder_ = nullptr;
    ArenaDraftScreen* screen_ = nullptr;
    // Milliseconds. The start is not zero, so what the timer shows has to come from elapsed time
    // and not from the raw reading.
    double now_ms_ = 500.0;
    // Read when the fixture is constructed, before a test body can change the global.
    double select_seconds_ = GameConfig::HERO_SELECT_SECONDS;
};

// One window and the layout expected in it. u is the number of window pixels per interface unit;
// the remaining figures are in units, so tests multiply them by u before comparing with pixels.
struct LayoutRow {
    QSize window;
    double stretch;
    // The figures depend on each other: column is the window height in units less top and 132
    // (1080 - 103 - 132 = 845), main_width is stage_width - 400, and card_top is column - 72 - 157
    // (845 - 229 = 616).
    double u, top, column, main_width, stage_width, card_top;
};

class DraftLayout : public ArenaDraftScreenTest, public ::testing::WithParamInterface<LayoutRow> {};

TEST_P(DraftLayout, FitsThePhysicalWindow) {
    const LayoutRow row = GetParam();
    open(row.window, row.stretch);
    screen_->reset_for_match("casual");
    screen_->update_match_state(state(2));
    harness_->step(4);

    EXPECT_NEAR(screen_->ui_scale(), row.u, 1e-3);
    EXPECT_DOUBLE_EQ(screen_->content_top(), row.top);
    EXPECT_NEAR(screen_->physical_size().width(), row.window.width(), 0.01);
    // The layer cancels the stretch: at stretch 2 it is scaled by 0.5, which brings its content
    // back to real pixels.
    EXPECT_NEAR(screen_->physical_layer()->scale(), 1.0 / row.stretch, 1e-9);
    // Everything below in window pixels: the same whatever the content stretch.
    const double u = row.u;
    const QRectF board = window_rect(harness_->find("DraftBoard"));
    EXPECT_NEAR(board.width(), row.main_width * u, 0.05);
    EXPECT_NEAR(board.height(), (row.column - 72) * u, 0.05);
    EXPECT_NEAR(board.top(), (row.top + 72) * u, 0.05);
    const QRectF roster = window_rect(harness_->find("RosterPanel"));
    EXPECT_NEAR(roster.width(), 310 * u, 0.05);
    // A panel 310 wide that starts 340 from the right edge leaves a margin of 30 units: 1580 to
    // 1890 on a 1920 stage.
    EXPECT_NEAR(roster.left(), (row.stage_width - 340) * u, 0.05);
    EXPECT_NEAR(roster.height(), row.column * u, 0.05);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(slot(i)) << i;
        // The three slots share the board width less 30 units: (1520 - 30) / 3 is about 496.67.
        // The slot's size is in units, hence no factor u here.
        EXPECT_NEAR(slot(i)->size().width(), (row.main_width - 30) / 3, 0.05) << i;
        EXPECT_NEAR(slot(i)->card_top(), row.card_top, 0.05) << i;
        const QRectF art = window_rect(in_slot(i, "ArtTarget"));
        EXPECT_NEAR(art.bottom(), board.top() + row.card_top * u, 0.05) << i;
    }
    // The backdrop fills the window below the header.
    const QRectF back = window_rect(screen_->backdrop());
    EXPECT_NEAR(back.top(), 68 * u, 0.05);
    EXPECT_NEAR(back.bottom(), row.window.height(), 0.05);
    // The stretched 1920×1080 row has the same window size, so the stretch is tested too;
    // otherwise that row would overwrite the picture.
    if (row.window == QSize(1920, 1080) && row.stretch == 1.0)
        UiHarness::save(harness_->render(), "hero_1080.png");
}

// The 1280×720 row is the scaled one: at 0.78 pixels a unit the stage is about 1641 × 923 units,
// so column is about 698 and main_width about 1241. The last row repeats the first at stretch 2
// with identical expectations, which is how independence from the stretch is checked.
INSTANTIATE_TEST_SUITE_P(
    Windows, DraftLayout,
    ::testing::Values(LayoutRow{{1920, 1080}, 1.0, 1.0, 103, 845, 1520, 1920, 616},
                      LayoutRow{{1280, 720}, 1.0, 0.78, 93, 720 / 0.78 - 225, 1280 / 0.78 - 400, 1280 / 0.78,
                                720 / 0.78 - 225 - 72 - 157},
                      LayoutRow{{2560, 1080}, 1.0, 1.0, 103, 845, 2160, 2560, 616},
                      LayoutRow{{1920, 1080}, 2.0, 1.0, 103, 845, 1520, 1920, 616}));

TEST_F(ArenaDraftScreenTest, ShortDragsPickLongDragsTurnAndTheWheelOnlyTurns) {
    open(QSize(1920, 1080));
    screen_->reset_for_match("casual");
    harness_->step(3);
    std::vector<QString> picks;
    QObject::connect(screen_, &DraftScreenSeam::gladiator_selected, [&](const QString& id) { picks.push_back(id); });
    const QString hero = Probe::offers(*screen_)[1];
    const QPointF at = UiHarness::window_point(in_slot(1, "ArtTarget"));
    NullDraftBackdrop::Actor* actor = backdrop()->actor_at(1);
    ASSERT_TRUE(actor);

    // The wheel turns the hero, is consumed and picks nothing.
    harness_->wheel(at, 120);
    // A wheel notch of 120 turns by 0.23 against its sign. The -240 that follows adds 0.46, which
    // ends 0.23 on the other side of the start.
    EXPECT_NEAR(actor->target_yaw(), NullDraftBackdrop::OFFER_YAW - 0.23, 1e-9);
    harness_->wheel(at, -240);
    EXPECT_NEAR(actor->target_yaw(), NullDraftBackdrop::OFFER_YAW + 0.23, 1e-9);
    EXPECT_TRUE(picks.empty());

    // A drag of 5 units turns by 0.012 a unit past the threshold and does not pick.
    const double before = actor->target_yaw();
    harness_->press(at);
    harness_->move(at + QPointF(3, 0));
    harness_->move(at + QPointF(5, 0));
    harness_->release(at + QPointF(5, 0));
    harness_->step();
    // The expected 2 is the step from offset 3 to offset 5, the move that makes this a drag: 2 ×
    // 0.012 = 0.024. The first 3 units contribute nothing.
    EXPECT_NEAR(actor->target_yaw(), before + 2 * 0.012, 1e-9);
    EXPECT_TRUE(picks.empty());

    // Four units are still a click; it picks.
    harness_->press(at);
    harness_->move(at + QPointF(2, 0));
    harness_->move(at + QPointF(4, 0));
    harness_->release(at + QPointF(4, 0));
    harness_->step(2);
    // Comparing the whole list also proves that the pick was signalled once, and that neither the
    // wheel nor the drag left a late one behind.
    ASSERT_EQ(picks, std::vector<QString>{hero});
    EXPECT_EQ(screen_->chrome()->phase(), "waiting");
    EXPECT_EQ(backdrop()->standing(), std::vector<QString>{hero});
    // After a pick the backdrop gets a single rectangle for the chosen hero in place of one per
    // offer.
    ASSERT_EQ(backdrop()->rects().size(), 1u);
    EXPECT_TRUE(backdrop()->picked_mode());
}

// Releasing a drag has to clear the drag state. If it lingered, the next plain click on the card
// would be swallowed as part of the turn.
TEST_F(ArenaDraftScreenTest, TheClickAfterATurningDragPicks) {
    open(QSize(1920, 1080));
    screen_->reset_for_match("casual");
    harness_->step(3);
    int picks = 0;
    QObject::connect(screen_, &DraftScreenSeam::gladiator_selected, [&] { ++picks; });
    const QPointF at = UiHarness::window_point(in_slot(0, "ArtTarget"));
    harness_->press(at);
    harness_->move(at + QPointF(30, 0));
    harness_->release(at + QPointF(30, 0));
    EXPECT_EQ(picks, 0);
    harness_->click(at);
    EXPECT_EQ(picks, 1);
}

TEST_F(ArenaDraftScreenTest, RerollCaptionsAndWhenTheyAreDisabled) {
    open(QSize(1920, 1080));
    screen_->reset_for_match("casual");
    harness_->step(3);
    auto reroll = [&](int i) { return harness_->find_as<Button>(QStringLiteral("Reroll%1").arg(i)); };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(reroll(i)->text(), "Обновить · бесплатно");
    // With no coins, slot 0 can still use its free reroll, but the next one costs a coin it cannot
    // pay. The free reroll is counted per slot, so slot 1 stays enabled.
    Probe::set_coins(*screen_, 0);
    Probe::reroll(*screen_, 0);
    harness_->step(2);
    EXPECT_EQ(reroll(0)->text(), "Обновить · 1 коин");
    EXPECT_TRUE(reroll(0)->is_disabled());
    EXPECT_FALSE(reroll(1)->is_disabled());
    Probe::set_coins(*screen_, 1);
    // There is no step between the new coin count and this check: the buttons must be updated
    // within the call itself.
    EXPECT_FALSE(reroll(0)->is_disabled());

    // Three heroes in the pool: no replacement left for any slot.
    std::vector<std::string> ids = GladiatorDB::all_ids();
    // The three offers use up a pool of three, so even a free reroll has nothing to draw and is
    // disabled.
    while (ids.size() > 3) {
        HeroDB::delete_hero(ids.back());
        ids.pop_back();
    }
    screen_->reset_for_match("casual");
    harness_->step(2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(reroll(i)->is_disabled()) << i;
}

TEST_F(ArenaDraftScreenTest, TheRandomPickTakesOnlyAnOfferAndOnlyInThePickPhase) {
    open(QSize(1920, 1080));
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        // The seed must be set before the reset, because the reset is what draws the offers.
        HeroSelectScreen::seed_draws_for_tests(seed);
        screen_->reset_for_match("casual");
        harness_->step(2);
        // Taken before the click, so the pick is compared with what was on offer at that time.
        const std::vector<QString> offers = Probe::offers(*screen_);
        harness_->click(UiHarness::window_point(harness_->find("RandomHero")));
        const QString picked = Probe::selected(*screen_);
        EXPECT_NE(std::find(offers.begin(), offers.end(), picked), offers.end()) << seed;
    }
    screen_->reset_for_match("ranked");
    harness_->step(2);
    EXPECT_FALSE(harness_->find("RandomHero")->isVisible());
    // Ranked opens with the ban phase. The empty selection also shows that the reset dropped the
    // hero picked in the last casual round.
    EXPECT_TRUE(Probe::selected(*screen_).isEmpty());
}

TEST_F(ArenaDraftScreenTest, TheRosterCountsTheReadySeats) {
    open(QSize(1920, 1080));
    screen_->reset_for_match("casual");
    harness_->step(2);
    // Reads the bar as booleans: a segment counts as lit only if its colour is exactly the
    // screen's GREEN.
    auto segments = [&] {
        std::vector<bool> lit;
        for (Control* c : harness_->find("ReadyBar")->child_controls())
            lit.push_back(static_cast<ColorRect*>(c)->colour() == ArenaDraftScreen::GREEN);
        return lit;
    };
    auto count = [&] { return harness_->find_as<Label>("ReadyCount")->text(); };
    // Before any match state arrives the bar still holds one unlit segment, while the count reads
    // zero of zero.
    EXPECT_EQ(segments(), std::vector<bool>{false});
    EXPECT_EQ(count(), "0 / 0");

    screen_->update_match_state(state(2));
    harness_->step(3);
    EXPECT_EQ(segments(), (std::vector<bool>{true, true, false, false, false, false, false, false}));
    EXPECT_EQ(count(), "2 / 8");
    EXPECT_EQ(harness_->find("RosterList")->child_controls().size(), 8u);
    // Eight rows share the column; none is below the minimum.
    const double row = harness_->find("RosterRow0")->size().height();
    EXPECT_GE(row, ArenaDraftScreen::ROW_MIN_HEIGHT);
    EXPECT_EQ(harness_->find_as<Label>("DraftSubtitle")->text(), "НАЧАЛО МАТЧА · 8 ГЛАДИАТОРОВ");

    // A state every frame still shows the rows one below the other after that frame.
    for (int frame = 0; frame < 3; ++frame) {
        screen_->update_match_state(state(3));
        // Only one frame passes between updates, so rows that needed a second frame to be laid out
        // would still lie on top of each other here.
        harness_->step(1);
    }
    const std::vector<Control*> rows = harness_->find("RosterList")->child_controls();
    ASSERT_EQ(rows.size(), 8u);
    for (size_t k = 1; k < rows.size(); ++k) {
        EXPECT_GE(rows[k]->position().y(), rows[k - 1]->position().y() + ArenaDraftScreen::ROW_MIN_HEIGHT) << k;
    }
}

// The ban lasts 6 seconds on the screen's own clock, while the pick time comes from the text
// passed in. That text arrives during the ban and must be kept until the pick phase begins.
TEST_F(ArenaDraftScreenTest, RankedCountsTheBanDownThenTheEnginesPickTime) {
    open(QSize(1280, 720));
    screen_->reset_for_match("ranked");
    screen_->set_timer_text("24s");
    harness_->step(2);
    DraftClientChrome* chrome = screen_->chrome();
    EXPECT_EQ(chrome->phase(), "ban");
    EXPECT_EQ(chrome->timer->text(), "00:06");
    EXPECT_NEAR(chrome->target_ratio(), 1.0, 1e-3);
    EXPECT_EQ(chrome->timer_caption->text(), "ДО КОНЦА БАНА");
    // Nobody stands on the backdrop during the ban; the three offers appear only with the pick
    // phase.
    EXPECT_TRUE(backdrop()->rects().empty());
    EXPECT_TRUE(backdrop()->standing().empty());
    UiHarness::save(harness_->render(), "draft_screen_ban_1280x720.png");

    now_ms_ += 3000;
    harness_->step();
    EXPECT_NEAR(chrome->target_ratio(), 0.5, 1e-3);
    EXPECT_EQ(chrome->timer->text(), "00:03");
    // Together with the 3000 before it this makes 6001 ms, just past the end of the 6 second ban.
    now_ms_ += 3001;
    harness_->step();
    EXPECT_EQ(chrome->phase(), "pick");
    EXPECT_EQ(chrome->timer->text(), "00:24");
    EXPECT_NEAR(chrome->target_ratio(), 24.0 / GameConfig::HERO_SELECT_SECONDS, 1e-9);
    EXPECT_EQ(backdrop()->rects().size(), 3u);
    EXPECT_EQ(backdrop()->standing(), Probe::offers(*screen_));

    // The new length is used at the next timer text: 24 / 30 = 0.8.
    GameConfig::HERO_SELECT_SECONDS = 30;
    screen_->set_timer_text("24s");
    EXPECT_EQ(chrome->timer->text(), "00:24");
    EXPECT_NEAR(chrome->target_ratio(), 0.8, 1e-9);
    screen_->set_timer_text("0s");
    EXPECT_EQ(chrome->timer->text(), "00:00");
    EXPECT_NEAR(chrome->target_ratio(), 0.0, 1e-9);
}

// Near the top edge the tooltip hangs 10 pixels below its owner, elsewhere it stands 12 above. In
// both cases it is kept 14 pixels away from the window's sides.
TEST_F(ArenaDraftScreenTest, TooltipsSitBelowOwnersNearTheTopElseAboveInsideTheWindow) {
    open(QSize(1920, 1080));
    screen_->reset_for_match("casual");
    Dict s = state();
    s["activeStyles"] = Dict::array({"sect_attack", "sect_evade"});
    screen_->update_match_state(s);
    harness_->step(3);
    Control* tooltip = screen_->tooltip();

    Control* badge = harness_->find("MatchStyles")->find("Style_sect_attack");
    ASSERT_TRUE(badge);
    harness_->move(UiHarness::window_point(badge));
    harness_->step(2);
    ASSERT_TRUE(tooltip->isVisible());
    EXPECT_EQ(harness_->find_as<Label>("TooltipCaption")->text(), "ДОСТУПЕН В ЭТОМ МАТЧЕ");
    QRectF tip = window_rect(tooltip), owner = window_rect(badge);
    EXPECT_NEAR(tip.top(), owner.bottom() + 10, 0.5);
    EXPECT_NEAR(tip.left(), 14, 0.5);  // the badge sits near the left edge

    // The rightmost slot is used because its tooltip is the one that could run past the right
    // edge, where the limit is 1920 - 14 = 1906.
    Control* skill = in_slot(2, "Skill_ultimate");
    harness_->move(UiHarness::window_point(skill));
    harness_->step(2);
    ASSERT_TRUE(tooltip->isVisible());
    EXPECT_EQ(screen_->tooltip_owner(), skill);
    EXPECT_TRUE(harness_->find_as<Label>("TooltipCaption")->text().startsWith("УЛЬТИМЕЙТ · "));
    tip = window_rect(tooltip);
    owner = window_rect(skill);
    EXPECT_NEAR(tip.bottom(), owner.top() - 12, 0.5);
    EXPECT_LE(tip.right(), 1920 - 14 + 0.5);

    // A point inside the 68 pixel header, off both owners, so the tooltip has to close.
    harness_->move(QPointF(900, 40));
    harness_->step();
    EXPECT_FALSE(tooltip->isVisible());
}

// A window 800 pixels high gets the short dossier and one of 801 the full one. Crossing that limit
// must keep the hero and the open sheet.
TEST_F(ArenaDraftScreenTest, ThePickedViewKeepsItsSheetAcrossTheCompactSwitch) {
    open(QSize(1280, 800));
    screen_->reset_for_match("casual");
    harness_->step(2);
    const QString hero = Probe::offers(*screen_)[0];
    harness_->click(UiHarness::window_point(in_slot(0, "ArtTarget")));
    harness_->step(3);
    auto* dossier = harness_->find_as<DraftDossier>("Dossier");
    ASSERT_TRUE(dossier);
    EXPECT_TRUE(dossier->short_form());
    EXPECT_TRUE(harness_->find("PickedView")->isVisible());
    EXPECT_FALSE(harness_->find("DraftBoard")->isVisible());
    harness_->click(UiHarness::window_point(harness_->find("PickedTalentsTab")));
    EXPECT_EQ(Probe::picked_sheet(*screen_), "talents");

    // The same hero again draws nothing anew.
    Probe::show_locked(*screen_, hero);
    // Comparing pointers shows that the dossier was kept and not rebuilt, which would have lost
    // the open tab.
    EXPECT_EQ(harness_->find_as<DraftDossier>("Dossier"), dossier);

    harness_->resize(QSize(1280, 801));
    harness_->step(3);
    // The old pointer is used on purpose: the same dossier object changes its form when the window
    // is resized.
    EXPECT_FALSE(dossier->short_form());
    EXPECT_EQ(dossier->sheet(), "talents");
    EXPECT_EQ(dossier->hero_id(), hero);
    // One rectangle, the model area, for the picked hero.
    ASSERT_EQ(backdrop()->rects().size(), 1u);
    // The rectangles handed to the backdrop are in window pixels, not in interface units.
    EXPECT_EQ(backdrop()->rects()[0], window_rect(harness_->find("PickedModelInput")));
    UiHarness::save(harness_->render(), "draft_picked_1280x801.png");
}

// Both functions are static, so no screen or harness is needed. An unknown or empty mode falls
// back to the casual label, and an unknown style gives an empty text.
TEST(ArenaDraftTexts, ModeLabelsAndStyleDescriptions) {
    const std::pair<const char*, const char*> modes[] = {
        {"training", "Тренировка"}, {"bots", "Тренировка"},  {"ranked", "Рейтинговый режим"},
        {"casual", "Обычная игра"}, {"lobby", "Лобби"},      {"", "Обычная игра"},
        {"turbo", "Обычная игра"},
    };
    for (const auto& [mode, label] : modes) EXPECT_EQ(ArenaDraftScreen::mode_label(mode), label) << mode;
    EXPECT_EQ(ArenaDraftScreen::style_description("sect_attack"),
              "Скорость атаки героя растёт на 8 / 16 / 28 / 45%, урон его ударов — на 5 / 10 / 18 / 30%.");
    EXPECT_EQ(ArenaDraftScreen::style_description("no_such_style"), "");
}

}  // namespace
