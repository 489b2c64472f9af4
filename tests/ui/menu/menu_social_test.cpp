// The social side of the menu client on LoopbackSteam: person records, friend groups and
// their buttons, the party strip, the events the party's changes leave in the tray, notices,
// invitations, avatars, and the server probe on an injected clock and socket.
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
#include "ui/controls/button.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/menu/menu_client.h"
#include "ui/menu/menu_notifications.h"
#include "ui/menu/menu_social_card.h"
#include "ui/menu/menu_social_icon.h"
#include "ui/menu/server_probe.h"
#include "ui/kit/social_avatars.h"
#include "ui/screens/lobby_screen.h"

// The party's and the binding's signals are the core's own, whose member is called emit.
#undef emit

namespace {

// The ids lie above 2^53, where a double can no longer hold every integer. At this size doubles
// are 16 apart, so all five of these would round to the same value. Ids must therefore travel as
// 64-bit integers or as text.
constexpr SteamId kMe = 76561198000000001ULL;
constexpr SteamId kAnna = 76561198000000002ULL;  // in Varnholt
constexpr SteamId kBoris = 76561198000000003ULL;  // online
constexpr SteamId kVera = 76561198000000004ULL;   // away
constexpr SteamId kGleb = 76561198000000005ULL;   // offline

// Builds RGBA data row by row, side * side * 4 bytes, so 4096 for a side of 32. Only the hue of
// the colour is used; hue and brightness then change across the picture, so it is not a flat area.
SteamBytes pixels(int side, QColor colour) {
    SteamBytes bytes;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            // hue() is -1 for greys, hence the max. The modulo keeps the hue below 360, and the
            // cap on the brightness matters only from row 73 on, where 110 + 146 = 256.
            const QColor c = QColor::fromHsv((std::max(0, colour.hue()) + x * 2) % 360, 150, std::min(255, 110 + y * 2));
            bytes.insert(bytes.end(), {std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()), 255});
        }
    return bytes;
}

// Wires a loopback network, the local player's Steam and a party, without any widgets. The menu is
// added by build(), so a test can first change the network or the stored profile and have the menu
// start from that.
class MenuSocialTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        // These stores are static and outlive a single test, so each test starts by clearing them.
        GameSettings::reset_for_tests();
        ProfileStore::reset_for_tests();
        SocialAvatars::reset_for_tests();
        net_ = std::make_shared<LoopbackSteamNetwork>();
        net_->add_user(kMe, "Я");
        // The third argument decides the friend group: 1 ends up under online, 3 under away and 0
        // under offline. Anna is also 1, but running this game's app id moves her to the in-game
        // group.
        net_->add_user(kAnna, "Анна", 1, SteamIdentity::APP_ID);
        net_->add_user(kBoris, "Борис", 1);
        net_->add_user(kVera, "Вера", 3);
        net_->add_user(kGleb, "Глеб", 0);
        // Only the local player is linked to the four; they are not friends of one another.
        for (SteamId id : {kAnna, kBoris, kVera, kGleb}) net_->add_friends(kMe, id);
        steam_ = std::make_shared<LoopbackSteam>(net_, kMe);
        // The menu reaches Steam through this global binding, while the party below gets a bare
        // pointer to the same object. steam_ must therefore stay alive as long as party_.
        SteamIdentity::set_binding(steam_);
        party_ = std::make_unique<SteamParty>();
        party_->start(steam_.get(), {});
    }
    void TearDown() override {
        // The screen goes first: it stands on a stage of harness_ and was given bare pointers to
        // the parties. The parties follow while the Steam objects they were started with still
        // exist. A test that never called build() has a null lobby_, which delete accepts.
        delete lobby_;
        lobby_ = nullptr;
        harness_.reset();
        others_.clear();
        party_.reset();
        SteamIdentity::reset_for_tests();
        UserDirTest::TearDown();
    }
    void build(QSize window = QSize(1920, 1080)) {
        harness_ = std::make_unique<UiHarness>(window);
        lobby_ = new LobbyScreen;
        harness_->add_stage(QSizeF(), Stage::Fit::Physical)->add_child(lobby_);
        // Borrowed from the screen, so it is valid only as long as lobby_ is.
        menu_ = lobby_->_vh_menu;
        lobby_->set_party(party_.get());
        frames();
    }
    // Steam's callbacks and the parties' steps, as the shell runs them each frame.
    void frames(int n = 3) {
        for (int i = 0; i < n; ++i) {
            net_->run_all_callbacks();
            party_->step(0.0);
            for (auto& other : others_) other->party.step(0.0);
            // A test may run frames before it has built the menu.
            if (harness_) harness_->step(1);
        }
    }
    // Another user's running game with a party of its own.
    struct Other {
        Other(std::shared_ptr<LoopbackSteamNetwork> net, SteamId id) : steam(net, id) {
            steam.init(SteamIdentity::APP_ID);
            party.start(&steam, {});
        }
        // Declared before the party so that it is destroyed after it; the party holds a pointer to
        // it.
        LoopbackSteam steam;
        SteamParty party;
    };
    // Starts a new game on every call, so call it once per user. The returned reference survives
    // later calls because the vector holds pointers, and others_.back() is the user started last.
    Other& other(SteamId id) {
        others_.push_back(std::make_unique<Other>(net_, id));
        return *others_.back();
    }
    // The friend joins the local player's party.
    void join(SteamId id) {
        Other& o = other(id);
        // A failed assertion here leaves only this helper, not the test that called it.
        ASSERT_TRUE(party_->invite_friend(id));
        // The local party's lobby is created only once an invitation is on its way, so these
        // passes are needed before lobby_id() can be handed to the friend.
        frames();
        o.party.join_party(party_->lobby_id());
        frames();
    }
    // Friends enough to fill a party.
    void add_strangers() {
        // Ten friends with the ids 900 to 909; the tests invite as many of them as they need to
        // reach the limit of eight.
        for (SteamId id = 900; id < 910; ++id) {
            net_->add_user(id, "Гость " + std::to_string(id));
            net_->add_friends(kMe, id);
        }
    }
    Dict events() { return menu_->notifications()->events(); }
    // Keeps the order of the tray, newest first, so front() is the latest event.
    QStringList event_texts() {
        QStringList texts;
        for (const Dict& e : events()) texts << QString::fromStdString(dict::get_string(e, "text"));
        return texts;
    }
    // A null root or an absent label gives "<missing>", so a control that was not built cannot be
    // mistaken for one with empty text.
    QString text_of(Control* root, const QString& name) {
        auto* label = root ? dynamic_cast<Label*>(root->find(name)) : nullptr;
        return label ? label->text() : "<missing>";
    }

    std::shared_ptr<LoopbackSteamNetwork> net_;
    std::shared_ptr<LoopbackSteam> steam_;
    std::unique_ptr<SteamParty> party_;
    std::vector<std::unique_ptr<Other>> others_;
    std::unique_ptr<UiHarness> harness_;
    LobbyScreen* lobby_ = nullptr;
    MenuClient* menu_ = nullptr;
};

TEST_F(MenuSocialTest, SocialPlayerMergesFriendPartyAndOwnRecords) {
    // Set before the menu is built; the own record below must pick it up.
    ProfileStore::rating = 75;
    build();
    // Leaves the party with the local player, Boris as a member and Vera as pending, which gives
    // the rows one person in each relation.
    join(kBoris);
    ASSERT_TRUE(party_->invite_friend(kVera));
    struct Row {
        const char* what;
        Dict source;
        const char* name;
        const char* state;  // "" when absent
        bool self;
        const char* presence;
    };
    // The source record is only a starting point. Steam's friend data wins for name and presence,
    // and the party's own entries win for state, so Vera is "invited" although her record claims
    // "joined". A stranger keeps the name he came with, but his claims to be a member and leader
    // are dropped. Ids are accepted both as integers and as text.
    const Row rows[] = {
        {"friend over party entry", Dict{{"id", kAnna}, {"name", "старое имя"}, {"status", "offline"}}, "Анна", "", false,
         "В Varnholt"},
        {"text id of a member", Dict{{"id", std::to_string(kBoris)}}, "Борис", "joined", false, "В сети"},
        {"pending invite", Dict{{"id", kVera}, {"state", "joined"}}, "Вера", "invited", false, "Отошёл"},
        {"own id with the career overlay", Dict{{"id", std::to_string(kMe)}}, "Игрок", "joined", true, "В главном меню"},
        {"stranger without status", Dict{{"id", 42}, {"name", "Кто-то"}, {"state", "joined"}, {"leader", true}}, "Кто-то", "",
         false, "Статус неизвестен"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const Dict p = menu_->_social_player(row.source);
        EXPECT_EQ(dict::get_string(p, "name"), row.name);
        EXPECT_EQ(dict::get_string(p, "state"), row.state);
        EXPECT_EQ(dict::get_bool(p, "self"), row.self);
        EXPECT_EQ(dict::get_string(p, "presence"), row.presence);
        // The same for all rows, since the local player leads and the party has three entries.
        EXPECT_TRUE(dict::get_bool(p, "can_manage"));
        EXPECT_FALSE(dict::get_bool(p, "party_full"));
    }
    const Dict own = menu_->_social_player(Dict{{"id", kMe}});
    EXPECT_EQ(SocialAvatars::record_id(own), kMe) << "the id survives as a 64-bit integer";
    EXPECT_EQ(dict::get_int(own, "rating"), 75);
    EXPECT_EQ(dict::get_string(own, "status"), "ingame");
    EXPECT_FALSE(dict::get_bool(menu_->_social_player(Dict{{"id", 42}, {"leader", true}}), "leader"));
    EXPECT_FALSE(dict::get_bool(menu_->_social_player(Dict{{"id", kGleb}}), "available"));

    // Seven rows are not full, eight are.
    add_strangers();
    // The player, Boris, Vera and these four make seven. Pending invitations take up places too,
    // so one more invitation fills the party although only two people are in it.
    for (SteamId id = 900; id < 904; ++id) party_->invite_friend(id);
    ASSERT_EQ(party_->entries().size(), 7u);
    EXPECT_FALSE(dict::get_bool(menu_->_social_player(Dict{{"id", kAnna}}), "party_full"));
    party_->invite_friend(904);
    ASSERT_EQ(party_->entries().size(), 8u);
    EXPECT_TRUE(dict::get_bool(menu_->_social_player(Dict{{"id", kAnna}}), "party_full"));
}

TEST_F(MenuSocialTest, FriendGroupsQueryAndAddButtons) {
    build();
    join(kBoris);
    Control* list = menu_->friends_list();
    // Anna, Boris and Vera count as online: being away or in the game is included, only Gleb is
    // not.
    EXPECT_EQ(text_of(menu_, "FriendsHint"), "3 в сети · 4 всего");
    // Looks the button up on every call, so it reads the list as it is after the latest change.
    auto heading = [&](const char* group) {
        auto* b = dynamic_cast<Button*>(list->find(QString("FriendGroup_%1").arg(group)));
        return b ? b->text() : QString("<missing>");
    };
    EXPECT_EQ(heading("ingame"), "▾ В VARNHOLT  1");
    EXPECT_EQ(heading("online"), "▾ В СЕТИ  1");
    EXPECT_EQ(heading("away"), "▸ ОТОШЛИ  1");
    EXPECT_EQ(heading("offline"), "▸ НЕ В СЕТИ  1");
    EXPECT_TRUE(list->find(QString("FriendRow_%1").arg(kAnna)));
    EXPECT_FALSE(list->find(QString("FriendRow_%1").arg(kVera))) << "collapsed at start";
    // For a party member the relation to the party replaces the Steam presence; the same holds for
    // Vera's pending invitation below.
    EXPECT_EQ(text_of(list->find(QString("FriendRow_%1").arg(kBoris)), "FriendPresence"), "В группе");

    // Rows of a collapsed group are not built at all, so both groups must be open before their add
    // buttons can be found.
    menu_->set_group_expanded("away", true);
    menu_->set_group_expanded("offline", true);
    ASSERT_TRUE(party_->invite_friend(kVera));
    frames();
    auto add = [&](SteamId id) { return dynamic_cast<Button*>(list->find(QString("FriendAdd_%1").arg(id))); };
    // The icon tells apart why a button is disabled: faint for somebody who cannot be reached,
    // nearly full for somebody already invited or in the party.
    auto icon_alpha = [&](SteamId id) { return add(id)->find("FriendAddIcon")->modulate().alphaF(); };
    EXPECT_FALSE(add(kAnna)->is_disabled());
    EXPECT_TRUE(add(kBoris)->is_disabled()) << "member";
    EXPECT_TRUE(add(kVera)->is_disabled()) << "pending";
    EXPECT_TRUE(add(kGleb)->is_disabled()) << "offline";
    EXPECT_NEAR(icon_alpha(kGleb), 0.2, 0.01);
    EXPECT_NEAR(icon_alpha(kBoris), 0.8, 0.01);
    EXPECT_NEAR(icon_alpha(kAnna), 1.0, 0.01);
    EXPECT_EQ(text_of(list->find(QString("FriendRow_%1").arg(kVera)), "FriendPresence"), "Приглашение отправлено");

    // A query opens every group with matches and hides the rest; no match leaves it empty.
    menu_->set_group_expanded("away", false);
    auto set_query = [&](const QString& q) {
        auto* field = harness_->find_as<LineEditField>("FriendsSearch");
        ASSERT_TRUE(field);
        Q_EMIT field->text_changed(q);  // as the player's edit reports it
    };
    // Upper case on purpose: it must still match "Вера".
    set_query("ВЕР");
    EXPECT_EQ(heading("away"), "▾ ОТОШЛИ  1");
    EXPECT_EQ(heading("ingame"), "<missing>");
    EXPECT_TRUE(list->find(QString("FriendRow_%1").arg(kVera)));
    set_query("щ");
    EXPECT_EQ(list->find("FriendsContent")->child_controls().size(), 0u);
    // The empty text speaks of having no friends, which would be untrue for a query without
    // matches.
    EXPECT_FALSE(list->find("FriendsEmpty"));
    set_query("");
    EXPECT_EQ(heading("away"), "▸ ОТОШЛИ  1") << "the flag shows again once the query is cleared";
}

TEST_F(MenuSocialTest, FriendsPanelWithoutSteamOrWithoutFriends) {
    build();
    auto lonely = std::make_shared<LoopbackSteamNetwork>();
    lonely->add_user(kMe, "Я");
    // Only the binding the menu reads is exchanged. party_ keeps working on the first Steam
    // object, which steam_ still holds.
    SteamIdentity::set_binding(std::make_shared<LoopbackSteam>(lonely, kMe));
    menu_->refresh();
    EXPECT_EQ(text_of(menu_, "FriendsHint"), "0 в сети · 0 всего");
    EXPECT_EQ(text_of(menu_, "FriendsEmpty"), "В Steam пока нет друзей.");
    lonely->set_client_running(kMe, false);
    // A new binding made after the client was switched off, so it starts without a running Steam,
    // unlike the previous one.
    SteamIdentity::set_binding(std::make_shared<LoopbackSteam>(lonely, kMe));
    menu_->refresh();
    EXPECT_EQ(text_of(menu_, "FriendsHint"), "Steam не подключён");
    EXPECT_EQ(text_of(menu_, "FriendsEmpty"), "Запусти Steam, чтобы увидеть друзей.");
}

TEST_F(MenuSocialTest, PartyStripSlotsBadgesAndInviteSlot) {
    build();
    Control* strip = menu_->party_strip();
    // Goes through the slot by id, so each check reads the badge of one person even after the
    // strip has changed.
    auto badge = [&](SteamId id) {
        Control* slot = strip->find(QString("PartyMember%1").arg(id));
        return slot ? slot->find("PartyBadgeIcon") : nullptr;
    };
    // Alone: one slot with a crown, no count, no leave button, an enabled invite slot.
    ASSERT_TRUE(badge(kMe));
    // Icons are compared by their pixels with a fresh request for the same kind.
    EXPECT_EQ(dynamic_cast<ImageRect*>(badge(kMe))->image(), MenuSocialIcon::image("crown"));
    EXPECT_FALSE(menu_->find("PartyCount"));
    EXPECT_FALSE(menu_->find("LeaveParty"));
    ASSERT_TRUE(strip->find("InviteParty"));
    EXPECT_FALSE(dynamic_cast<Button*>(strip->find("InviteParty"))->is_disabled());

    join(kBoris);
    ASSERT_TRUE(party_->invite_friend(kAnna));
    // Counts the player and Boris; Anna is only invited and has a slot, but is not in the number.
    EXPECT_EQ(text_of(menu_, "PartyCount"), "2");
    EXPECT_TRUE(menu_->find("LeaveParty"));
    EXPECT_EQ(dynamic_cast<ImageRect*>(badge(kBoris))->image(), MenuSocialIcon::image("check"));
    EXPECT_EQ(dynamic_cast<ImageRect*>(badge(kAnna))->image(), MenuSocialIcon::image("clock"));
    // A pending person's avatar is dimmed, and the clock badge marks the same state.
    EXPECT_NEAR(strip->find(QString("PartyMember%1").arg(kAnna))->find("PartyAvatar")->modulate().alphaF(), 0.6, 0.01);

    // Hovering a slot shows the card with the person and the party's facts.
    harness_->move(UiHarness::window_point(strip->find(QString("PartyMember%1").arg(kAnna))));
    harness_->step(2);
    MenuSocialCard* card = menu_->social_card();
    ASSERT_TRUE(card->is_open());
    EXPECT_EQ(dict::get_string(card->player(), "state"), "invited");
    EXPECT_LT(card->position().y(), strip->mapToItem(menu_->stage(), QPointF()).y()) << "a footer slot opens it above";

    // The member's own view: a check on its own slot, and every invite control disabled.
    SteamParty& boris = others_.back()->party;
    ASSERT_FALSE(boris.is_leader());
    lobby_->set_party(&boris);
    EXPECT_EQ(dynamic_cast<ImageRect*>(badge(kBoris))->image(), MenuSocialIcon::image("check"));
    EXPECT_TRUE(dynamic_cast<Button*>(strip->find("InviteParty"))->is_disabled());
    // Back to the leader's party, because the invitations below are sent through party_.
    lobby_->set_party(party_.get());

    // Eight rows leave no invite slot.
    add_strangers();
    // Three entries are there already, two members and one invitation, so five more make eight.
    for (SteamId id = 900; id < 905; ++id) party_->invite_friend(id);
    ASSERT_EQ(party_->entries().size(), 8u);
    EXPECT_FALSE(strip->find("InviteParty"));
}

TEST_F(MenuSocialTest, PartyChangesBecomeTrayEvents) {
    build();
    // Withdrawn while still being sent (the party's lobby does not exist yet): "removed" in
    // the state "sending".
    ASSERT_TRUE(party_->invite_friend(kBoris));
    EXPECT_TRUE(events().empty()) << "sending reports nothing";
    ASSERT_TRUE(party_->cancel_invite(kBoris));
    EXPECT_EQ(event_texts(), QStringList{"Приглашение отменено: Борис"});
    // The event carries the person's record as it was when the invitation was removed.
    EXPECT_EQ(dict::get_string(dict::get_object(events().front(), "player"), "state"), "sending");

    // The sent invitation reports "invited" once.
    ASSERT_TRUE(party_->invite_friend(kAnna));
    frames();
    // A second invitation changes the party again; Anna's, already reported, must not be reported
    // a second time.
    ASSERT_TRUE(party_->invite_friend(kVera));
    frames();
    EXPECT_EQ(event_texts().count("Приглашение отправлено: Анна"), 1);
    ASSERT_TRUE(party_->cancel_invite(kVera));

    // The invited friend joins, then leaves.
    Other& anna = other(kAnna);
    anna.party.join_party(party_->lobby_id());
    frames();
    EXPECT_EQ(event_texts().front(), "Анна присоединился к группе");
    anna.party.leave_party();
    frames();
    EXPECT_EQ(event_texts().front(), "Анна покинул группу");
    // Checked by count and not by position, since Anna's joining and leaving have been added in
    // front of it since.
    EXPECT_EQ(event_texts().count("Приглашение отменено: Вера"), 1);
}

TEST_F(MenuSocialTest, JoiningAPartyReportsEveryOtherMemberOnce) {
    // Anna leads a party that Vera is in; the local player then joins it.
    Other& anna = other(kAnna);
    Other& vera = other(kVera);
    // SetUp links these two only to the local player, so their own friendship is added before Anna
    // invites Vera.
    net_->add_friends(kAnna, kVera);
    build();
    ASSERT_TRUE(anna.party.invite_friend(kVera));
    ASSERT_TRUE(anna.party.invite_friend(kMe));
    frames();
    vera.party.join_party(anna.party.lobby_id());
    frames();
    party_->join_party(anna.party.lobby_id());
    // One pass more than usual: the lobby's members must arrive and then be turned into events.
    frames(4);
    QStringList joined;
    for (const Dict& e : events())
        if (dict::get_string(e, "type") == "joined") joined << QString::fromStdString(dict::get_string(dict::get_object(e, "player"), "name"));
    // The order in which the members are reported is not part of the rule, so the names are
    // sorted. The local player's own name must not be among them.
    joined.sort();
    EXPECT_EQ(joined, (QStringList{"Анна", "Вера"}));
}

TEST_F(MenuSocialTest, NoticesInvitationsAndUntrustedText) {
    build();
    EXPECT_EQ(text_of(menu_, "BellBadge"), "1") << "a fresh install has the season item unread";
    // Of these five notices only the last becomes an event. Two speak of the player's own
    // membership, one repeats what the "invited" event already says, and one is blank.
    for (const char* text : {"Ты в группе.", "Ты больше не в группе.", "Приглашение отправлено: Анна", "  ",
                             "В группе нет свободных мест."})
        party_->notice.emit(text);
    EXPECT_EQ(event_texts(), QStringList{"В группе нет свободных мест."});
    // The season item and the one notice that was kept.
    EXPECT_EQ(text_of(menu_, "BellBadge"), "2");

    // Names from Steam are plain text, never markup.
    net_->set_persona(kAnna, "[b]Анна[/b]");
    frames();
    auto* name = dynamic_cast<Label*>(menu_->friends_list()->find(QString("FriendRow_%1").arg(kAnna))->find("FriendName"));
    ASSERT_TRUE(name);
    EXPECT_EQ(name->text(), "[b]Анна[/b]");
    EXPECT_FALSE(name->is_rich());

    // Emitted directly with made-up lobby ids, as only the panel is under test.
    party_->invitation_received.emit(111, "[color=red]Анна[/color]");
    party_->invitation_received.emit(222, "Борис");
    Control* panel = menu_->invitation_panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(menu_->invitation_lobby(), 222u) << "a later invitation replaces the first";
    EXPECT_EQ(text_of(panel, "PartyInvitationText"), "Борис зовёт тебя на арену");
    EXPECT_EQ(panel->z_index(), 50);
    party_->invitation_received.emit(333, "[color=red]Анна[/color]");
    // Asked for again, as the earlier panel pointer belongs to the invitation that was just
    // replaced.
    auto* text = dynamic_cast<Label*>(menu_->invitation_panel()->find("PartyInvitationText"));
    EXPECT_EQ(text->text(), "[color=red]Анна[/color] зовёт тебя на арену");
    EXPECT_FALSE(text->is_rich());
}

TEST_F(MenuSocialTest, TheBellsCountIsDrawnOverItsDisc) {
    build();
    Control* disc = menu_->find("BellBadgeDisc");
    ASSERT_TRUE(disc && disc->isVisible());
    ASSERT_EQ(text_of(menu_, "BellBadge"), "1");
    const QImage shot = harness_->render();
    // Inside the disc: gold where the number is not, the number's dark ink where it is.
    const QPointF top_left = UiHarness::window_point(disc, QPointF(4, 3));
    const QPointF bottom_right = UiHarness::window_point(disc, QPointF(12, 13));
    int gold = 0, ink = 0;
    for (int y = int(top_left.y()); y <= int(bottom_right.y()); ++y)
        for (int x = int(top_left.x()); x <= int(bottom_right.x()); ++x) {
            const QColor c = shot.pixelColor(x, y);
            if (c.value() < 90) ++ink;
            // Bright red and green with little blue: (200, 160, 60) counts as gold, while white
            // fails on its blue of 255.
            if (c.red() > 170 && c.green() > 150 && c.blue() < 150) ++gold;
        }
    // Saved before the checks, with a margin of 20 pixels, so there is a picture to look at when
    // they fail.
    UiHarness::save(
        shot.copy(QRectF(top_left - QPointF(20, 20), bottom_right + QPointF(20, 20)).toRect()),
        "menu_bell_badge.png");
    // Low limits on purpose, since smoothing leaves many pixels between the two colours. Both must
    // be present: ink alone would mean no disc, gold alone a number drawn beneath it.
    EXPECT_GT(gold, 10) << "the disc is drawn";
    EXPECT_GT(ink, 3) << "the count is hidden under its disc";
}

TEST_F(MenuSocialTest, TheBellTogglesTheTrayAndTheSeasonItemOpensTheNews) {
    build();
    MenuNotifications* tray = menu_->notifications();
    // Twenty steps let the tray finish opening or closing before the state is read.
    auto bell = [&] {
        harness_->click(UiHarness::window_point(menu_->find("BellAction")));
        harness_->step(20);
    };
    bell();
    ASSERT_TRUE(tray->is_open());
    // The bell lies outside the tray, so this click must not close it as a press outside and then
    // open it again as a press on the bell.
    bell();
    EXPECT_FALSE(tray->is_open()) << "the bell closes an open tray";
    bell();
    // On a fresh install the season item is the only entry, so it has index 0.
    harness_->click(UiHarness::window_point(tray->panel()->find("NotificationItem_0")));
    harness_->step(20);
    EXPECT_FALSE(tray->is_open());
    EXPECT_EQ(menu_->current_view, "news");
    EXPECT_FALSE(menu_->find("BellBadge")->isVisible()) << "nothing is unread any more";
}

TEST_F(MenuSocialTest, AvatarsAreUsedOnlyAtTheirExactSize) {
    build();
    // Gleb's group starts collapsed, and without this his row would not exist.
    menu_->set_group_expanded("offline", true);
    menu_->refresh();
    Control* row = menu_->friends_list()->find(QString("FriendRow_%1").arg(kGleb));
    ASSERT_TRUE(row && row->find("UnknownAvatar"));
    // 4095 bytes where a side of 32 needs 32 * 32 * 4 = 4096.
    SteamBytes short_by_one = pixels(32, Qt::red);
    short_by_one.pop_back();
    steam_->avatar_loaded.emit(kGleb, 32, short_by_one);
    steam_->avatar_loaded.emit(kGleb, 0, {});
    // The length alone would fit here: (-4) * (-4) * 4 = 64, just what a side of 4 produces. The
    // side itself has to be rejected.
    steam_->avatar_loaded.emit(kGleb, -4, pixels(4, Qt::red));
    EXPECT_FALSE(SocialAvatars::has(kGleb));
    EXPECT_TRUE(row->find("UnknownAvatar")->isVisible());
    // The row found earlier is still used afterwards: an arriving avatar updates the existing row
    // and hides the placeholder instead of rebuilding the list.
    steam_->avatar_loaded.emit(kGleb, 32, pixels(32, Qt::red));
    EXPECT_TRUE(SocialAvatars::has(kGleb));
    EXPECT_FALSE(row->find("UnknownAvatar")->isVisible());
    EXPECT_EQ(dynamic_cast<ImageRect*>(row->find("FriendAvatar"))->image().size(), QSize(32, 32));
    // The own avatar reaches the rank plate and the own slot.
    steam_->avatar_loaded.emit(kMe, 64, pixels(64, Qt::blue));
    EXPECT_EQ(dynamic_cast<ImageRect*>(menu_->find("PlateAvatar"))->image().size(), QSize(64, 64));
    EXPECT_EQ(dynamic_cast<ImageRect*>(menu_->party_strip()->find(QString("PartyMember%1").arg(kMe))->find("PartyAvatar"))
                  ->image()
                  .size(),
              QSize(64, 64));
}

TEST_F(MenuSocialTest, PartyActionsAndProfilesFromTheSocialPlaces) {
    build();
    Dict asked;
    int own = 0;
    QObject::connect(lobby_, &LobbyScreen::player_profile_pressed, [&](const Dict& p) { asked = p; });
    QObject::connect(lobby_, &LobbyScreen::profile_pressed, [&] { ++own; });
    // The record handed on is the merged one, with the presence text the friend list shows, not
    // just an id.
    harness_->click(UiHarness::window_point(menu_->friends_list()->find(QString("FriendIdentity_%1").arg(kAnna))));
    EXPECT_EQ(dict::get_string(asked, "name"), "Анна");
    EXPECT_EQ(dict::get_string(asked, "presence"), "В Varnholt");
    harness_->click(UiHarness::window_point(menu_->party_strip()->find(QString("PartyMember%1").arg(kMe))));
    EXPECT_EQ(own, 1) << "the own slot opens the own profile";

    // The id comes as text here and as an integer for "cancel" below; both must reach the same
    // person.
    lobby_->profile_party_action("invite", Dict{{"id", std::to_string(kAnna)}, {"name", "Анна"}});
    ASSERT_TRUE(party_->pending_invite(kAnna));
    lobby_->profile_party_action("shout", Dict{{"id", kBoris}});
    // A real number cannot hold such an id exactly and might name somebody else, so it is refused
    // and not rounded. The two entries left are the player and Anna's invitation.
    lobby_->profile_party_action("invite", Dict{{"id", 7.65611980000000e16}});
    EXPECT_EQ(party_->entries().size(), 2u) << "unknown actions and ids kept as reals change nothing";
    lobby_->profile_party_action("cancel", Dict{{"id", kAnna}});
    EXPECT_FALSE(party_->pending_invite(kAnna));
}

// The image a person looks at: four friend groups with avatars, a party of three with the
// crown on the own slot and the social card over a member's slot.
TEST_F(MenuSocialTest, SocialImageForAPerson) {
    const std::pair<SteamId, QColor> faces[] = {
        {kMe, QColor(200, 150, 60)}, {kAnna, QColor(170, 60, 60)}, {kBoris, QColor(60, 120, 170)},
        {kVera, QColor(90, 160, 90)}, {kGleb, QColor(120, 100, 160)}};
    for (const auto& [id, colour] : faces) {
        // Both sizes are registered before the menu is built, so they are there when it first
        // asks. The friend rows use 32 pixels, the rank plate and the own slot 64.
        net_->set_avatar(id, SteamApi::AVATAR_MEDIUM, 32, pixels(32, colour));
        net_->set_avatar(id, SteamApi::AVATAR_LARGE, 64, pixels(64, colour));
    }
    build();
    menu_->set_group_expanded("away", true);
    menu_->set_group_expanded("offline", true);
    join(kBoris);
    join(kAnna);
    frames(4);
    ASSERT_EQ(text_of(menu_, "PartyCount"), "3");
    for (SteamId id : {kAnna, kBoris, kVera, kGleb}) {
        Control* row = menu_->friends_list()->find(QString("FriendRow_%1").arg(id));
        ASSERT_TRUE(row);
        // A row built when the avatar is known has no placeholder at all, unlike a row that was
        // built before and only hides it.
        EXPECT_FALSE(row->find("UnknownAvatar")) << "every friend's avatar arrived";
    }
    harness_->move(UiHarness::window_point(menu_->party_strip()->find(QString("PartyMember%1").arg(kBoris))));
    harness_->step(3);
    ASSERT_TRUE(menu_->social_card()->is_open());
    // save returns the path, which is empty if the picture could not be written.
    EXPECT_FALSE(UiHarness::save(harness_->render(), "menu_social.png").isEmpty());
}

// The fake connection of the probe tests: its state is what the test says.
struct FakeSocket : ServerProbe::Socket {
    // Both pointers lead to variables of the test, so one assignment changes the state of every
    // socket the probe has made, and the count runs on across sockets.
    ServerProbe::Socket::State* now;
    int* opened;
    explicit FakeSocket(ServerProbe::Socket::State* s, int* o) : now(s), opened(o) {}
    bool open(const QString& host, quint16 port) override {
        ++*opened;
        return host == "127.0.0.1" && port == 7777;
    }
    State state() override { return *now; }
};

TEST(ServerProbeTest, TimesConnectionsOnVisibleFrames) {
    std::int64_t now = 0;
    auto state = ServerProbe::Socket::State::Connecting;
    int opened = 0;
    ServerProbe probe("127.0.0.1:7777", [&] { return now; },
                      [&] { return std::make_unique<FakeSocket>(&state, &opened); });
    // Moves the clock and the visible time together. The probe uses them for different things: the
    // step's seconds decide when to connect, the clock in milliseconds measures how long it took.
    auto frame = [&](double seconds) {
        now += std::int64_t(seconds * 1000);
        probe.step(seconds);
    };
    frame(0.5);
    EXPECT_EQ(opened, 0);
    frame(0.5);
    EXPECT_EQ(opened, 1) << "first after 1 s of visible time";
    EXPECT_EQ(probe.latency_ms(), -1);
    // The connection was opened at 1000 ms, so the clock now stands exactly on the limit; the next
    // millisecond makes it 4001 and ends the attempt.
    frame(4.0);
    EXPECT_TRUE(probe.running()) << "4000 ms are not more than 4000";
    frame(0.001);
    EXPECT_FALSE(probe.running());
    EXPECT_EQ(probe.latency_ms(), -1) << "no connection after 4000 ms";

    // The pause runs from the end of the last attempt, not from its start: counted from the start,
    // 33.5 s would have passed here and a second connection would already be open.
    frame(29.5);
    EXPECT_EQ(opened, 1);
    frame(0.5);
    EXPECT_EQ(opened, 2) << "next 30 s later";
    // Only the clock moves, and the step of zero seconds then notices the connection: 120 ms since
    // it was opened.
    now += 120;
    state = ServerProbe::Socket::State::Connected;
    probe.step(0.0);
    EXPECT_EQ(probe.latency_ms(), 120);
    // The age is judged when latency_ms() is called, without a step in between. At 35000 ms the
    // value still holds, at 35001 it does not.
    now += 35000;
    EXPECT_EQ(probe.latency_ms(), 120) << "valid for 35 s";
    now += 1;
    EXPECT_EQ(probe.latency_ms(), -1);

    // A connection that fails at once ends the probe as failed.
    state = ServerProbe::Socket::State::Failed;
    frame(30.0);
    EXPECT_EQ(opened, 3);
    EXPECT_FALSE(probe.running());
    // latency_ms() would already be -1 because of the age, so the stored value is read instead:
    // the failure must have replaced the 120.
    EXPECT_EQ(probe.last_latency(), -1);
}

TEST_F(MenuSocialTest, ProbeStandsStillWhileTheMenuIsHidden) {
    build();
    std::int64_t now = 0;
    auto state = ServerProbe::Socket::State::Connecting;
    int opened = 0;
    // Takes the place of the menu's own probe, so no real connection is made. The harness steps do
    // not move this clock; only the test does.
    menu_->set_probe(std::make_unique<ServerProbe>("127.0.0.1:7777", [&] { return now; },
                                                   [&] { return std::make_unique<FakeSocket>(&state, &opened); }));
    lobby_->setVisible(false);
    // Two seconds, twice the delay before the first connection, and none of it may count while the
    // screen is hidden.
    harness_->step(120, 1.0 / 60);
    EXPECT_EQ(opened, 0);
    lobby_->setVisible(true);
    // One frame more than a second needs, because sixty additions of 1/60 may end just below 1.
    harness_->step(61, 1.0 / 60);
    EXPECT_EQ(opened, 1);
    lobby_->setVisible(false);
    // The connection succeeds while hidden, but nothing steps the probe there, so the result is
    // not taken up yet.
    now += 9000;
    state = ServerProbe::Socket::State::Connected;
    harness_->step(5);
    EXPECT_EQ(lobby_->server_latency_ms(), -1);
    lobby_->setVisible(true);
    harness_->step(1);
    // 9000 ms is beyond the 4000 ms limit, yet it counts as a result: a connection that stands is
    // looked at before the time limit is.
    EXPECT_EQ(lobby_->server_latency_ms(), 9000) << "judged at the first visible frame";
    auto* line = dynamic_cast<Button*>(menu_->find("ServerAction"));
    ASSERT_TRUE(line);
    EXPECT_EQ(line->text(), "● Россия · 9000 мс ⌄");
    EXPECT_FALSE(line->isVisible()) << "built, never shown";
}

}  // namespace
