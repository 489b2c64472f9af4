/*
 * Drives the play drawer in an offscreen window and compares what it shows and emits with the
 * choices made in it. Control runs from a click or a direct call, through enough frames for the
 * animations to end, to the recorded signals, the option records and the label texts. Matchmaking
 * categories emit a mode, training emits a full options record, and the lobby first opens a room
 * whose start button emits one. Room tests attach a party from an in-process Steam network, whose
 * callbacks have to be pumped before the drawer is refreshed. The profile's display name is shared
 * global state, so each test sets it and puts it back.
 */
#include "ui/screens/play_popup.h"

#include <gtest/gtest.h>

#include <memory>

#include "app_core/profile_store.h"
#include "data/game_config.h"
#include "net/loopback_steam.h"
#include "net/loopback_steam_network.h"
#include "net/steam_identity.h"
#include "net/steam_party.h"
#include "support/ui_harness.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/spin_field.h"
#include "ui/kit/menu_button.h"

namespace {

// The ids ascend from the leader to Boris. The maps in LoopbackParty are ordered by id, so each
// frame steps the leader's party first.
constexpr SteamId kLeader = 76561198000000001ULL;
constexpr SteamId kAnna = 76561198000000002ULL;
constexpr SteamId kBoris = 76561198000000003ULL;

// One drawer on an offscreen 1280 x 720 window, shown and slid in, with what it emitted.
class PlayPopupTest : public ::testing::Test {
  protected:
    void SetUp() override {
        saved_name_ = ProfileStore::display_name;
        // Set before the drawer is built, because the default lobby name "Лобби Варн" and the
        // host's seat without a party both show it.
        ProfileStore::display_name = "Варн";
        harness_ = std::make_unique<UiHarness>(QSize(1280, 720));
        popup_ = new PlayPopup;
        // Hidden until the signals are connected, so that the later setVisible(true) is a real
        // change and starts the slide-in.
        popup_->setVisible(false);
        harness_->stage()->add_child(popup_);
        QObject::connect(popup_, &PlayPopup::mode_chosen, popup_, [this](const QString& mode) { modes_ << mode; });
        QObject::connect(popup_, &PlayPopup::local_match_requested, popup_,
                         [this](const Dict& options) { matches_.push_back(options); });
        QObject::connect(popup_, &PlayPopup::back_pressed, popup_, [this] { ++backs_; });
        popup_->setVisible(true);
        settle();
    }
    void TearDown() override {
        // The drawer is deleted while the harness whose stage holds it still exists; the harness
        // goes after it.
        delete popup_;
        harness_.reset();
        ProfileStore::display_name = saved_name_;
    }

    void settle(int frames = 30) { harness_->step(frames); }
    // Clicks at the control's place in the window, so a disabled or covered button behaves as it
    // would for a player. The assertion leaves just this helper when the name is missing, and the
    // calling test goes on.
    void click(const QString& name) {
        Control* control = harness_->find(name);
        ASSERT_TRUE(control) << name.toStdString();
        harness_->click(UiHarness::window_point(control));
        settle();
    }
    // Looks for a label first and then for a button of that name. A missing control yields a
    // marked string, so a comparison fails with the name in its message instead of on a null
    // pointer.
    QString text(const QString& name) {
        if (auto* label = harness_->find_as<Label>(name)) return label->text();
        if (auto* button = harness_->find_as<Button>(name)) return button->text();
        return "<missing " + name + ">";
    }
    // Opens a category and lets its details grow to full height.
    void select(const QString& category) {
        popup_->_select(category);
        settle();
    }
    MenuButton* start_button() { return harness_->find_as<MenuButton>("RoomStart"); }
    // The name and status texts of one seat, counted from 0.
    std::vector<QString> seat_row(int seat) {
        return {text(QString("SeatName_%1").arg(seat)), text(QString("SeatStatus_%1").arg(seat))};
    }

    std::unique_ptr<UiHarness> harness_;
    PlayPopup* popup_ = nullptr;
    QStringList modes_;
    std::vector<Dict> matches_;
    int backs_ = 0;
    std::string saved_name_;
};

// A leader, a joined friend and a pending invite on one loopback Steam.
struct LoopbackParty {
    std::shared_ptr<LoopbackSteamNetwork> net = std::make_shared<LoopbackSteamNetwork>();
    std::map<SteamId, std::unique_ptr<LoopbackSteam>> steams;
    // Declared after steams so that it is destroyed first: each party was started with a raw
    // pointer to its Steam object.
    std::map<SteamId, std::unique_ptr<SteamParty>> parties;
    const std::map<SteamId, std::string> names{{kLeader, "Лидер"}, {kAnna, "Анна"}, {kBoris, "Борис"}};

    // Leaves three different standings in one lobby: the leader hosts, Anna has joined, and Boris
    // has an invite he has not answered. Only the leader is friends with the other two, which is
    // enough for both invites.
    LoopbackParty() {
        net->add_user(kLeader, "Лидер");
        net->add_user(kAnna, "Анна");
        net->add_user(kBoris, "Борис");
        net->add_friends(kLeader, kAnna);
        net->add_friends(kLeader, kBoris);
        for (SteamId id : {kLeader, kAnna, kBoris}) {
            steams[id] = std::make_unique<LoopbackSteam>(net, id);
            steams[id]->init(SteamIdentity::APP_ID);
            parties[id] = std::make_unique<SteamParty>();
            parties[id]->set_local_name_source([this, id] { return names.at(id); });
            parties[id]->start(steams[id].get(), {});
        }
        SteamParty& leader = *parties[kLeader];
        EXPECT_TRUE(leader.invite_friend(kAnna));
        EXPECT_TRUE(leader.invite_friend(kBoris));
        // Lets the callbacks of the invites run before the leader's lobby id is read for Anna's
        // join. The second run spreads the news of her joining to all three parties.
        frames();
        parties[kAnna]->join_party(leader.lobby_id());
        frames();
    }
    // Each round delivers the callbacks of the whole network before any party steps, so every
    // party works on the same news. The steps pass zero seconds, so no party time elapses.
    void frames(int count = 4) {
        for (int i = 0; i < count; ++i) {
            net->run_all_callbacks();
            for (auto& [id, party] : parties) party->step(0.0);
        }
    }
};

}  // namespace

// Seven bots and the human fill the eight seats. The level is written under two keys, and both
// have to agree.
TEST(PlayPopupOptions, BotsOptionsPerDifficulty) {
    for (const char* level : {"easy", "normal", "hard"}) {
        EXPECT_EQ(PlayPopup::bots_options(level),
                  (Dict{{"mode", "training"}, {"training", true}, {"botCount", 7}, {"botDifficulty", level},
                        {"difficulty", level}}))
            << level;
    }
}

TEST_F(PlayPopupTest, LobbyOptionsFollowTheChoices) {
    EXPECT_EQ(popup_->_options(),
              (Dict{{"mode", "training"}, {"training", true}, {"format", "casual"}, {"turbo", false},
                    {"botCount", 7}, {"difficulty", "normal"}, {"botDifficulty", "normal"}, {"startingGold", 300},
                    {"manualNext", false}, {"activeStyles", Dict::array()}, {"freeReroll", false},
                    {"infiniteGold", false}, {"lobbyName", "Лобби Варн"}, {"fillBots", true}}));

    // These fields are set directly, past the settings overlay, to show that the record is
    // computed from them on each call: the format also sets the turbo flag, and without bots the
    // count drops from 7 to 0.
    popup_->all_styles = true;
    popup_->format = "turbo";
    popup_->fill_bots = false;
    Dict first = popup_->_options();
    Dict expected_styles = Dict::array();
    for (std::string_view id : GameConfig::STYLE_IDS) expected_styles.push_back(std::string(id));
    ASSERT_EQ(first["activeStyles"].size(), 13u);
    EXPECT_EQ(first["activeStyles"], expected_styles);
    EXPECT_EQ(first["turbo"], true);
    EXPECT_EQ(first["botCount"], 0);
    EXPECT_EQ(first["fillBots"], false);
    // Emptying the list in one record must not reach the next one, or a receiver that edits its
    // options would change the drawer's later launches.
    first["activeStyles"].clear();
    EXPECT_EQ(popup_->_options()["activeStyles"], expected_styles) << "every record gets its own list";
}

TEST_F(PlayPopupTest, CategoriesOpenTheirDetailsAndLaunchText) {
    EXPECT_EQ(popup_->category(), "Обычная");
    EXPECT_EQ(text("LaunchMatch"), "НАЙТИ ИГРУ");
    EXPECT_TRUE(harness_->find("Format_turbo"));

    // "Боты" is accepted as another name for "Тренировка", and category() reports the latter.
    select("Боты");
    EXPECT_EQ(popup_->category(), "Тренировка");
    EXPECT_EQ(text("LaunchMatch"), "НАЧАТЬ ТРЕНИРОВКУ");
    click("Mode_lobby");
    EXPECT_EQ(popup_->category(), "Лобби");
    EXPECT_EQ(text("LaunchMatch"), "СОЗДАТЬ ЛОББИ");
    EXPECT_EQ(text("LobbySummary"), "Обычная · 8 мест · 300 золота");
    EXPECT_EQ(text("LobbyRules"), "8 случайных стилей · С ботами");

    // An unknown category does not fail: the launch button falls back to the matchmaking text and
    // no details are opened.
    select("Нечто");
    EXPECT_EQ(text("LaunchMatch"), "НАЙТИ ИГРУ");
    EXPECT_FALSE(harness_->find("PlayDetails"));
}

TEST_F(PlayPopupTest, ChangedCategoryGrowsItsDetails) {
    popup_->_select("Рейтинг");
    // Stops 0.05 seconds into the growth, where the details must be partly open and still
    // translucent. Another 0.2 seconds must finish both.
    harness_->step(1, 0.05);
    Control* details = harness_->find("PlayDetails");
    ASSERT_TRUE(details);
    const double early = details->size().height();
    EXPECT_GT(early, 0.0);
    EXPECT_LT(early, 240.0);
    EXPECT_LT(details->modulate().alpha(), 255);
    harness_->step(1, 0.2);
    // The open row takes 252 units, of which 4 are not part of the details, so they end at 248.
    EXPECT_DOUBLE_EQ(details->size().height(), 252.0 - 4.0);
    EXPECT_EQ(details->modulate().alpha(), 255);
    // The accordion keeps its bottom 150 units above the stage's bottom edge.
    Control* accordion = harness_->find("PlayAccordion");
    EXPECT_DOUBLE_EQ(accordion->rect().bottom(), popup_->panel()->size().height() - 150.0);
    // Four category rows of 49, three gaps of 8 and the open row: 196 + 24 + 252 = 472.
    EXPECT_DOUBLE_EQ(accordion->size().height(), 4 * 49 + 3 * 8 + 252);
}

TEST_F(PlayPopupTest, LaunchesPerCategory) {
    click("LaunchMatch");
    click("Format_turbo");
    EXPECT_EQ(popup_->format, "turbo");
    click("LaunchMatch");
    select("Рейтинг");
    click("LaunchMatch");
    // The format chosen under the ordinary category decides between "casual" and "turbo", while
    // the rating category sends "ranked" even with turbo still selected.
    EXPECT_EQ(modes_, (QStringList{"casual", "turbo", "ranked"}));

    select("Тренировка");
    click("Difficulty_hard");
    click("LaunchMatch");
    ASSERT_EQ(matches_.size(), 1u);
    EXPECT_EQ(matches_[0], PlayPopup::bots_options("hard"));

    select("Лобби");
    // The format is shared between categories, so the turbo picked earlier shows up in the lobby
    // summary.
    EXPECT_EQ(text("LobbySummary"), "Turbo · 8 мест · 300 золота");
    click("LaunchMatch");
    EXPECT_TRUE(popup_->room());
    EXPECT_EQ(modes_.size(), 3);
    EXPECT_EQ(matches_.size(), 1u) << "the lobby launch only opens the room";
}

TEST_F(PlayPopupTest, LobbyLaunchConfiguresThePartyRoomOnce) {
    LoopbackParty steam;
    SteamParty& party = *steam.parties[kLeader];
    popup_->set_party(&party);
    popup_->access = 1;
    select("Лобби");
    click("LaunchMatch");
    // The room's name is checked after the callbacks have run. Neither a mode nor a match may be
    // emitted by this launch.
    steam.frames();
    EXPECT_EQ(party.room_name(), "Лобби Варн");
    EXPECT_TRUE(popup_->room());
    EXPECT_TRUE(modes_.isEmpty());
    EXPECT_TRUE(matches_.empty());
}

TEST_F(PlayPopupTest, RoomSeatsFollowTheParty) {
    LoopbackParty steam;
    popup_->set_party(steam.parties[kLeader].get());
    popup_->_show_room();
    settle();
    // Seats fill in the order host, joined members, pending invites, bots. A bot is named after
    // its seat counted from 1, so seat 3 holds "Бот 4".
    EXPECT_EQ(seat_row(0), (std::vector<QString>{"Лидер", "Хост"}));
    EXPECT_EQ(seat_row(1), (std::vector<QString>{"Анна", "В группе"}));
    EXPECT_EQ(seat_row(2), (std::vector<QString>{"Борис", "Приглашён"}));
    EXPECT_EQ(seat_row(3), (std::vector<QString>{"Бот 4", "Бот"}));
    EXPECT_EQ(seat_row(7), (std::vector<QString>{"Бот 8", "Бот"}));
    EXPECT_FALSE(start_button()->is_disabled());
    click("RoomStart");
    ASSERT_EQ(matches_.size(), 1u);
    // The room starts the match with the same record that _options() gives for the current
    // choices.
    EXPECT_EQ(matches_[0], popup_->_options());

    // Boris joins: refresh_party rebuilds the seats.
    steam.parties[kBoris]->join_party(steam.parties[kLeader]->lobby_id());
    steam.frames();
    popup_->refresh_party();
    settle();
    EXPECT_EQ(seat_row(2), (std::vector<QString>{"Борис", "В группе"}));

    // A member who does not lead sees their own row as the host's and cannot start.
    popup_->set_party(steam.parties[kAnna].get());
    popup_->refresh_party();
    settle();
    // Seats keep the party's order, so Anna stays in seat 1 although her row now reads as the
    // host's, and the leader's row reads as a plain member's.
    EXPECT_EQ(seat_row(1), (std::vector<QString>{"Анна", "Хост"}));
    EXPECT_EQ(seat_row(0), (std::vector<QString>{"Лидер", "В группе"}));
    EXPECT_TRUE(start_button()->is_disabled());
    // Bots are on here, so the hint about needing two players does not apply, and the button is
    // disabled without an explanation.
    EXPECT_EQ(start_button()->tooltip_text(), "");
}

TEST_F(PlayPopupTest, StartNeedsTwoJoinedPlayersWithoutBots) {
    popup_->fill_bots = false;
    popup_->_show_room();
    settle();
    EXPECT_EQ(seat_row(0), (std::vector<QString>{"Варн", "Хост"}));
    EXPECT_EQ(seat_row(1), (std::vector<QString>{"Свободное место", "Ожидание"}));
    EXPECT_TRUE(start_button()->is_disabled());
    EXPECT_EQ(start_button()->tooltip_text(), "Нужны два игрока или боты");
    // A click on the disabled button must emit nothing.
    click("RoomStart");
    EXPECT_TRUE(matches_.empty());

    // A pending invite takes a seat but does not count as joined; a joined friend does.
    LoopbackParty steam;
    popup_->set_party(steam.parties[kLeader].get());
    popup_->refresh_party();
    settle();
    // The leader and Anna make two joined players, so the start is allowed without bots.
    EXPECT_FALSE(start_button()->is_disabled());
    steam.net->run_all_callbacks();
    steam.parties[kAnna]->leave_party();
    steam.frames();
    popup_->refresh_party();
    settle();
    // With Anna gone, Boris's invite moves up to seat 1. One joined player and one invite are not
    // enough, so the button is disabled again.
    EXPECT_EQ(seat_row(1), (std::vector<QString>{"Борис", "Приглашён"}));
    EXPECT_TRUE(start_button()->is_disabled());
}

TEST_F(PlayPopupTest, LobbySettingsChangeNothingBeforeSave) {
    select("Лобби");
    click("LobbySettings");
    // The overlay has to exist before its fields are used, since the lookups below are
    // dereferenced without a check.
    ASSERT_TRUE(popup_->lobby_settings());
    harness_->find_as<ComboField>("LobbyFormatField")->set_selected(1);
    harness_->find_as<LineEditField>("LobbyNameField")->set_text("Арена");
    // Cancel drops the edits: neither the turbo format nor the name "Арена" reaches the drawer.
    click("LobbyCancel");
    EXPECT_FALSE(popup_->lobby_settings());
    EXPECT_EQ(popup_->format, "casual");
    EXPECT_EQ(popup_->lobby_name, "Лобби Варн");

    click("LobbySettings");
    // A name of spaces alone counts as empty. Saving then builds the default from the profile's
    // name at that moment, which is why the display name is changed just before the save.
    harness_->find_as<LineEditField>("LobbyNameField")->set_text("   ");
    harness_->find_as<ComboField>("LobbyFormatField")->set_selected(1);
    harness_->find_as<ComboField>("LobbyAccessField")->set_selected(1);
    harness_->find_as<SpinField>("LobbyGoldField")->set_value(1250);
    harness_->find_as<ComboField>("LobbyStylesField")->set_selected(1);
    harness_->find_as<CheckField>("LobbyManualField")->set_checked(true);
    harness_->find_as<CheckField>("LobbyRerollField")->set_checked(true);
    harness_->find_as<CheckField>("LobbyInfiniteField")->set_checked(true);
    harness_->find_as<CheckField>("LobbyBotsField")->set_checked(false);
    harness_->find_as<ComboField>("LobbyDifficultyField")->set_selected(0);
    ProfileStore::display_name = "Новое имя";
    click("LobbySave");
    EXPECT_FALSE(popup_->lobby_settings());
    EXPECT_EQ(popup_->lobby_name, "Лобби Новое имя");
    EXPECT_EQ(popup_->format, "turbo");
    EXPECT_EQ(popup_->access, 1);
    EXPECT_EQ(popup_->starting_gold, 1250);
    EXPECT_TRUE(popup_->all_styles && popup_->manual_rounds && popup_->free_reroll && popup_->infinite_gold);
    EXPECT_FALSE(popup_->fill_bots);
    EXPECT_EQ(popup_->difficulty, "easy");
    // The summary and rules are rebuilt from the saved values: 1250 gold, all 13 styles instead of
    // 8 random ones, and no bots.
    EXPECT_EQ(text("LobbySummary"), "Turbo · 8 мест · 1250 золота");
    EXPECT_EQ(text("LobbyRules"), "13 стилей · Без ботов");

    // The overlay opens on the saved values.
    click("LobbySettings");
    EXPECT_EQ(harness_->find_as<ComboField>("LobbyFormatField")->selected(), 1);
    EXPECT_EQ(harness_->find_as<LineEditField>("LobbyNameField")->text(), "Лобби Новое имя");
}

TEST_F(PlayPopupTest, EscClosesTheOverlayFirstThenSlidesOutOnce) {
    select("Лобби");
    click("LobbySettings");
    harness_->key(Qt::Key_Escape);
    settle(1);
    EXPECT_FALSE(popup_->lobby_settings());
    EXPECT_FALSE(popup_->closing());

    // With the overlay gone, Escape starts closing the drawer. The direct close request that
    // follows must not start a second slide or a second signal.
    harness_->key(Qt::Key_Escape);
    popup_->request_close();
    EXPECT_TRUE(popup_->closing());
    // The back signal waits for the slide to end: it is not out after 0.2 seconds and has been
    // sent by 0.24. Settling further must not send it again.
    harness_->step(1, 0.2);
    EXPECT_EQ(backs_, 0);
    harness_->step(2, 0.02);
    EXPECT_EQ(backs_, 1);
    settle();
    EXPECT_EQ(backs_, 1);
    EXPECT_GE(popup_->panel()->position().x(), popup_->shade()->size().width());

    // Shown again, it slides in from the right edge with the shade fading in.
    popup_->setVisible(false);
    // Showing the drawer clears the closing state and puts the panel back at the right edge, so it
    // can be reused after a finished close.
    popup_->setVisible(true);
    EXPECT_FALSE(popup_->closing());
    const double width = popup_->shade()->size().width();
    EXPECT_DOUBLE_EQ(popup_->panel()->position().x(), width);
    EXPECT_DOUBLE_EQ(popup_->shade()->opacity(), 0.0);
    harness_->step(1, 0.3);
    EXPECT_DOUBLE_EQ(popup_->panel()->position().x(), width - PlayPopup::PANEL_W);
    EXPECT_DOUBLE_EQ(popup_->shade()->opacity(), 1.0);
}

TEST_F(PlayPopupTest, ShadePressClosesAndHidingDropsOverlays) {
    popup_->_show_room();
    settle();
    // Hiding drops the open room, so the next showing starts at the plain drawer and the click
    // below meets the shade.
    popup_->setVisible(false);
    settle(1);
    EXPECT_FALSE(popup_->room());
    popup_->setVisible(true);
    settle();
    // The point lies near the left edge, while the panel sits at the right, so the press lands on
    // the shade. The 20 steps of 0.02 give the slide 0.4 seconds to finish.
    harness_->click(QPointF(100, 300));
    harness_->step(20, 0.02);
    EXPECT_EQ(backs_, 1);
}

// Renders the drawer, the lobby, its settings and the room for viewing. Pixels are not compared;
// the one check is that the last image got a path.
TEST_F(PlayPopupTest, Screenshots) {
    UiHarness::save(harness_->render(), "play_popup_1280.png");
    harness_->resize(QSize(1920, 1080));
    select("Лобби");
    settle();
    UiHarness::save(harness_->render(), "play_popup_lobby_1920.png");
    click("LobbySettings");
    UiHarness::save(harness_->render(), "play_popup_settings_1920.png");
    click("LobbyCancel");
    LoopbackParty steam;
    popup_->set_party(steam.parties[kLeader].get());
    popup_->_show_room();
    settle();
    const QString path = UiHarness::save(harness_->render(), "play_popup_room_1920.png");
    EXPECT_FALSE(path.isEmpty());
}
