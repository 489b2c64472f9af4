// The earlier lobby HUD in the offscreen harness (nothing in the program creates it): friend
// order, the search panel table, merged persona refills, checked avatars, the drawer fade and
// the catalogue's tabs, sweep, float and Esc; build/screenshots/old_hud.png with the WIKI open.
#include "ui/menu/vh_menu_hud.h"

#include <gtest/gtest.h>

#include <memory>

#include "app_core/game_audio.h"
#include "app_core/profile_store.h"
#include "net/loopback_steam.h"
#include "net/loopback_steam_network.h"
#include "net/steam_identity.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"

namespace {

// Runs the HUD against a loopback Steam network with one local user and four friends, then calls
// its handlers directly or sends pointer and key input. SetUp builds the chain in order: network,
// users, the Steam binding, the harness and finally the HUD, so the friends are known from its
// first frame. Time passes only through harness steps, which lets the tests check delays, fades
// and animation by counting frames. ProfileStore, SteamIdentity and GameAudio are static, so their
// state is reset around the tests that use them.
constexpr SteamId ME = 76561198000000100ULL;

class VhMenuHudTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        ProfileStore::reset_for_tests();
        SteamIdentity::reset_for_tests();
        net_ = std::make_shared<LoopbackSteamNetwork>();
        net_->add_user(ME, "Ратибор");
        // Each pair is a persona state and the app being played, 0 for none. Alice is online
        // without a game, Bea is in this one, Carl is in another and Dan is offline. Their ids run
        // from ME + 1 to ME + 4 in this order.
        const std::pair<const char*, std::pair<int, std::uint32_t>> friends[] = {
            {"alice", {1, 0}}, {"Bea", {1, SteamIdentity::APP_ID}}, {"Carl", {1, 570}}, {"<b>Dan</b>", {0, 0}}};
        SteamId id = ME + 1;
        for (const auto& [name, presence] : friends) {
            net_->add_user(id, name, presence.first, presence.second);
            // Adding a user only makes the id known to the network; this link is what puts it in
            // the friends list.
            net_->add_friends(ME, id);
            ++id;
        }
        steam_ = std::make_shared<LoopbackSteam>(net_, ME);
        // The binding is in place before the HUD is created, because the tests read the friends
        // list without asking for a refresh.
        SteamIdentity::set_binding(steam_);
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        hud_ = new VhMenuHud;
        harness_->add_stage(QSizeF(), Stage::Fit::Physical)->add_child(hud_);
        harness_->step(2);
    }
    void TearDown() override {
        // The HUD goes first, while its stage and the Steam binding still exist.
        delete hud_;
        harness_.reset();
        SteamIdentity::reset_for_tests();
        UserDirTest::TearDown();
    }

    std::shared_ptr<LoopbackSteamNetwork> net_;
    std::shared_ptr<LoopbackSteam> steam_;
    std::unique_ptr<UiHarness> harness_;
    VhMenuHud* hud_ = nullptr;
};

TEST_F(VhMenuHudTest, FriendsSortByStatusThenNameAndStayPlainText) {
    // A friend in this game comes first, then one in another game, then online and last offline,
    // so alice follows Carl in spite of her name.
    EXPECT_EQ(hud_->friend_names(), (std::vector<QString>{"Bea", "Carl", "alice", "<b>Dan</b>"}));
    for (Control* c : hud_->stage()->find("VhFriendsPanel")->child_controls()) (void)c;
    // With equal status the name decides, which reverses the order given here.
    const Dict same = VhMenuHud::sort_friends(Dict::array({Dict{{"name", "bob"}, {"status", "online"}},
                                                           Dict{{"name", "Alice"}, {"status", "online"}}}));
    EXPECT_EQ(same[0]["name"], "Alice");
    EXPECT_EQ(same[1]["name"], "bob");
    bool rich = false;
    for (Control* c : hud_->stage()->find("VhFriendsPanel")->find("VhFriendRow")->child_controls())
        if (auto* l = dynamic_cast<Label*>(c)) rich = rich || l->is_rich();
    // A rich label would take the tags in a name such as "<b>Dan</b>" as formatting.
    EXPECT_FALSE(rich);
}

TEST_F(VhMenuHudTest, PersonaBurstRefillsOnceAfterTheLast) {
    const int before = hud_->friend_fills();
    for (int i = 0; i < 5; ++i) {
        hud_->_on_steam_persona();
        harness_->step(6, 1.0 / 60.0);  // 0.1 s
    }
    // The burst has lasted 0.5 s, longer than the 0.43 s allowed below. A wait counted from the
    // first event would have refilled by now, so each event must start the wait again.
    EXPECT_EQ(hud_->friend_fills(), before);
    harness_->step(20, 1.0 / 60.0);  // 0.43 s after the last
    EXPECT_EQ(hud_->friend_fills(), before + 1);
    // Another 60 frames show that the earlier events left no refills pending.
    harness_->step(60);
    EXPECT_EQ(hud_->friend_fills(), before + 1);
}

TEST_F(VhMenuHudTest, AvatarsNeedExactlySideSquaredTimesFourBytes) {
    const std::int64_t friend_id = std::int64_t(ME + 2);
    // A side of 4 needs 4 * 4 * 4 = 64 bytes; the other two buffers hold 63 and 68.
    const std::vector<std::uint8_t> good(4 * 4 * 4, 200);
    const std::vector<std::uint8_t> short_by_one(4 * 4 * 4 - 1, 200);
    const std::vector<std::uint8_t> long_by_four(4 * 4 * 4 + 4, 200);
    hud_->_on_steam_avatar(friend_id, 4, short_by_one);
    hud_->_on_steam_avatar(friend_id, 4, long_by_four);
    hud_->_on_steam_avatar(friend_id, 0, good);
    // Squaring hides the sign: (-4) * (-4) * 4 is also 64, so the byte count alone would accept
    // this side.
    hud_->_on_steam_avatar(friend_id, -4, good);
    EXPECT_TRUE(hud_->friend_avatar(friend_id).isNull());
    hud_->_on_steam_avatar(std::int64_t(ME), 4, short_by_one);
    EXPECT_TRUE(hud_->profile_avatar().isNull());
    hud_->_on_steam_avatar(friend_id, 4, good);
    EXPECT_EQ(hud_->friend_avatar(friend_id).size(), QSize(4, 4));
    // The local user's own id goes to the profile picture, any friend's id to that friend's entry.
    hud_->_on_steam_avatar(std::int64_t(ME), 4, good);
    EXPECT_EQ(hud_->profile_avatar().size(), QSize(4, 4));
}

TEST_F(VhMenuHudTest, SearchPanelTable) {
    // An estimate of -1 means none was given, so the total is worked out from the elapsed time and
    // the players. bar is the filled width, with 388 as full.
    struct Row {
        const char* mode;
        double seconds;
        int players;
        double estimate;
        const char* mode_text;
        const char* elapsed;
        const char* total;
        double bar;
    };
    // Totals without an estimate fit elapsed + 1.6 s for each player short of 8: 30 + 2 * 1.6 =
    // 33.2, and 0 + 8 * 1.6 = 12.8, shown cut to 00:12. More than 8 players take nothing off,
    // negative time counts as zero, a zero total leaves the bar empty, and minutes may pass 99.
    const Row rows[] = {
        {"", 0, 0, -1, "ОБЫЧНЫЙ", "00:00", "~00:12", 0.0},
        {"ranked", 30, 6, -1, "RANKED", "00:30", "~00:33", 388 * 30 / 33.2},
        {"casual", 120, 2, 90, "CASUAL", "02:00", "~01:30", 388},
        {"", 5, 12, -1, "ОБЫЧНЫЙ", "00:05", "~00:05", 388},
        {"", -4, 8, -1, "ОБЫЧНЫЙ", "00:00", "~00:00", 0.0},
        {"", 6000, 8, -1, "ОБЫЧНЫЙ", "100:00", "~100:00", 388},
    };
    for (const Row& r : rows) {
        // One HUD serves all the rows, so each call must replace what the last one left, such as
        // the estimate of 90 before the row that gives none.
        hud_->set_searching(true, r.mode, r.seconds, r.players, r.estimate);
        EXPECT_TRUE(hud_->search_panel()->isVisible());
        EXPECT_FALSE(hud_->play_button()->isVisible());
        EXPECT_EQ(hud_->search_label("mode")->text(), r.mode_text) << r.seconds;
        EXPECT_EQ(hud_->search_label("elapsed")->text(), r.elapsed) << r.seconds;
        EXPECT_EQ(hud_->search_label("estimate")->text(), r.total) << r.seconds;
        EXPECT_NEAR(hud_->search_progress(), r.bar, 0.05) << r.seconds;
    }
    hud_->set_searching(false);
    EXPECT_FALSE(hud_->search_panel()->isVisible());
    EXPECT_TRUE(hud_->play_button()->isVisible());
}

TEST_F(VhMenuHudTest, DrawerReopenedWithinTheFadeLeavesEverythingShown) {
    hud_->set_drawer_open(true);
    harness_->step(5);
    // Closed before the fade is done. The 30 steps that follow give an unfinished hide the time to
    // take effect, which would show up as a hidden or half-transparent control.
    hud_->set_drawer_open(false);
    harness_->step(30);
    for (Control* c : hud_->right_chrome()) {
        EXPECT_TRUE(c->isVisible());
        EXPECT_EQ(c->modulate().alpha(), 255);
    }
    hud_->set_drawer_open(true);
    harness_->step(30);
    for (Control* c : hud_->right_chrome()) EXPECT_FALSE(c->isVisible());
}

// The play button whooshes (forward, on the whoosh player) instead of clicking; the other
// buttons play the menu click on a pool voice.
TEST_F(VhMenuHudTest, PlayButtonWhooshesAndTheOthersClick) {
    GameAudio::reset_for_tests();
    GameAudio::setup(nullptr);
    auto* play = dynamic_cast<Button*>(hud_->stage()->find("VhPlayButton"));
    ASSERT_TRUE(play);
    emit play->pressed();
    const AudioMixer::Voice& whoosh = GameAudio::mixer().voice(GameAudio::whoosh_player());
    ASSERT_TRUE(whoosh.is_playing());
    // Comparing the sample data, not just that something plays, tells the forward clip from any
    // other sound on this voice.
    EXPECT_EQ(whoosh.stream->data, GameAudio::_clip(GameAudio::PLAY_WHOOSH)->data);
    for (int id : GameAudio::pool()) EXPECT_TRUE(GameAudio::mixer().voice(id).is_free());

    Button* other = nullptr;
    // Walks the control tree with an explicit stack and takes the first visible button that is not
    // the play button; which one it is does not matter.
    std::vector<Control*> stack{hud_->stage()};
    while (!stack.empty() && !other) {
        Control* c = stack.back();
        stack.pop_back();
        for (Control* child : c->child_controls()) stack.push_back(child);
        auto* b = dynamic_cast<Button*>(c);
        if (b && b != play && b->isVisible()) other = b;
    }
    ASSERT_TRUE(other);
    emit other->pressed();
    // The pool was found idle above, so the click must land on its first voice.
    const AudioMixer::Voice& voice = GameAudio::mixer().voice(GameAudio::pool().front());
    ASSERT_TRUE(voice.is_playing());
    EXPECT_EQ(voice.stream, GameAudio::sfx_click());
    GameAudio::reset_for_tests();
}

TEST_F(VhMenuHudTest, WikiTabsSweepFloatAndEscape) {
    int closes = 0;
    QObject::connect(hud_, &VhMenuHud::play_close_pressed, hud_, [&] { ++closes; });
    EXPECT_EQ(hud_->built_heroes(), std::vector<QString>{"crystal_maiden"}) << "built once while closed";
    EXPECT_FALSE(hud_->wiki_view()->isVisible());
    hud_->open_wiki();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(hud_->wiki_view()->isVisible());
    EXPECT_FALSE(hud_->wiki_backdrop()->show_floor);
    harness_->step(60, 1.0 / 60.0);
    // 60 frames of 1/60 s make one second, so the turntable turns by 0.55 per second.
    EXPECT_NEAR(hud_->turntable_angle(), 0.55, 1e-6);

    // Sweeping every hero card builds each once, in the order reached.
    std::vector<QString> order;
    auto* list = harness_->find_as<ScrollContainer>("VhWikiList");
    for (const auto& entry : VhMenuHud::_wiki_catalog().at("heroes")) {
        // The card has to be scrolled into the list before the pointer can reach it. The step
        // after this applies the scroll, so that window_point gives the card's new place.
        list->ensure_visible(harness_->find("VhWikiCard_" + entry.id));
        harness_->step(1);
        harness_->move(UiHarness::window_point(harness_->find("VhWikiCard_" + entry.id)));
        harness_->step(1);
        order.push_back(entry.id);
    }
    harness_->move(UiHarness::window_point(harness_->find("VhWikiCard_tidecaller")));
    harness_->step(1);
    // The hero built at the start is not built again by the sweep, and the extra hover adds
    // nothing. The lists match only if that first hero also leads the catalogue.
    EXPECT_EQ(hud_->built_heroes(), order);

    // Changing tab selects the new tab's own entry and swaps the hero view for a flat image with a
    // floor.
    hud_->_set_wiki_tab("artifacts");
    EXPECT_EQ(hud_->_wiki_id, "mjollnir");
    EXPECT_FALSE(hud_->wiki_view()->isVisible());
    EXPECT_TRUE(hud_->wiki_backdrop()->show_floor);
    const double angle = hud_->turntable_angle();
    harness_->step(48, 1.0 / 60.0);  // 0.8 s: halfway up
    EXPECT_NEAR(hud_->wiki_image()->position().y(), hud_->wiki_model_base_y() - 4, 0.3);
    EXPECT_DOUBLE_EQ(hud_->turntable_angle(), angle) << "the turntable stands on the artifacts tab";
    hud_->_set_wiki_tab("artifacts");
    EXPECT_EQ(hud_->_wiki_id, "mjollnir");
    // Going back selects crystal_maiden, not the card hovered last.
    hud_->_set_wiki_tab("heroes");
    EXPECT_EQ(hud_->_wiki_id, "crystal_maiden");

    harness_->key(Qt::Key_Escape);
    EXPECT_FALSE(hud_->wiki_open());
    // False tells the caller that the key was not used here.
    EXPECT_FALSE(hud_->_on_cancel()) << "Escape is not taken while the catalogue is closed";
}

TEST_F(VhMenuHudTest, ScreenshotWithTheWikiOpen) {
    ProfileStore::matches_won = 3;
    ProfileStore::matches_lost = 1;
    // The counters were changed after the HUD was built, so it must read them again: 3 wins out of
    // 4 matches is 75%.
    hud_->refresh();
    EXPECT_EQ(harness_->find_as<Label>("VhProfileStat_1")->text(), "75%");
    hud_->open_wiki();
    harness_->move(UiHarness::window_point(harness_->find("VhWikiCard_ursa")));
    harness_->step(10);
    UiHarness::save(harness_->render(), "old_hud.png");
    // The second picture shows the same HUD with the catalogue closed.
    hud_->close_wiki();
    harness_->step(2);
    UiHarness::save(harness_->render(), "old_hud_frame.png");
}

}  // namespace
