/*
 * Tests the rules of the hero draft: bans, offers, rerolls, the final pick and how a match state
 * from outside is taken in. A subclass opens the screen's protected members and stands in for its
 * view, so that the rules run with a few labels and buttons. Each test starts with
 * reset_for_match, then calls the rules directly or clicks, feeds states through
 * update_match_state, and reads offers, bans, coins and signals. Draws are seeded and the clock
 * belongs to the fixture, so time passes when a test changes now_ms_.
 */
#include "ui/draft/hero_select_screen.h"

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
#include "ui/controls/label.h"

namespace {

// The rules with the few view elements they write, and reroll controls like a real view's.
class Draft : public HeroSelectScreen {
  public:
    using HeroSelectScreen::_ban_deadline;
    using HeroSelectScreen::_ban_hero;
    using HeroSelectScreen::_ban_mode;
    using HeroSelectScreen::_ban_panel;
    using HeroSelectScreen::_ban_strip;
    using HeroSelectScreen::_banned;
    using HeroSelectScreen::_coins;
    using HeroSelectScreen::_engine_timer_text;
    using HeroSelectScreen::_offers;
    using HeroSelectScreen::_on_select;
    using HeroSelectScreen::_pool;
    using HeroSelectScreen::_reroll_buttons;
    using HeroSelectScreen::_reroll_offer;
    using HeroSelectScreen::_select_random;
    using HeroSelectScreen::_selected_id;
    using HeroSelectScreen::_slot_rerolled;
    using HeroSelectScreen::_timer;
    using HeroSelectScreen::_random_button;

    Draft() {
        // These protected elements belong to the base class; they are made here so that the rules
        // have something to write to.
        _timer = new Label(QString(), this);
        _coin_label = new Label(QString(), this);
        _random_button = new Button(QStringLiteral("random"), this);
        _ban_panel = _build_ban_strip();
    }
    int locked_views = 0;
    int styles_rebuilt = 0;

  protected:
    // Replaces the reroll buttons with one per offer and then runs the base version. Nothing here
    // sets a disabled state, so whatever the tests read from is_disabled() was decided by the base
    // class.
    void _rebuild_cards() override {
        for (auto& [slot, button] : _reroll_buttons) delete button.data();
        _reroll_buttons.clear();
        for (int slot = 0; slot < static_cast<int>(_offers.size()); ++slot)
            _reroll_buttons[slot] = new Button(QStringLiteral("reroll"), this);
        HeroSelectScreen::_rebuild_cards();
    }
    // Counts the calls instead of building a view, so a test can tell how often the locked view
    // was asked for.
    void _show_locked(const QString&) override { ++locked_views; }
    void _rebuild_styles() override { ++styles_rebuilt; }
};

// The arguments of every emission of one signal, in order.
template <typename Arg>
struct Spy {
    std::vector<Arg> calls;
    template <typename Signal>
    Spy(HeroSelectScreen* screen, Signal signal) {
        // The connection lasts as long as the screen, while the lambda writes into this Spy. A Spy
        // therefore has to stay at its address and outlive the last emission.
        QObject::connect(screen, signal, screen, [this](Arg value) { calls.push_back(value); });
    }
    int count() const { return static_cast<int>(calls.size()); }
};

QString ban_label_text(Draft& draft) {
    auto* label = draft.find_as<Label>(QStringLiteral("BanCounter"));
    return label ? label->text() : QStringLiteral("<none>");
}

class HeroSelectScreenTest : public UserDirTest {
  protected:
    // The draw seed is set before the screen is made, so every test starts from the same random
    // sequence whatever ran before it. The hero store is reset and moved to a temporary file
    // because some tests delete heroes from it.
    void SetUp() override {
        UserDirTest::SetUp();
        HeroDB::reset_for_tests();
        HeroDB::set_save_path(user_.file("heroes.json"));
        HeroSelectScreen::seed_draws_for_tests(7);
        harness_ = std::make_unique<UiHarness>(QSize(1280, 720));
        draft_ = new Draft;
        // Replaces the real clock: stepping frames does not move the ban deadline closer, changing
        // now_ms_ does.
        draft_->set_clock([this] { return now_ms_; });
        harness_->stage()->add_child(draft_);
    }
    void TearDown() override {
        harness_.reset();
        HeroDB::reset_for_tests();
        UserDirTest::TearDown();
    }

    // A HeroSelect state for the viewer with that balance and pick.
    Dict state(int coins = 100, bool picked = false, const std::string& hero = "") {
        // Both style lists are emptied to match what a reset leaves, so this state touches the
        // balance and the pick alone unless a test adds a style. An empty hero leaves the record's
        // own gladiatorId in place.
        Dict s = MatchPayloads::hero_select();
        s["activeStyles"] = Dict::array();
        s["blockedStyles"] = Dict::array();
        for (Dict& p : s["players"])
            if (p["id"] == MatchPayloads::VIEWER) {
                p["refreshCoins"] = coins;
                p["hasSelectedGladiator"] = picked;
                if (!hero.empty()) p["gladiatorId"] = hero;
            }
        return s;
    }
    // Deletes from the end of the id list, so it can shrink the roster but not grow it; asking for
    // more heroes than there are fails at the final check.
    void trim_roster(size_t size) {
        std::vector<std::string> ids = GladiatorDB::all_ids();
        while (ids.size() > size) {
            HeroDB::delete_hero(ids.back());
            ids.pop_back();
        }
        ASSERT_EQ(GladiatorDB::all_ids().size(), size);
    }

    std::unique_ptr<UiHarness> harness_;
    Draft* draft_ = nullptr;
    double now_ms_ = 1000.0;
};

struct ModeRow {
    const char* mode;
    bool bans;
};

class DraftModes : public HeroSelectScreenTest, public ::testing::WithParamInterface<ModeRow> {};

// Offers are drawn at once, even while the ban phase runs, and must already avoid the bot bans.
// The random button and the ban strip exclude each other: in ranked the strip shows first, in the
// other modes the button does.
TEST_P(DraftModes, OnlyRankedHasABanPhaseWithTwoBotBans) {
    draft_->reset_for_match(QString::fromUtf8(GetParam().mode));
    const size_t bans = GetParam().bans ? 2 : 0;
    EXPECT_EQ(draft_->_banned.size(), bans);
    EXPECT_EQ(draft_->_ban_mode, GetParam().bans);
    EXPECT_EQ(ban_label_text(*draft_), HeroSelectScreen::ban_counter_text(int(bans)));
    EXPECT_EQ(draft_->_ban_panel->isVisible(), GetParam().bans);
    EXPECT_EQ(draft_->_random_button->isVisible(), !GetParam().bans);
    ASSERT_EQ(draft_->_offers.size(), 3u);
    std::set<QString> distinct(draft_->_offers.begin(), draft_->_offers.end());
    EXPECT_EQ(distinct.size(), 3u);
    for (const QString& id : draft_->_offers)
        EXPECT_EQ(std::count(draft_->_banned.begin(), draft_->_banned.end(), id), 0);
    // The bot-banned heroes' buttons start disabled, the others enabled.
    for (const std::string& id : GladiatorDB::all_ids()) {
        auto* button = draft_->find_as<Button>(QStringLiteral("Ban_") + QString::fromStdString(id));
        ASSERT_TRUE(button) << id;
        const bool banned = std::count(draft_->_banned.begin(), draft_->_banned.end(),
                                       QString::fromStdString(id)) > 0;
        EXPECT_EQ(button->is_disabled(), banned) << id;
        EXPECT_TRUE(button->tooltip_text().endsWith(banned ? QStringLiteral(" — заблокирован")
                                                           : QStringLiteral(" — заблокировать")));
    }
    EXPECT_EQ(draft_->_coins, GameConfig::START_REFRESH_COINS);
}

INSTANTIATE_TEST_SUITE_P(Modes, DraftModes,
                         ::testing::Values(ModeRow{"", false}, ModeRow{"casual", false},
                                           ModeRow{"turbo", false}, ModeRow{"training", false},
                                           ModeRow{"lobby", false}, ModeRow{"ranked", true}),
                         [](const auto& info) {
                             const std::string mode = info.param.mode;
                             // A test name cannot be empty, so the row with the empty mode gets
                             // one of its own.
                             return mode.empty() ? std::string("none") : mode;
                         });

// The rows fit the roster size minus five, held between 0 and 2: 6 gives 1, 7 gives 2, and 40
// still gives 2. Bot bans thus leave at least five heroes wherever the roster had that many.
TEST(HeroSelectRules, BotBansFollowTheRosterSizeOnly) {
    const std::pair<int, int> rows[] = {{0, 0}, {3, 0}, {5, 0}, {6, 1}, {7, 2}, {12, 2}, {40, 2}};
    for (const auto& [roster, bans] : rows)
        EXPECT_EQ(HeroSelectScreen::bot_ban_count(roster), bans) << roster;
}

// Both halves use the same screen, so the empty list at the end also shows that a reset drops the
// earlier ban instead of adding to it.
TEST_F(HeroSelectScreenTest, ASixHeroRosterGivesOneBotBanAndFiveNone) {
    trim_roster(6);
    draft_->reset_for_match("ranked");
    EXPECT_EQ(draft_->_banned.size(), 1u);
    trim_roster(5);
    draft_->reset_for_match("ranked");
    EXPECT_TRUE(draft_->_banned.empty());
}

// During the ban phase the match time is stored without its "s" but not shown. The player's ban
// ends the phase at once, before the deadline, and only then does the stored 27 reach the label.
TEST_F(HeroSelectScreenTest, ThePlayersBanEndsTheBanPhaseAndDrawsThreeFreshOffers) {
    draft_->reset_for_match("ranked");
    draft_->set_timer_text("27s");
    EXPECT_EQ(draft_->_engine_timer_text, "27");
    QString target;
    // Picks the first hero in the pool that is not on offer, so the ban is aimed at a hero outside
    // the current three.
    for (const QString& id : draft_->_pool())
        if (target.isEmpty() && std::count(draft_->_offers.begin(), draft_->_offers.end(), id) == 0)
            target = id;
    ASSERT_FALSE(target.isEmpty());

    auto* button = draft_->find_as<Button>(QStringLiteral("Ban_") + target);
    ASSERT_TRUE(button);
    // Lets the layout run first, since the click needs the button's final position in the window.
    harness_->step(2);
    harness_->click(UiHarness::window_point(button));
    harness_->step();

    EXPECT_EQ(draft_->_banned.size(), 3u);
    EXPECT_EQ(draft_->_banned.back(), target);
    EXPECT_EQ(ban_label_text(*draft_), "заблокировано: 3");
    EXPECT_FALSE(draft_->_ban_mode);
    EXPECT_FALSE(draft_->_ban_panel->isVisible());
    EXPECT_TRUE(draft_->_slot_rerolled.empty());
    ASSERT_EQ(draft_->_offers.size(), 3u);
    for (const QString& id : draft_->_offers)
        EXPECT_EQ(std::count(draft_->_banned.begin(), draft_->_banned.end(), id), 0);
    // The buttons of heroes nobody banned are disabled too, because the ban phase is over.
    for (const std::string& id : GladiatorDB::all_ids())
        EXPECT_TRUE(draft_->find_as<Button>(QStringLiteral("Ban_") + QString::fromStdString(id))
                        ->is_disabled());
    // The stored match countdown shows at once, and a second ban is ignored.
    EXPECT_EQ(draft_->_timer->text(), "27");
    draft_->_ban_hero(draft_->_offers[0]);
    EXPECT_EQ(draft_->_banned.size(), 3u);
}

// The phase lasts six seconds: after 2.5 s there are 3.5 left, shown as 4. While the screen is
// hidden its frames do not look at the deadline, so the phase outlives it by several seconds and
// ends on the first frame after show().
TEST_F(HeroSelectScreenTest, TheDeadlineStartsThePickOnlyWhileVisible) {
    draft_->reset_for_match("ranked");
    draft_->set_timer_text("27s");
    const std::vector<QString> offers = draft_->_offers;
    now_ms_ += 2500;
    harness_->step();
    Label* timer = draft_->_timer;
    EXPECT_EQ(timer->text(), "4");  // 3.5 s left, rounded up; the match time waits
    EXPECT_TRUE(draft_->_ban_mode);

    draft_->hide();
    now_ms_ += 10000;
    harness_->step(3);
    EXPECT_TRUE(draft_->_ban_mode);
    draft_->show();
    harness_->step();
    EXPECT_FALSE(draft_->_ban_mode);
    EXPECT_EQ(timer->text(), "27");
    // Running out of time keeps the offers, unlike the player's own ban, which resets the rerolls
    // and draws again.
    EXPECT_EQ(draft_->_offers, offers);
    EXPECT_TRUE(draft_->_random_button->isVisible());
}

// Each slot has its own free reroll. Using it changes that slot alone, emits no spend, and
// announces the new hero through gladiator_hovered.
TEST_F(HeroSelectScreenTest, RerollsAreFreeOnceThenCostACoinAndKeepOtherSlots) {
    draft_->reset_for_match("casual");
    Spy<int> spent(draft_, &HeroSelectScreen::refresh_coin_spent);
    Spy<QString> hovered(draft_, &HeroSelectScreen::gladiator_hovered);
    // A local match answers the spend at once, before the reroll goes on.
    int fed_back = 0;
    // Runs inside the emission, so update_match_state is entered while _reroll_offer is still at
    // work. The balance must still be 100 at that point: 100 - 1 gives the expected 99, whereas
    // taking the coin off before emitting would feed back 98.
    QObject::connect(draft_, &HeroSelectScreen::refresh_coin_spent, draft_, [&](int amount) {
        ++fed_back;
        draft_->update_match_state(state(draft_->_coins - amount));
    });
    const QString kept1 = draft_->_offers[1], kept2 = draft_->_offers[2];
    const QString first = draft_->_offers[0];

    draft_->_reroll_offer(0);
    EXPECT_EQ(spent.count(), 0);
    ASSERT_EQ(hovered.count(), 1);
    EXPECT_EQ(hovered.calls[0], draft_->_offers[0]);
    EXPECT_NE(draft_->_offers[0], first);
    EXPECT_EQ(draft_->_offers[1], kept1);
    EXPECT_EQ(draft_->_offers[2], kept2);
    EXPECT_FALSE(draft_->_slot_rerolled.count(1));

    const QString second = draft_->_offers[0];
    draft_->_reroll_offer(0);
    ASSERT_EQ(spent.count(), 1);
    EXPECT_EQ(spent.calls[0], 1);
    EXPECT_EQ(fed_back, 1);
    EXPECT_EQ(draft_->_coins, 99);
    EXPECT_NE(draft_->_offers[0], second);
    std::set<QString> distinct(draft_->_offers.begin(), draft_->_offers.end());
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(draft_->_offers[1], kept1);

    // At a balance of 0 the paid reroll is refused and its control disabled; slot 1's free one
    // still works.
    draft_->update_match_state(state(0));
    EXPECT_TRUE(draft_->_reroll_buttons[0]->is_disabled());
    EXPECT_FALSE(draft_->_reroll_buttons[1]->is_disabled());
    const QString stuck = draft_->_offers[0];
    draft_->_reroll_offer(0);
    EXPECT_EQ(draft_->_offers[0], stuck);
    EXPECT_EQ(spent.count(), 1);
    draft_->_reroll_offer(1);
    EXPECT_NE(draft_->_offers[1], kept1);
    EXPECT_EQ(spent.count(), 1);
}

// With three heroes in the pool all of them are on offer and none is left to swap in, so even the
// free rerolls are disabled and a direct call changes nothing.
TEST_F(HeroSelectScreenTest, APoolOfExactlyThreeDisablesEveryReroll) {
    trim_roster(3);
    draft_->reset_for_match("casual");
    ASSERT_EQ(draft_->_offers.size(), 3u);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(draft_->_reroll_buttons[slot]->is_disabled());
    const std::vector<QString> offers = draft_->_offers;
    draft_->_reroll_offer(0);
    EXPECT_EQ(draft_->_offers, offers);

    // With two heroes the offers shrink to two; the list is not filled up with a duplicate.
    trim_roster(2);
    draft_->reset_for_match("casual");
    EXPECT_EQ(draft_->_offers.size(), 2u);
}

TEST_F(HeroSelectScreenTest, BlockedStylesHittingAnOfferRollAllOffersOnce) {
    draft_->reset_for_match("casual");
    draft_->update_match_state(state());  // the first state's empty lists match the reset's
    const std::vector<QString> offers = draft_->_offers;

    // A style none of the offers uses changes nothing.
    std::set<std::string> used;
    for (const QString& id : offers)
        for (const Dict& style : GladiatorDB::get_gladiator(id.toStdString())["styles"])
            used.insert(style.get<std::string>());
    std::string unused;
    for (std::string_view id : GameConfig::STYLE_IDS)
        if (!used.count(std::string(id))) unused = std::string(id);
    ASSERT_FALSE(unused.empty());
    Dict s = state();
    s["blockedStyles"] = Dict::array({unused});
    // Uses up slot 2's free reroll, so the check after the update can tell a harmless change from
    // one that draws again and clears the marks.
    draft_->_reroll_offer(2);
    const std::vector<QString> after_reroll = draft_->_offers;
    draft_->update_match_state(s);
    EXPECT_EQ(draft_->_offers, after_reroll);
    EXPECT_TRUE(draft_->_slot_rerolled.count(2));

    // One that the first offer uses rolls all three anew, every slot's free reroll back.
    const std::string hit =
        GladiatorDB::get_gladiator(draft_->_offers[0].toStdString())["styles"][0].get<std::string>();
    s["blockedStyles"] = Dict::array({hit});
    const int rebuilt = draft_->styles_rebuilt;
    draft_->update_match_state(s);
    EXPECT_EQ(draft_->styles_rebuilt, rebuilt + 1);
    EXPECT_TRUE(draft_->_slot_rerolled.empty());
    for (const QString& id : draft_->_offers)
        EXPECT_FALSE(GladiatorDB::uses_blocked_style(id.toStdString(), {hit}));
    const std::vector<QString> rolled = draft_->_offers;
    // Feeding the same lists again must change nothing, or each state that arrives with a blocked
    // style would shuffle the offers under the player.
    draft_->update_match_state(s);
    EXPECT_EQ(draft_->_offers, rolled);
    EXPECT_EQ(draft_->styles_rebuilt, rebuilt + 1);
}

// The handler answers the pick with a state that reports the same hero, while _on_select is still
// running. That must not emit the signal a second time or alter the pick.
TEST_F(HeroSelectScreenTest, APickIsFinalAndTheStateFedBackChangesNothing) {
    draft_->reset_for_match("casual");
    Spy<QString> selected(draft_, &HeroSelectScreen::gladiator_selected);
    Spy<QString> hovered(draft_, &HeroSelectScreen::gladiator_hovered);
    int fed_back = 0;
    QObject::connect(draft_, &HeroSelectScreen::gladiator_selected, draft_, [&](const QString& id) {
        ++fed_back;
        draft_->update_match_state(state(100, true, id.toStdString()));
    });
    const QString hero = draft_->_offers[1];
    draft_->_on_select(hero);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.calls[0], hero);
    EXPECT_EQ(hovered.count(), 1);
    EXPECT_EQ(fed_back, 1);
    EXPECT_EQ(draft_->_selected_id, hero);
    EXPECT_TRUE(draft_->_random_button->is_disabled());

    const std::vector<QString> offers = draft_->_offers;
    // Every way to change the draft is tried after the pick: another hero, the random pick, a
    // reroll, a ban, and a state that reports no pick and blocks three styles. Pick and offers
    // have to survive them all.
    draft_->_on_select(draft_->_offers[0]);
    draft_->_select_random();
    draft_->_reroll_offer(0);
    draft_->_ban_hero(draft_->_offers[2]);
    Dict s = state(100);
    s["blockedStyles"] = Dict::array({"sect_attack", "sect_evade", "sect_crit"});
    draft_->update_match_state(s);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(draft_->_selected_id, hero);
    EXPECT_EQ(draft_->_offers, offers);
    EXPECT_TRUE(draft_->_banned.empty());
}

// The match's record wins over the local pick only when it reports hasSelectedGladiator as true;
// its gladiatorId alone is not enough. Adopting it shows the locked view but emits nothing.
TEST_F(HeroSelectScreenTest, TheStateAdoptsTheMatchsPickSilently) {
    draft_->reset_for_match("casual");
    Spy<QString> selected(draft_, &HeroSelectScreen::gladiator_selected);
    // Reported false: a local pick stays.
    draft_->_on_select(draft_->_offers[0]);
    const QString local = draft_->_selected_id;
    draft_->update_match_state(state(100, false, "ursa"));
    EXPECT_EQ(draft_->_selected_id, local);
    // Without the viewer's record neither the balance nor the pick moves.
    Dict stranger = state(42, true, "zuus");
    // The viewer's record is found through humanId. With an id no player has, the 42 coins and the
    // pick in the list must be ignored.
    stranger["humanId"] = "nobody";
    draft_->update_match_state(stranger);
    EXPECT_EQ(draft_->_coins, 100);
    EXPECT_EQ(draft_->_selected_id, local);
    stranger["humanId"] = MatchPayloads::VIEWER;
    // Reported true with another hero: it replaces the pick without a signal.
    const std::string other = local == "nevermore" ? "ursa" : "nevermore";
    const int views = draft_->locked_views;
    draft_->update_match_state(state(42, true, other));
    EXPECT_EQ(draft_->_selected_id, QString::fromStdString(other));
    EXPECT_EQ(draft_->_coins, 42);
    EXPECT_EQ(draft_->locked_views, views + 1);
    EXPECT_EQ(selected.count(), 1);
}

TEST_F(HeroSelectScreenTest, TheRandomPickWaitsForThePickPhaseAndTakesAnOffer) {
    draft_->reset_for_match("ranked");
    draft_->_select_random();
    EXPECT_TRUE(draft_->_selected_id.isEmpty());
    // Exactly the length of the ban phase: reaching the deadline is enough, it need not be passed.
    now_ms_ += 6000;
    harness_->step();
    ASSERT_FALSE(draft_->_ban_mode);
    draft_->_select_random();
    EXPECT_EQ(std::count(draft_->_offers.begin(), draft_->_offers.end(), draft_->_selected_id), 1);
    // A teardown reset has no ban phase and clears the pick.
    draft_->reset_for_match();
    EXPECT_FALSE(draft_->_ban_mode);
    EXPECT_TRUE(draft_->_selected_id.isEmpty());
}

// An unknown or empty style gets the same asset as sect_shield, so "warrior" alone does not tell a
// match from the fallback.
TEST(HeroSelectArt, StyleAssetsAndFallbacks) {
    const std::pair<const char*, const char*> rows[] = {
        {"sect_attack", "swordsman"}, {"sect_wisp", "void"}, {"sect_chaos", "chaos"},
        {"sect_shield", "warrior"},   {"nonsense", "warrior"}, {"", "warrior"}};
    for (const auto& [style, name] : rows)
        EXPECT_EQ(HeroSelectScreen::style_asset(style), QString::fromUtf8(name)) << style;
}

}  // namespace
