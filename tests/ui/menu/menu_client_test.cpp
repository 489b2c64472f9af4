// The lobby screen and its menu client on the offscreen bench: views, the underline, Esc,
// the search display, the play-button rule on real parties and the fit to taller windows.
#include "ui/menu/menu_client.h"

#include <gtest/gtest.h>

#include <memory>

#include "app_core/game_settings.h"
#include "app_core/profile_store.h"
#include "net/loopback_steam.h"
#include "net/loopback_steam_network.h"
#include "net/steam_identity.h"
#include "net/steam_party.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/ui_text_fit.h"
#include "ui/controls/button.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/label.h"
#include "ui/kit/menu_button.h"
#include "ui/menu/menu_hero.h"
#include "ui/menu/menu_page.h"
#include "ui/menu/menu_season.h"
#include "ui/menu/play_plate.h"
#include "ui/screens/lobby_screen.h"

namespace {

// Counts the emissions of a signal of the lobby screen.
struct Spy {
    int hits = 0;
    template <typename Signal>
    Spy(LobbyScreen* source, Signal signal) {
        // The lambda keeps this Spy's address, and the connection lasts as long as the screen. So
        // a Spy must not be copied or moved, and its signal should not fire after it goes out of
        // scope. The generic parameter pack accepts signals with any arguments.
        QObject::connect(source, signal, source, [this](auto&&...) { ++hits; });
    }
    int count() const { return hits; }
};

class MenuClientTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        // Settings and profile are static data, so without the resets a name or a dimmed menu set
        // by one test would carry over into the next.
        GameSettings::reset_for_tests();
        ProfileStore::reset_for_tests();
        build(QSize(1280, 720));
    }
    // A test may call this again for another window size. The old screen is deleted while its
    // harness still exists; on the first call lobby_ is null and the delete does nothing.
    void build(QSize window) {
        delete lobby_;
        harness_ = std::make_unique<UiHarness>(window);
        lobby_ = new LobbyScreen;
        // The menu covers the window in pixels, as on a window-sized layer.
        harness_->add_stage(QSizeF(), Stage::Fit::Physical)->add_child(lobby_);
        // The menu is borrowed from the screen and is replaced with it, so a pointer into the old
        // menu must not be kept across build().
        menu_ = lobby_->_vh_menu;
        // Confirming the quit dialog runs this action; counting the calls keeps the test process
        // alive.
        menu_->quit_action = [this] { ++quits_; };
        harness_->step(5);
    }
    void TearDown() override {
        // The screen goes before the harness whose stage it stands on, the same order as in
        // build(), and both go before the base fixture cleans up.
        delete lobby_;
        lobby_ = nullptr;
        harness_.reset();
        UserDirTest::TearDown();
    }
    // The click is sent to a point in the window and not to the control, so a disabled or covered
    // button behaves as it would for a player. A failed ASSERT leaves only this helper; the
    // calling test is marked failed but runs on.
    void click(const QString& name) {
        Control* control = harness_->find(name);
        ASSERT_TRUE(control) << name.toStdString();
        harness_->click(UiHarness::window_point(control));
        harness_->step(2);
    }
    QString caption(const QString& name) {
        auto* label = harness_->find_as<Label>(name);
        // The marker text makes a missing label fail the comparison with a readable message
        // instead of crashing on null.
        return label ? label->text() : "<missing>";
    }

    std::unique_ptr<UiHarness> harness_;
    LobbyScreen* lobby_ = nullptr;
    MenuClient* menu_ = nullptr;
    int quits_ = 0;
};

TEST_F(MenuClientTest, ShowViewSwitchesPagesAndTheSameViewOnlyClosesOverlays) {
    struct Row {
        const char* asked;
        const char* shown;
    };
    // "cards" is another name for the library, and an unknown view leads home. The order matters
    // for "nowhere": it is asked from the season page, so the return home is a real switch.
    const Row rows[] = {{"season", "season"}, {"nowhere", "home"}, {"cards", "library"},
                        {"store", "store"},   {"home", "home"},     {"news", "news"}};
    for (const Row& row : rows) {
        menu_->show_view(row.asked);
        EXPECT_EQ(menu_->current_view, row.shown) << row.asked;
        for (auto& [key, page] : menu_->_pages) EXPECT_EQ(page->isVisible(), key == row.shown) << row.asked;
        EXPECT_EQ(menu_->home()->isVisible(), QString(row.shown) == "home");
        EXPECT_EQ(menu_->showcase()->isVisible(), QString(row.shown) == "home");
        EXPECT_EQ(menu_->meta("suppress_hover_tooltips").toBool(), QString(row.shown) == "home");
    }
    menu_->show_view("season");
    // The counters are read after the first entry, so asking for the same view again must add
    // neither a fade nor a refresh.
    const int fades = menu_->fades_started(), refreshes = menu_->page_refreshes();
    menu_->show_view("season");
    EXPECT_EQ(menu_->fades_started(), fades);
    EXPECT_EQ(menu_->page_refreshes(), refreshes);
    // Leaving and coming back counts as a new entry, unlike the repeated call above.
    menu_->show_view("home");
    menu_->show_view("season");
    EXPECT_EQ(menu_->page_refreshes(), refreshes + 1) << "entering the season refreshes it";
}

TEST_F(MenuClientTest, TheWidestNameIsCutInsideThePlateAndTheSeasonHeader) {
    ProfileStore::display_name = ui_test::widest_name().toStdString();
    // Writing to the store tells nobody, so the menu is asked to read the name again before
    // anything is measured.
    menu_->refresh();
    harness_->step(2);
    // The plate's name stops inside the profile button, before the rank medal.
    Control* medal = harness_->find("RankMedal");
    ASSERT_TRUE(medal);
    ui_test::expect_elided_within(harness_->find_as<Label>("PlateName"), harness_->find("PlateProfile")->size().width());
    EXPECT_LT(harness_->find("PlateProfile")->size().width(), medal->position().x());
    menu_->show_view("season");
    // Twenty frames let the switch of pages finish before the header is measured; the same wait is
    // used before the pictures.
    harness_->step(20);
    ui_test::expect_elided_within(harness_->find_as<Label>("SeasonName"), 604 + 400);
    menu_->show_view("home");
    harness_->step(20);
    UiHarness::save(harness_->render(), "lobby_widest_name_1280x720.png");
}

TEST_F(MenuClientTest, TheUnderlineJumpsTheFirstTimeAndGlidesAfter) {
    ColorRect* underline = menu_->underline();
    EXPECT_FALSE(underline->isVisible());
    click("HeaderTab_library");
    EXPECT_EQ(menu_->current_view, "library");
    EXPECT_TRUE(underline->isVisible());
    // The library tab starts at 182 and is 159.5 wide. The underline begins 6 inside it and is 24
    // narrower, so it stands at 188 with a width of 135.5. The exact comparison right after the
    // click shows that it jumped there and did not glide.
    EXPECT_DOUBLE_EQ(underline->position().x(), 182 + 6);
    EXPECT_DOUBLE_EQ(underline->size().width(), 159.5 - 24);

    menu_->show_view("store");  // 182 + 159.5 + 106.0625
    // One short step of 0.05 s catches the underline on its way, strictly between the two tabs.
    harness_->step(1, 0.05);
    // The store tab follows the library (159.5) and the season (106.0625), so the underline should
    // end at 453.5625.
    const double store_x = 182 + 159.5 + 106.0625 + 6;
    EXPECT_GT(underline->position().x(), 188.0);
    EXPECT_LT(underline->position().x(), store_x);
    // Another 0.4 s is enough for the glide to end, so position and width can be compared closely.
    harness_->step(20, 0.02);
    EXPECT_NEAR(underline->position().x(), store_x, 1e-6);
    EXPECT_NEAR(underline->size().width(), 129.75 - 24, 1e-6);

    menu_->show_view("home");
    EXPECT_FALSE(underline->isVisible());
    EXPECT_NEAR(underline->position().x(), store_x, 1e-6) << "keeps its place while hidden";
    menu_->show_view("season");
    harness_->step(1, 0.05);
    // The season's place is 347.5 and the underline comes from the store at 453.5625. Being still
    // to the right of its goal after one short step proves that it started from the old place and
    // did not jump.
    EXPECT_GT(underline->position().x(), 182 + 159.5 + 6 + 0.5) << "glides from the last tab";
}

TEST_F(MenuClientTest, EscapeClosesTheDialogLeavesTheDrawerAndWalksHomeThenToSettings) {
    Spy settings(lobby_, &LobbyScreen::settings_pressed);
    // On the home view Esc opens the settings.
    harness_->key(Qt::Key_Escape);
    EXPECT_EQ(settings.count(), 1);
    // On a page it returns home.
    menu_->show_view("store");
    harness_->key(Qt::Key_Escape);
    EXPECT_EQ(menu_->current_view, "home");
    // The press that leads home must not open the settings as well, so the count stays at one.
    EXPECT_EQ(settings.count(), 1);
    // With the quit dialog open it closes only the dialog.
    click("PowerAction");
    ASSERT_TRUE(menu_->quit_dialog());
    EXPECT_EQ(menu_->quit_dialog()->z_index(), MenuClient::QUIT_Z);
    harness_->key(Qt::Key_Escape);
    EXPECT_FALSE(menu_->quit_dialog());
    EXPECT_EQ(settings.count(), 1);
    // While the drawer is open the key is left alone.
    lobby_->set_play_open(true);
    // The handler is called directly to read its answer: false means that the key was not used
    // here and is left for the drawer.
    EXPECT_FALSE(menu_->_on_cancel());
    EXPECT_EQ(settings.count(), 1);
}

TEST_F(MenuClientTest, QuitDialogStaysOrQuitsAndAPressOutsideClosesIt) {
    click("PowerAction");
    ASSERT_TRUE(harness_->find("QuitConfirmationStay"));
    EXPECT_EQ(caption("QuitConfirmationTitle"), "Выйти из игры?");
    click("QuitConfirmationStay");
    // quit_dialog() turns null as soon as closing begins, while the panel itself can still be
    // found by name until its fade is over.
    EXPECT_FALSE(menu_->quit_dialog());
    harness_->step(20);
    EXPECT_FALSE(harness_->find("QuitConfirmation")) << "freed after its fade";

    click("PowerAction");
    harness_->click(QPointF(20, 360));  // on the shade, far from the panel
    harness_->step(2);
    EXPECT_FALSE(menu_->quit_dialog());
    EXPECT_EQ(quits_, 0);

    click("PowerAction");
    // The dialog closed just before may still be fading under the same names. The wait lets it go,
    // so the next click finds the button of the new dialog.
    harness_->step(20);
    click("QuitConfirmationQuit");
    EXPECT_EQ(quits_, 1);

    // A fit of the stage closes an open dialog.
    click("PowerAction");
    // The new height changes the proportions of the window, which makes the stage fit itself
    // again.
    harness_->resize(QSize(1280, 800));
    harness_->step(2);
    EXPECT_FALSE(menu_->quit_dialog());
}

TEST_F(MenuClientTest, SearchPanelShowsTimeModeAndPlayersInPlaceOfThePlayButton) {
    // The seconds are cut and not rounded: 65.9 is one minute and 5 seconds, so the title reads
    // 01:05 and not 01:06.
    lobby_->set_searching(true, "ranked", 65.9, 3);
    EXPECT_TRUE(menu_->search_panel()->isVisible());
    EXPECT_FALSE(menu_->play_button()->isVisible());
    EXPECT_EQ(menu_->search_title()->text(), "ПОИСК · 01:05");
    // The line break at the end belongs to the text and has to be in the expected string.
    EXPECT_EQ(menu_->search_info()->text(), "Рейтинговая · 3 / 8 игроков\n");
    Spy cancel(lobby_, &LobbyScreen::search_cancel_pressed);
    click("SearchCancel");
    EXPECT_EQ(cancel.count(), 1);
    lobby_->set_searching(false);
    EXPECT_FALSE(menu_->search_panel()->isVisible());
    EXPECT_TRUE(menu_->play_button()->isVisible());
    EXPECT_EQ(menu_->search_title()->text(), "ПОИСК · 01:05") << "texts stay, hidden";
}

TEST_F(MenuClientTest, PlayButtonFollowsTheDrawerAndTheLeader) {
    constexpr SteamId kLeader = 76561198000000001ULL, kMember = 76561198000000002ULL;
    auto net = std::make_shared<LoopbackSteamNetwork>();
    net->add_user(kLeader, "Лидер");
    net->add_user(kMember, "Анна");
    net->add_friends(kLeader, kMember);
    // Both Steam ends share one network inside the process. They are declared before the parties
    // that point to them, so they are destroyed after them.
    LoopbackSteam leader_steam(net, kLeader), member_steam(net, kMember);
    leader_steam.init(SteamIdentity::APP_ID);
    member_steam.init(SteamIdentity::APP_ID);
    SteamParty leader, member;
    leader.start(&leader_steam, {});
    member.start(&member_steam, {});
    // An invitation or a join needs several exchanges between the two ends, so each round delivers
    // the callbacks first and then lets both parties react. The step of 0.0 lets no time pass for
    // their timers.
    auto frames = [&] {
        for (int i = 0; i < 3; ++i) {
            net->run_all_callbacks();
            leader.step(0.0);
            member.step(0.0);
        }
    };
    ASSERT_TRUE(leader.invite_friend(kMember));
    frames();
    member.join_party(leader.lobby_id());
    frames();
    // The rest of the test needs a party led by somebody else, so it stops here if the join did
    // not work.
    ASSERT_FALSE(member.is_leader());

    Spy play(lobby_, &LobbyScreen::play_pressed);
    MenuButton* button = menu_->play_button();
    // No party yet and a party led here both play.
    EXPECT_FALSE(button->is_disabled());
    // Leading a party changes nothing on the button: same caption, and the click still plays.
    lobby_->set_party(&leader);
    EXPECT_EQ(caption("PlayCaption"), "ИГРАТЬ");
    click("PlayAction");
    EXPECT_EQ(play.count(), 1);
    lobby_->set_play_open(true);
    EXPECT_TRUE(button->is_disabled());
    click("PlayAction");
    EXPECT_EQ(play.count(), 1) << "disabled while the drawer is open";
    lobby_->set_play_open(false);
    EXPECT_FALSE(button->is_disabled());

    lobby_->set_party(&member);
    EXPECT_TRUE(button->is_disabled());
    EXPECT_EQ(caption("PlayCaption"), "ЖДЁМ ЛИДЕРА");
    EXPECT_NEAR(button->modulate().alphaF(), 0.55, 0.01);
    // Closing the drawer must work out the button's state again. Simply enabling it would let a
    // member start the game in the leader's place.
    lobby_->set_play_open(true);
    lobby_->set_play_open(false);
    EXPECT_TRUE(button->is_disabled()) << "stays so when the drawer closes";
    // The parties are locals and die at the end of this test, before TearDown deletes the screen,
    // so the screen has to let go of the pointer first.
    lobby_->set_party(nullptr);
}

TEST_F(MenuClientTest, ThePlayPlateLetsGoWhenThePointerLeavesWithTheButtonHeld) {
    Spy play(lobby_, &LobbyScreen::play_pressed);
    auto* plate = harness_->find_as<PlayPlate>("PlayPlate");
    ASSERT_TRUE(plate);
    Control* button = menu_->play_button();
    const QPointF on = UiHarness::window_point(button);
    const QPointF off = UiHarness::window_point(button, QPointF(-40, -40));
    // Press, move and release are sent one by one, because click() would give the pointer no
    // chance to leave in between.
    harness_->press(on);
    EXPECT_TRUE(plate->hovered);
    EXPECT_TRUE(plate->pressed);
    harness_->move(off);
    EXPECT_FALSE(plate->hovered) << "the pointer left with the button held";
    EXPECT_FALSE(plate->pressed);
    harness_->move(on);
    EXPECT_TRUE(plate->hovered) << "back over the button";
    EXPECT_FALSE(plate->pressed) << "a press is not made by coming back";
    harness_->move(off);
    harness_->release(off);
    // A small move after the release checks that the plate has not kept its hover from the drag.
    harness_->move(off + QPointF(-5, 0));
    EXPECT_FALSE(plate->hovered);
    EXPECT_FALSE(plate->pressed);
    EXPECT_EQ(play.count(), 0) << "released away from the button";
    harness_->move(on);
    EXPECT_TRUE(plate->hovered) << "hovering still works after the drag";
}

TEST_F(MenuClientTest, TheHomeHeroStandsInItsArenaAndDimsWithTheSetting) {
    MenuHero* hero = menu_->hero_showcase();
    ASSERT_TRUE(hero->is_built());
    EXPECT_TRUE(hero->arena_backdrop);
    EXPECT_EQ(hero->hero_on_show(), "ursa");
    // The hero ignores the mouse so that it takes no clicks meant for the controls around it.
    EXPECT_EQ(hero->mouse_filter(), Control::MouseFilter::Ignore);
    EXPECT_NEAR(hero->position().y(), MenuClient::HEADER_HEIGHT, 1e-6);
    GameSettings::dim_menu = true;
    // No signal tells the hero about the setting; a single frame after the change is enough for
    // the tint to follow, in both directions.
    harness_->step();
    EXPECT_DOUBLE_EQ(hero->tint(), 0.85);
    GameSettings::dim_menu = false;
    harness_->step();
    EXPECT_DOUBLE_EQ(hero->tint(), 1.0);
    // Another page hides it, and a hidden showcase renders nothing.
    menu_->show_view("season");
    harness_->step();
    EXPECT_FALSE(hero->renders());
}

TEST_F(MenuClientTest, ATallerStageKeepsTheFooterDownAndCentresTheSeason) {
    build(QSize(1280, 1024));  // 1920 x 1536 logical: 456 extra
    // The stage is 1920 wide in its own units, so the scale is 1280 / 1920 = 2/3 and the height
    // 1024 / (2/3) = 1536. The extra over 1080 is 456.
    const double extra = menu_->stage()->size().height() - 1080;
    ASSERT_NEAR(extra, 456, 0.5);
    // The footer and the search panel move down by the whole extra, so the panel stands at 850 +
    // 456 = 1306.
    EXPECT_NEAR(harness_->find("MenuFooter")->position().y(), extra, 1e-6);
    EXPECT_NEAR(menu_->search_panel()->position().y(), 850 + extra, 1e-6);
    // The season page keeps its height of 830 and moves by half the extra, to 116 + 228 = 344. The
    // store and the social rail stay where they start and grow instead, the store to 866 + 456 =
    // 1322. The header doesn't move.
    EXPECT_NEAR(menu_->_pages["season"]->position().y(), 116 + extra / 2, 1e-6);
    EXPECT_NEAR(menu_->_pages["season"]->size().height(), 830, 1e-6);
    EXPECT_NEAR(menu_->_pages["store"]->size().height(), 866 + extra, 1e-6);
    EXPECT_NEAR(harness_->find("SocialRail")->size().height(), 868 + extra, 1e-6);
    EXPECT_NEAR(harness_->find("HeaderRule")->position().y(), 67, 1e-6);
}

TEST_F(MenuClientTest, ThePlateShowsTheProfileAndAsksForIt) {
    ProfileStore::display_name = "Варн";
    // This goes through the screen and not the menu, so it also checks that the screen passes the
    // refresh on to the plate.
    lobby_->refresh_profile_header();
    harness_->step(2);
    EXPECT_EQ(caption("PlateName"), "Варн");
    EXPECT_EQ(caption("PlateStatus"), "В главном меню");
    Spy profile(lobby_, &LobbyScreen::profile_pressed);
    click("PlateProfile");
    EXPECT_EQ(profile.count(), 1);
    Spy settings(lobby_, &LobbyScreen::settings_pressed);
    click("SettingsAction");
    EXPECT_EQ(settings.count(), 1);
    click("HomeLogo");
    EXPECT_EQ(menu_->current_view, "home");
}

TEST_F(MenuClientTest, SeasonPageShowsTheHistoryUnderItsFilterAndAsksForRankedPlay) {
    // The three matches differ in what the table has to decide: a win or a lower place, ranked or
    // not, a rating change or none. Only the first has a duration, and its fraction is there to be
    // cut.
    ProfileStore::recent_matches = Dict::parse(R"([
        {"place":1,"mode":"ranked","delta":30,"time":"2026-03-05 18:42:00","durationSeconds":305.9},
        {"place":3,"mode":"casual","delta":10,"time":"2026-03-04 10:00:00"},
        {"place":5,"mode":"ranked","delta":0,"time":"2026-03-01 09:00:00"}])");
    auto* season = dynamic_cast<MenuSeason*>(menu_->_pages["season"]);
    ASSERT_TRUE(season);
    menu_->show_view("season");
    harness_->step(2);
    // Cells are named by row and column, both from zero. First place reads as a victory, other
    // places as a number.
    EXPECT_EQ(caption("CareerCell_0_1"), "Победа");
    // The date is turned round to day, month and year, and the seconds are dropped.
    EXPECT_EQ(caption("CareerCell_0_2"), "05.03.2026   18:42");
    // 305.9 s is five minutes and 5 seconds with the fraction cut. The minutes have no leading
    // zero, unlike in the search title.
    EXPECT_EQ(caption("CareerCell_0_3"), "5:05");
    EXPECT_EQ(caption("CareerCell_0_5"), "+30");
    EXPECT_EQ(caption("CareerCell_1_1"), "3-е место");
    // The casual match carries a delta of 10, yet a dash is shown, so the mode decides and not the
    // number. A ranked match without a change shows a plain 0.
    EXPECT_EQ(caption("CareerCell_1_5"), "—") << "no rating change outside ranked";
    EXPECT_EQ(caption("CareerCell_2_5"), "0");
    // Rows are numbered after filtering: the casual match was row 1 and becomes row 0, and no
    // second row is left.
    season->set_mode("casual");
    harness_->step(2);
    EXPECT_EQ(caption("CareerCell_0_4"), "Обычная игра");
    EXPECT_FALSE(harness_->find("CareerCell_1_0"));
    // The history is not empty, but its only match is of another mode, so the text speaks of the
    // filter. With no matches at all, below, it speaks of the first game.
    ProfileStore::recent_matches = Dict::parse(R"([{"place":2,"mode":"turbo"}])");
    lobby_->refresh_profile_header();
    harness_->step(2);
    EXPECT_EQ(caption("CareerEmptyTitle"), "В этом режиме матчей пока нет");
    EXPECT_EQ(season->_mode, "casual") << "the filter survives rebuilds";
    ProfileStore::recent_matches = Dict::array();
    // Choosing a filter rebuilds the table from the store, so no separate refresh is needed after
    // the history was emptied.
    season->set_mode("all");
    harness_->step(2);
    EXPECT_EQ(caption("CareerEmptyTitle"), "История начинается с первой игры");

    Spy ranked(lobby_, &LobbyScreen::ranked_requested);
    click("SeasonRankedAction");
    EXPECT_EQ(ranked.count(), 1);
    UiHarness::save(harness_->render(), "lobby_season_1280x720.png");
}

TEST_F(MenuClientTest, LobbyRendersAtCommonWindowSizes) {
    // Each size gets a new screen. The last one is wider than 16:9, so the layout is also drawn
    // with room to spare at the sides.
    for (QSize size : {QSize(1280, 720), QSize(1920, 1080), QSize(2560, 1080)}) {
        build(size);
        harness_->step(10);
        const QImage image = harness_->render();
        EXPECT_EQ(image.size(), size);
        // save() returns an empty string when it fails, so this checks that the picture was really
        // written.
        EXPECT_FALSE(UiHarness::save(image, QString("lobby_%1x%2.png").arg(size.width()).arg(size.height())).isEmpty());
    }
    // The menu now belongs to the last build, so the season is drawn in the 2560 x 1080 window.
    menu_->show_view("season");
    harness_->step(20);
    UiHarness::save(harness_->render(), "lobby_season_2560x1080.png");
}

}  // namespace
