// The profile screen: heights and the tab glide, another player's empty profile, the party
// button's table, presence colours, Esc with the medal popover open, and the own picture.
#include <gtest/gtest.h>

#include "app_core/game_settings.h"
#include "app_core/profile_store.h"
#include "net/loopback_steam.h"
#include "net/loopback_steam_network.h"
#include "net/steam_identity.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/ui_text_fit.h"
#include "ui/controls/button.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/kit/rank_popover.h"
#include "ui/screens/profile_screen.h"

namespace {

// Every test starts from reset settings and a reset profile store. The screen is not made in
// SetUp: a test first fills ProfileStore or binds an identity and then calls build(), so the
// screen is created with that data in place.
class ProfileScreenTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        GameSettings::reset_for_tests();
        ProfileStore::reset_for_tests();
    }
    // Puts a new screen on a new harness and steps twice to lay it out. It overwrites screen_
    // without deleting the old one, so a test that builds a second time deletes the screen first.
    void build() {
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        screen_ = new ProfileScreen;
        harness_->add_stage(QSizeF(), Stage::Fit::Physical)->add_child(screen_);
        harness_->step(2);
    }
    void TearDown() override {
        // The screen goes before the harness that holds its stage. A test that has already deleted
        // it must set screen_ to null, which makes this delete do nothing.
        delete screen_;
        harness_.reset();
        UserDirTest::TearDown();
    }
    double height() { return screen_->panel()->size().height(); }
    // A control that is absent or is not a Label yields "<missing>", so a wrong name shows up as a
    // failed comparison and not as a null dereference.
    QString text(const QString& name) {
        auto* label = dynamic_cast<Label*>(screen_->panel()->find(name));
        return label ? label->text() : "<missing>";
    }
    std::unique_ptr<UiHarness> harness_;
    ProfileScreen* screen_ = nullptr;
};

TEST_F(ProfileScreenTest, OwnProfileHeightsAndTheHeroTabGlide) {
    const char* heroes[] = {"ursa", "viper", "zuus"};
    // The places run 1, 2, 3, 1, 2, 3, 1, 2, so three of the eight matches are first places (i =
    // 0, 3, 6). That agrees with the 3 won and 5 lost set below, and the first figure then reads
    // 8. Two matches are ranked, which the filter step needs.
    for (int i = 0; i < 8; ++i)
        ProfileStore::recent_matches.push_back(
            Dict{{"place", i % 3 + 1}, {"mode", i < 2 ? "ranked" : "casual"}, {"hero", heroes[i % 3]}, {"time", "2026-03-05 18:42:00"}});
    ProfileStore::matches_won = 3;
    ProfileStore::matches_lost = 5;
    build();
    screen_->show_self();
    harness_->step(1);
    EXPECT_DOUBLE_EQ(height(), 718);
    EXPECT_EQ(text("CareerFigure_0"), "8");
    EXPECT_EQ(text("CareerFigure_3"), "1-е");

    harness_->click(UiHarness::window_point(screen_->panel()->find("CareerHeroesTab")));
    // A step of zero seconds handles the click without moving the glide on, so the height must
    // still be above its target of 463.
    harness_->step(1, 0.0);
    EXPECT_EQ(screen_->tab, "heroes");
    EXPECT_GT(height(), 463 + 1) << "starts at the last height";
    // Six steps of 0.05 make 0.3 s, by which time the glide has to rest on exactly 463.
    harness_->step(6, 0.05);
    EXPECT_DOUBLE_EQ(height(), 463);
    EXPECT_EQ(text("CareerCaption"), "ГЕРОИ В ПОСЛЕДНИХ МАТЧАХ");

    // The history filter resizes without a glide; a new entry starts on history and "all".
    screen_->select_tab("history");
    // Half a second lets the glide back to history finish, so the height read after set_mode comes
    // from the filter alone. No step follows set_mode, which is how the test sees that the filter
    // does not glide.
    harness_->step(10, 0.05);
    screen_->set_mode("ranked");
    EXPECT_DOUBLE_EQ(height(), 412);
    screen_->set_player(Dict{{"self", false}, {"id", 5}, {"name", "Анна"}});
    EXPECT_EQ(screen_->tab, "history");
    EXPECT_EQ(screen_->_mode, "all");
}

// Both sources of the name are tried at both window sizes: the own entry carries no name and
// relies on ProfileStore::display_name, while the other player brings the same text in its record.
TEST_F(ProfileScreenTest, TheWidestNameIsCutBeforeTheTabs) {
    ProfileStore::display_name = ui_test::widest_name().toStdString();
    for (QSize window : {QSize(1280, 720), QSize(1920, 1080)}) {
        // On the first pass this deletes null, which does nothing. On the second it removes the
        // first screen before build() overwrites the pointer.
        delete screen_;
        build();
        harness_->resize(window);
        for (const Dict& player : {Dict{{"self", true}}, Dict{{"self", false}, {"id", 5}, {"name", ProfileStore::display_name}}}) {
            screen_->set_player(player);
            harness_->step(2);
            // Looked up after each set_player, because the panel's controls may have been
            // replaced. The left edge of the tabs is the limit the name must end before.
            Control* tabs = screen_->panel()->find("CareerTabs");
            ASSERT_TRUE(tabs);
            ui_test::expect_elided_within(dynamic_cast<Label*>(screen_->panel()->find("CareerName")), tabs->position().x());
        }
    }
}

// The name holds markup on purpose: it must appear letter for letter in a label that is not rich,
// so another player's name cannot style the text.
TEST_F(ProfileScreenTest, AnotherPlayerWithoutHistory) {
    build();
    screen_->set_player(Dict{{"self", false}, {"id", 5}, {"name", "[b]Анна[/b]"}, {"presence", "Отошёл"}});
    harness_->step(1);
    EXPECT_DOUBLE_EQ(height(), 388);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(text(QString("CareerFigure_%1").arg(i)), "—");
    EXPECT_EQ(text("RankMedalMark"), "◇");
    EXPECT_EQ(text("CareerEmptyTitle"), "История матчей недоступна");
    auto* name = dynamic_cast<Label*>(screen_->panel()->find("CareerName"));
    EXPECT_EQ(name->text(), "[b]Анна[/b]");
    EXPECT_FALSE(name->is_rich());
    EXPECT_TRUE(screen_->panel()->find("CareerUnknownAvatar"));
    // The record says "Отошёл" with a capital, and the colour must equal that of the lower-case
    // word, so letter case plays no part in choosing it.
    EXPECT_EQ(ProfileScreen::presence_colour(text("CareerPresence")), ProfileScreen::presence_colour("отошёл"));
}

// The state picks the caption and the action, and the other keys decide whether the button is
// enabled. An invitation needs a non-zero id, can_manage, available and a party that is not full.
// Removing a joined player stays enabled when that player is unavailable and the party is full,
// but not without can_manage.
TEST_F(ProfileScreenTest, PartyButtonTable) {
    struct Row {
        Dict player;
        const char* caption;
        const char* action;
        bool enabled;
    };
    const Dict lead{{"id", 5}, {"can_manage", true}, {"available", true}};
    // Copies lead and lays the extra keys over it, so a row differs from an enabled invitation
    // just by the keys it names.
    auto with = [&](Dict extra) {
        Dict d = lead;
        for (auto& [k, v] : extra.items()) d[k] = v;
        return d;
    };
    const Row rows[] = {
        {with({{"state", "sending"}}), "Отозвать приглашение", "cancel", true},
        {with({{"state", "invited"}}), "Отозвать приглашение", "cancel", true},
        {with({{"state", "joined"}, {"available", false}, {"party_full", true}}), "Исключить из группы", "remove", true},
        {lead, "Пригласить в группу    +", "invite", true},
        {with({{"available", false}}), "Пригласить в группу    +", "invite", false},
        {with({{"party_full", true}}), "Пригласить в группу    +", "invite", false},
        {with({{"can_manage", false}, {"state", "joined"}}), "Исключить из группы", "remove", false},
        {with({{"id", 0}}), "Пригласить в группу    +", "invite", false},
        {Dict{{"state", "joined"}}, "Исключить из группы", "remove", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.player.dump());
        const auto b = ProfileScreen::party_button(row.player);
        EXPECT_EQ(b.caption, row.caption);
        EXPECT_EQ(b.action, row.action);
        EXPECT_EQ(b.enabled, row.enabled);
    }
    build();
    QString action;
    QObject::connect(screen_, &ProfileScreen::party_action_requested, [&](const QString& a, const Dict&) { action = a; });
    // The table called the static function; here the same record goes through the real button,
    // whose click must carry the "remove" action out in the signal.
    screen_->set_player(with({{"self", false}, {"state", "joined"}}));
    harness_->step(1);
    EXPECT_FALSE(UiHarness::save(harness_->render(), "profile_friend.png").isEmpty());
    harness_->click(UiHarness::window_point(screen_->panel()->find("CareerPartyAction")));
    EXPECT_EQ(action, "remove");
    EXPECT_EQ(ProfileScreen::presence_text(Dict{{"status", "ingame"}}), "В Varnholt");
    EXPECT_EQ(ProfileScreen::presence_colour("Не в сети"), ProfileScreen::presence_colour("не в сети"));
    EXPECT_NE(ProfileScreen::presence_colour("В Varnholt"), ProfileScreen::presence_colour("Не в сети"));
}

TEST_F(ProfileScreenTest, ARefreshKeepsTabFilterAndFocusByName) {
    build();
    const Dict friend_record{{"self", false}, {"id", 5}, {"name", "Анна"}, {"state", "invited"}, {"can_manage", true}};
    screen_->set_player(friend_record);
    harness_->step(2);
    // The offscreen window is not active, so the scene's focus item says who has the focus.
    auto focused = [&](const char* name) { return screen_->scene()->focusItem() == screen_->panel()->find(name); };
    EXPECT_TRUE(focused("CareerClose")) << "a new entry focuses the close button";
    screen_->select_tab("heroes");
    harness_->step(2);
    // The focus is moved off the close button, where a new entry puts it. Otherwise a focus that
    // was kept could not be told from one that was set afresh.
    screen_->panel()->find("CareerPartyAction")->setFocus();
    Dict joined = friend_record;
    joined["state"] = "joined";
    screen_->refresh_player(joined);
    harness_->step(2);
    EXPECT_EQ(screen_->tab, "heroes");
    // Looked up again after the refresh, since a pointer taken before it would belong to the old
    // panel.
    Control* action = screen_->panel()->find("CareerPartyAction");
    EXPECT_TRUE(focused("CareerPartyAction")) << "the focus comes back by name in the new panel";
    EXPECT_EQ(dynamic_cast<Button*>(action)->text(), "Исключить из группы");
}

TEST_F(ProfileScreenTest, TheOwnSteamAvatarIsUsedOnlyAtItsExactSize) {
    constexpr SteamId kMe = 76561198000000001ULL;
    auto net = std::make_shared<LoopbackSteamNetwork>();
    net->add_user(kMe, "Я");
    SteamIdentity::set_binding(std::make_shared<LoopbackSteam>(net, kMe));
    build();
    // 64 × 64 pixels of four bytes each are 16384 bytes; the longer copy has 16385 and must be
    // refused.
    SteamBytes rgba(64 * 64 * 4, 200);
    SteamBytes longer = rgba;
    longer.push_back(1);
    // Three calls that must leave the picture null: one byte too many, a size of zero with no
    // bytes, and a right-sized picture under another id.
    screen_->_on_avatar(kMe, 64, longer);
    screen_->_on_avatar(kMe, 0, {});
    screen_->_on_avatar(kMe + 1, 64, rgba);
    EXPECT_TRUE(screen_->local_picture().isNull());
    screen_->_on_avatar(kMe, 64, rgba);
    EXPECT_EQ(screen_->local_picture().size(), QSize(64, 64));
    auto* avatar = dynamic_cast<ImageRect*>(screen_->panel()->find("CareerAvatar"));
    ASSERT_TRUE(avatar);
    EXPECT_EQ(avatar->image().size(), QSize(64, 64));
    // The screen is deleted while the binding still stands, and only then is the identity reset.
    // The null keeps TearDown from deleting the screen twice.
    delete screen_;
    screen_ = nullptr;
    SteamIdentity::reset_for_tests();
}

TEST_F(ProfileScreenTest, EscClosesTheMedalPopoverFirst) {
    build();
    int back = 0;
    QObject::connect(screen_, &ProfileScreen::back_pressed, [&] { ++back; });
    auto* medal = screen_->panel()->find("RankMedal");
    harness_->click(UiHarness::window_point(medal));
    // Steps give the popover time to open here and to close after the first Esc, so is_open() is
    // read once the movement is over.
    harness_->step(10);
    auto* popover = dynamic_cast<RankPopover*>(screen_->panel()->find("RankMedalPopover"));
    ASSERT_TRUE(popover && popover->is_open());
    harness_->key(Qt::Key_Escape);
    harness_->step(20);
    EXPECT_EQ(back, 0);
    EXPECT_FALSE(popover->is_open());
    harness_->key(Qt::Key_Escape);
    EXPECT_EQ(back, 1);
}

}  // namespace
