// Party matches through two shells in one process on loopback Steam: the leader's engine and
// host bridge, the member's bridge, the party's notices, and what counts as a member.

#include <gtest/gtest.h>

#include "app_core/profile_store.h"
#include "data/gladiator_db.h"
#include "game/match_engine.h"
#include "main/shell_fixture.h"
#include "net/loopback_steam.h"
#include "net/loopback_steam_network.h"
#include "net/match_remote.h"
#include "net/steam_identity.h"
#include "net/steam_party.h"
#include "net/steam_party_match.h"
#include "support/placeholder_screens.h"

namespace {

// These ids key the fixture's per-user maps, and the players' ids inside a party match are derived
// from them through SteamPartyMatch::player_id_of.
constexpr SteamId kLeader = 76561198000000001ULL;
constexpr SteamId kAnna = 76561198000000002ULL;
constexpr SteamId kBoris = 76561198000000003ULL;

// The fixture's shell is the leader's; the member's shell runs beside it on its own world.
class ShellPartyTest : public ShellTest {
  protected:
    // Built from the bottom up: the network and its users, then a Steam client and a party for
    // each user, then the shells, which are handed plain pointers to their parties.
    void SetUp() override {
        ShellTest::SetUp();
        // Values this large hold the phases open: at 0.05 s a frame, 600 s takes 12,000 frames, so
        // the draft does not run out while messages travel between the shells.
        PhaseTimersGuard::shorten(600.0, 600.0);
        net_ = std::make_shared<LoopbackSteamNetwork>();
        net_->add_user(kLeader, "Лидер");
        net_->add_user(kAnna, "Анна");
        net_->add_user(kBoris, "Борис");
        net_->add_friends(kLeader, kAnna);
        net_->add_friends(kLeader, kBoris);
        for (SteamId id : {kLeader, kAnna, kBoris}) {
            steam_[id] = std::make_unique<LoopbackSteam>(net_, id);
            steam_[id]->init(SteamIdentity::APP_ID);
            party_[id] = std::make_unique<SteamParty>();
            party_[id]->set_wall_clock([this] { return wall_; });
            party_[id]->start(steam_[id].get(), {});
            // The id is captured by value because the loop variable is gone by the time a notice
            // fires.
            party_[id]->notice.connect([this, id](const std::string& text) { notices_[id].push_back(text); });
        }
        // Differs from the leader's Steam name, "Лидер", so the later check of the engine's player
        // shows which of the two names the match uses.
        ProfileStore::display_name = "Командир";
        // Has to be set before start(), which copies parts_ into the shell it creates.
        parts_.party = party_[kLeader].get();
        start();
        ASSERT_TRUE(step_until([&] { return shell_->launch_settled(); }));

        // The fixture's start() keeps only one shell, so the member's is put together by hand. It
        // reads the same mono_ as the leader's, so both see the same time, while its separate
        // world lets the tests tell which shell set up what.
        Shell::Parts member;
        member.world = &member_world_;
        member.party = party_[kAnna].get();
        member.match = [] { return new PlaceholderMatchScreen; };
        member.hero = [] { return new PlaceholderDraftScreen; };
        member.clock = [this] { return std::int64_t(std::llround(mono_ * 1e6)); };
        member_stage_ = new QGraphicsRectItem(0, 0, 1920, 1080);
        scene_.addItem(member_stage_);
        member_ = std::make_unique<Shell>(std::vector<std::string>{}, member_stage_, member);
        member_->start();
        // FrameClock is shared by the process, so these frames step the leader's shell too.
        ASSERT_TRUE(step_until([&] { return member_->launch_settled(); }));
    }
    // Released in the reverse order of use: the shells point to the parties, and the parties to
    // the Steam clients. The base class resets shell_ once more, which does nothing on an empty
    // pointer.
    void TearDown() override {
        member_.reset();
        shell_.reset();
        party_.clear();
        steam_.clear();
        ShellTest::TearDown();
    }
    // Steam's callbacks, then one frame of both shells (each steps its party and bridges).
    void tick(double seconds = 0.05, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Callbacks run before the frame, so the shells already see in this frame what Steam
            // delivered.
            net_->run_all_callbacks();
            frame(seconds);
        }
    }
    // The leader needs a lobby by now, which the tests get by inviting someone first. The four
    // ticks give the join time to reach both sides.
    void join(SteamId id) {
        party_[id]->join_party(party_[kLeader]->lobby_id());
        tick(0.05, 4);
    }
    void invite(SteamId id) {
        party_[kLeader]->invite_friend(id);
        tick(0.05, 4);
    }

    std::shared_ptr<LoopbackSteamNetwork> net_;
    std::map<SteamId, std::unique_ptr<LoopbackSteam>> steam_;
    std::map<SteamId, std::unique_ptr<SteamParty>> party_;
    std::map<SteamId, std::vector<std::string>> notices_;
    NullWorld member_world_;
    // Owned by scene_ once added, so TearDown does not delete it.
    QGraphicsRectItem* member_stage_ = nullptr;
    std::unique_ptr<Shell> member_;
};

}  // namespace

TEST_F(ShellPartyTest, APartyCountsJoinedMembersNotInvitations) {
    invite(kAnna);
    invite(kBoris);
    ASSERT_EQ(party_[kLeader]->members().size(), 1u);  // lobby made, nobody joined yet
    // Alone with pending invitations: an ordinary search.
    Q_EMIT screen<PlayPopupSeam>("mode")->mode_chosen("casual");
    EXPECT_TRUE(shell_->queue_running());
    // The search is ended here so that the party checks below do not start with one running.
    shell_->_abort_queue();

    join(kAnna);
    ASSERT_EQ(party_[kLeader]->members().size(), 2u);
    // Notices from inviting and joining would otherwise get into the exact comparison below.
    notices_.clear();
    // The member's starts only tell it who decides.
    auto* member_drawer = dynamic_cast<PlayPopupSeam*>(member_->screen("mode"));
    Q_EMIT member_drawer->mode_chosen("casual");
    Q_EMIT member_drawer->local_match_requested(Dict{{"mode", "training"}, {"botCount", 7}});
    member_->_start_queue("ranked");
    // One notice for each of the three attempts, in order: choosing a mode has its own wording,
    // while the local match and the direct queue start share the other.
    EXPECT_EQ(notices_[kAnna], (std::vector<std::string>{"Режим выбирает лидер группы.",
                                                         "Матч запускает лидер группы.",
                                                         "Матч запускает лидер группы."}));
    EXPECT_FALSE(member_->queue_running());
    EXPECT_EQ(member_->engine(), nullptr);

    // Practice ignores the party: a solo match of eight on the leader, no session.
    Q_EMIT screen<LobbyScreenSeam>("lobby")->practice_requested("viper");
    ASSERT_TRUE(step_until([&] { return shell_->engine() != nullptr; }));
    EXPECT_EQ(shell_->host(), nullptr);
    EXPECT_EQ(shell_->engine()->get_player_states().size(), 8u);
    // A solo match uses the fixed id "player", not one derived from a Steam id as in a party
    // match.
    EXPECT_EQ(shell_->engine()->get_human_id(), "player");
}

TEST_F(ShellPartyTest, LeaderHostsAndTheMemberIsSeatedByItsFirstLiveState) {
    invite(kAnna);
    join(kAnna);
    const std::string anna = SteamPartyMatch::player_id_of(kAnna);

    Q_EMIT screen<PlayPopupSeam>("mode")->mode_chosen("casual");
    // No frame has passed since the signal, so the host and the engine are created within the call
    // itself; only the start of the match waits for the member.
    ASSERT_NE(shell_->host(), nullptr);
    ASSERT_NE(shell_->engine(), nullptr);
    EXPECT_EQ(shell_->current_screen(), "loading");
    EXPECT_FALSE(shell_->engine()->is_started());  // waits for every member
    const Dict* self = shell_->engine()->player(SteamPartyMatch::player_id_of(kLeader));
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(dict::get_string(*self, "name"), "Командир");

    // step_until moves only the frame clock, so the condition runs Steam's callbacks itself before
    // each look. Without that nothing would pass between the two shells.
    ASSERT_TRUE(step_until([&] {
        net_->run_all_callbacks();
        return member_->current_screen() == "hero";
    }));
    EXPECT_EQ(shell_->current_screen(), "hero");
    EXPECT_EQ(shell_->engine()->get_player_states().size(), 8u);  // filled with bots
    EXPECT_EQ(dict::get_string(shell_->engine()->options, "mode"), "casual");
    EXPECT_TRUE(dict::get_bool(shell_->engine()->options, "friends"));
    ASSERT_NE(member_->remote(), nullptr);
    EXPECT_EQ(member_->engine(), nullptr);
    EXPECT_EQ(member_->remote()->human_id, anna);
    EXPECT_EQ(member_world_.calls("setup_players"), 1);
    EXPECT_EQ(member_world_.players().size(), 8u);
    EXPECT_EQ(member_world_.human_id(), QString::fromStdString(anna));
    EXPECT_EQ(member_->last_mode(), "casual");

    // The member's pick travels to the leader's engine under the member's own id.
    std::vector<std::string> blocked;
    auto* member_match = dynamic_cast<PlaceholderMatchScreen*>(member_->screen("match"));
    for (const Dict& id : dict::get_array(member_match->last_state(), "blockedStyles"))
        blocked.push_back(id.get<std::string>());
    // Taken from the ids that remain once the blocked styles in the member's last state are left
    // out, so the pick is one this match offers.
    const std::string pick = GladiatorDB::ids_for_match(blocked).front();
    Q_EMIT dynamic_cast<DraftScreenSeam*>(member_->screen("hero"))
        ->gladiator_selected(QString::fromStdString(pick));
    // Checked before any further frame or callback: the member's own world shows the pick at once,
    // ahead of the leader's engine hearing of it.
    EXPECT_EQ(member_world_.hero_of(QString::fromStdString(anna)), QString::fromStdString(pick));
    ASSERT_TRUE(step_until([&] {
        net_->run_all_callbacks();
        return dict::get_bool(*shell_->engine()->player(anna), "hasSelectedGladiator") &&
               dict::get_string(*shell_->engine()->player(anna), "gladiatorId") == pick;
    }));

    // The member's ping is its bridge's round trip to the leader; the leader has none.
    ASSERT_TRUE(step_until([&] {
        // A negative ping means there is no measurement. Frames of 0.5 s, at most 100 of them,
        // allow 50 s of clock time for the first round trip.
        net_->run_all_callbacks();
        return member_->_performance_ping() >= 0;
    }, 0.5, 100));
    EXPECT_EQ(shell_->_performance_ping(), -1);

    // The leader leaves for the lobby: the member's bridge fails and it follows with a notice.
    shell_->go_lobby();
    ASSERT_TRUE(step_until([&] {
        net_->run_all_callbacks();
        return member_->current_screen() == "lobby";
    }));
    EXPECT_EQ(member_->remote(), nullptr);
    ASSERT_FALSE(notices_[kAnna].empty());
    // Only the last notice is compared, since joining may have left earlier ones in the list.
    EXPECT_EQ(notices_[kAnna].back(), "Лидер завершил матч.");
}

TEST_F(ShellPartyTest, WithoutFillBotsTheLeaderPlaysWithThePartyOnly) {
    invite(kAnna);
    join(kAnna);
    Q_EMIT screen<PlayPopupSeam>("mode")->local_match_requested(
        Dict{{"mode", "training"}, {"training", true}, {"botCount", 0}, {"fillBots", false}});
    ASSERT_TRUE(step_until([&] {
        net_->run_all_callbacks();
        // The engine may not exist yet on the first passes, so the pointer is tested before
        // is_started() is called.
        return shell_->engine() && shell_->engine()->is_started();
    }));
    // Just the leader and Anna: with fillBots off the seats are not filled up to the eight of the
    // test above.
    EXPECT_EQ(shell_->engine()->get_player_states().size(), 2u);
    EXPECT_EQ(dict::get_string(shell_->engine()->options, "mode"), "training");
    EXPECT_TRUE(screen<PlaceholderMatchScreen>("match")->training());
}
