#include "net/steam_party_match.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "data/game_config.h"
#include "game/match_clock.h"
#include "game/match_engine.h"
#include "net/loopback_steam.h"
#include "net/loopback_steam_network.h"
#include "net/party_envelope.h"
#include "net/steam_identity.h"
#include "net/steam_party.h"
#include "support/phase_timers.h"
#include "support/temp_dir.h"

namespace {

constexpr SteamId kLeader = 76561198000000001ULL;
constexpr SteamId kAnna = 76561198000000002ULL;
constexpr SteamId kBoris = 76561198000000003ULL;
constexpr SteamId kVera = 76561198000000004ULL;
constexpr SteamId kStranger = 76561198000000099ULL;
constexpr std::int64_t kEngineStartMs = 5'000'000;  // the leader's clock reads 5000 s at creation

std::string pid(SteamId id) {
    return SteamPartyMatch::player_id_of(id);
}

// One player's Steam client, party and relay, with everything the relay raised. A member's
// clock runs `offset` seconds ahead of the leader's.
struct Player {
    std::unique_ptr<LoopbackSteam> steam;
    std::unique_ptr<SteamParty> party;
    std::unique_ptr<SteamPartyMatch> relay;
    double offset = 0.0;
    std::vector<std::tuple<std::string, std::string, SteamId>> requests;
    std::vector<Dict> states, shops, frames, rounds, finished;
    std::vector<std::string> failures;
    int welcomes = 0;
};

// A leader and friends on one loopback Steam, with the shell's part of a party match: the
// leader's engine, seated and run when everybody is in, and every member's relay.
class PartyMatchTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        timers_ = std::make_unique<PhaseTimersGuard>();
        PhaseTimersGuard::shorten(2.0, 2.0);
        GameConfig::PLAYBACK_FRAME_SECONDS = 0.0;
        MatchClock::set_source([] { return kEngineStartMs; });

        net = std::make_shared<LoopbackSteamNetwork>();
        net->add_user(kLeader, "Лидер");
        net->add_user(kAnna, "Анна");
        net->add_user(kBoris, "Борис");
        net->add_user(kVera, "Вера");
        net->add_user(kStranger, "Чужак");
        for (SteamId id : {kAnna, kBoris, kVera, kStranger}) net->add_friends(kLeader, id);
    }

    void TearDown() override {
        players.clear();
        engine.reset();
        MatchClock::reset_for_tests();
        timers_.reset();
        UserDirTest::TearDown();
    }

    double leader_clock() const { return engine ? engine->now() : kEngineStartMs / 1000.0; }

    Player& add(SteamId id, double offset = 0.0) {
        Player& p = players[id];
        p.offset = offset;
        p.steam = std::make_unique<LoopbackSteam>(net, id);
        p.steam->init(SteamIdentity::APP_ID);
        p.party = std::make_unique<SteamParty>();
        p.party->set_wall_clock([] { return 1'800'000'000.0; });
        p.party->match_requested.connect(
            [&p](const std::string& session, const std::string& mode, SteamId owner) {
                p.requests.emplace_back(session, mode, owner);
            });
        p.party->start(p.steam.get(), {});
        return p;
    }

    void new_relay(Player& p) {
        p.relay = std::make_unique<SteamPartyMatch>(
            [this, &p] { return std::int64_t(std::llround((leader_clock() + p.offset) * 1e6)); });
        SteamPartyMatch& r = *p.relay;
        r.match_state_updated.connect([&p](const Dict& s) { p.states.push_back(s); });
        r.shop_state_updated.connect([&p](const Dict& s) { p.shops.push_back(s); });
        r.combat_frame.connect([&p](const Dict& f) { p.frames.push_back(f); });
        r.round_result.connect([&p](const Dict& r) { p.rounds.push_back(r); });
        r.match_finished.connect([&p](const Dict& s) { p.finished.push_back(s); });
        r.failed.connect([&p](const std::string& why) { p.failures.push_back(why); });
        r.connected_to_room.connect([&p] { ++p.welcomes; });
    }

    // Steam callbacks, then each party and relay once, as the shell's frame runs them; then
    // more steps without time until every packet sent has been read.
    void frame(double seconds = 0.0) {
        for (int pass = 0; pass < 200; ++pass) {
            net->run_all_callbacks();
            for (auto& [id, p] : players) {
                p.party->step(pass == 0 ? seconds : 0.0);
                if (p.relay) p.relay->step(pass == 0 ? seconds : 0.0);
            }
            bool waiting = false;
            for (auto& [id, p] : players)
                waiting = waiting || p.steam->is_p2p_packet_available(SteamParty::CHANNEL) > 0;
            if (!waiting && pass > 0) return;
        }
    }

    // The leader with Anna and Boris joined (Anna's clock 1000 s ahead, Boris's 7 s behind).
    void form_party() {
        Player& leader = add(kLeader);
        add(kAnna, 1000.0);
        add(kBoris, -7.0);
        leader.party->invite_friend(kAnna);
        leader.party->invite_friend(kBoris);
        frame();
        lobby = leader.party->lobby_id();
        players[kAnna].party->join_party(lobby);
        players[kBoris].party->join_party(lobby);
        frame();
        frame();
        ASSERT_EQ(leader.party->members().size(), 3u);
    }

    // The leader starts a match; its shell seats the joined members and sets up the host; each
    // member's shell sets up its relay when its party asks. Running waits for all_connected.
    // `stale_seats` are ids the shell seats as well, as from a list that is out of date.
    void start_match(const Dict& options = Dict::object(),
                     const std::vector<SteamId>& stale_seats = {}) {
        Player& leader = players[kLeader];
        leader.party->begin_match("training", options);
        ASSERT_EQ(leader.requests.size(), 1u);
        session = std::get<0>(leader.requests.back());
        engine = std::make_unique<MatchEngine>();
        Dict opts = leader.party->match_options();
        opts["mode"] = "training";
        opts["friends"] = true;
        engine->configure(opts);
        engine->setup_human("Лидер", pid(kLeader));
        for (const Dict& row : leader.party->entries()) {
            const SteamId id = row["id"].get<SteamId>();
            if (row["state"] == "joined" && id != kLeader) engine->add_human(pid(id), row["name"]);
        }
        for (SteamId id : stale_seats) engine->add_human(pid(id), "устаревшее место");
        engine->match_state_updated.connect([this](const Dict& s) { leader_states.push_back(s); });
        engine->match_finished.connect([this](const Dict& s) { leader_finished.push_back(s); });
        engine->combat_frame.connect([this](const Dict&) { ++leader_frames; });
        new_relay(leader);
        leader.relay->all_connected.connect([this] {
            ++all_connected;
            engine->fill_remaining_bots();
            engine->run();
        });
        leader.relay->setup(*leader.party, session, kLeader, "training", engine.get());
        for (auto& [id, p] : players) {
            if (id == kLeader) continue;
            p.party->match_requested.connect(
                [this, &p](const std::string& s, const std::string& mode, SteamId owner) {
                    new_relay(p);
                    p.relay->setup(*p.party, s, owner, mode);
                });
        }
    }

    // Frames of the given length (the engine's time moves first, as in the shell) until done.
    void play(double seconds, int max_frames, const std::function<bool()>& done) {
        for (int i = 0; i < max_frames && !done(); ++i) {
            if (engine && engine->is_started()) engine->advance(seconds);
            frame(seconds);
        }
    }

    // Sends a message into the lobby's packets as the given Steam client, bypassing its party.
    void send_raw(SteamId from, SteamId to, Dict message) {
        if (!message.contains("session")) message["session"] = session;
        players.count(from)
            ? players[from].steam->send_p2p_packet(to, PartyEnvelope::encode(lobby, message), 2, 7)
            : rogue->send_p2p_packet(to, PartyEnvelope::encode(lobby, message), 2, 7);
    }

    const Dict* seat(SteamId id) const { return engine->player(pid(id)); }

    std::shared_ptr<LoopbackSteamNetwork> net;
    std::map<SteamId, Player> players;
    std::unique_ptr<LoopbackSteam> rogue;  // a Steam client whose game has no party at all
    std::unique_ptr<MatchEngine> engine;
    std::vector<Dict> leader_states, leader_finished;
    SteamId lobby = 0;
    std::string session;
    int all_connected = 0;
    std::size_t leader_frames = 0;

  private:
    std::unique_ptr<PhaseTimersGuard> timers_;
};

TEST_F(PartyMatchTest, ThreeHumansAndFiveBotsPlayAWholeMatchEachMemberSeeingOnlyItsOwn) {
    form_party();
    start_match(Dict{{"startLives", 3}});
    frame();
    ASSERT_EQ(all_connected, 1);
    EXPECT_EQ(players[kLeader].relay->ready_peers().front(), kLeader);
    EXPECT_EQ(players[kLeader].relay->roster().size(), 3u);
    EXPECT_EQ(engine->get_player_states().size(), 8u);
    for (SteamId id : {kAnna, kBoris}) {
        const SteamPartyMatch& r = *players[id].relay;
        EXPECT_EQ(players[id].welcomes, 1);
        EXPECT_EQ(r.human_id, pid(id));
        EXPECT_EQ(r.options, (Dict{{"startLives", 3}, {"mode", "training"}, {"friends", true}}));
    }

    // Each member buys from the first shop it gets, as its screen would.
    for (SteamId id : {kAnna, kBoris}) {
        Player& p = players[id];
        p.relay->shop_state_updated.connect([&p](const Dict&) {
            if (p.shops.size() == 1) p.relay->send_command(Dict{{"t", "buy"}, {"slot", 1}});
        });
    }
    play(0.25, 20000, [&] { return !leader_finished.empty(); });
    ASSERT_EQ(leader_finished.size(), 1u);
    frame();

    std::set<double> host_deadlines;
    for (const Dict& s : leader_states) host_deadlines.insert(dict::get_float(s, "endsAt"));
    for (SteamId id : {kAnna, kBoris}) {
        SCOPED_TRACE(id);
        Player& p = players[id];
        EXPECT_TRUE(p.failures.empty());
        ASSERT_EQ(p.finished.size(), 1u);
        EXPECT_EQ(p.finished[0], leader_finished[0]);
        EXPECT_GT(p.frames.size(), 0u);
        EXPECT_EQ(p.frames.size(), leader_frames);
        EXPECT_EQ(p.rounds.size(), std::size_t(engine->round()));
        ASSERT_FALSE(p.states.empty());
        bool saw_deadline = false;
        for (const Dict& s : p.states) {
            ASSERT_EQ(dict::get_string(s, "humanId"), pid(id));
            const double ends = dict::get_float(s, "endsAt");
            if (ends == 0.0) continue;
            saw_deadline = true;
            // Every state is read in the frame it was sent, so the shift is the clock offset.
            const auto near = host_deadlines.lower_bound(ends - p.offset - 1e-6);
            ASSERT_TRUE(near != host_deadlines.end() && std::abs(*near - (ends - p.offset)) < 1e-6)
                << ends;
        }
        EXPECT_TRUE(saw_deadline);
        ASSERT_FALSE(p.shops.empty());
        for (const Dict& shop : p.shops) ASSERT_EQ(dict::get_string(shop, "playerId"), pid(id));
        EXPECT_GT(dict::get_array(*seat(id), "cards").size(), 0u)
            << "the member's own purchase counts";
        EXPECT_EQ(p.relay->eliminated, dict::get_bool(*seat(id), "eliminated"));
        // The latency probe's pings go to the leader and its pongs come back in the same frame.
        EXPECT_EQ(p.relay->latency_ms(), 1);
        // A round's result reaches the member's screen inside its state too.
        bool outcome_in_state = false;
        for (const Dict& s : p.states) outcome_in_state = outcome_in_state || s.contains("winners");
        EXPECT_TRUE(outcome_in_state);
    }
    EXPECT_TRUE(players[kLeader].relay->has_begun());
}

TEST_F(PartyMatchTest, CommandsActOnlyForTheSendersOwnPlayerAndRefusalsKeepTheMatchGoing) {
    form_party();
    start_match();
    frame();
    ASSERT_EQ(engine->get_phase(), "HeroSelect");
    // Boris names Anna's player; the leader takes the Steam-given sender instead.
    players[kBoris].relay->send_command(Dict{{"t", "abandon"}, {"playerId", pid(kAnna)}});
    // Anna's "ready" is refused outside the shop: she hears "error", drops it and plays on.
    players[kAnna].relay->send_command(Dict{{"t", "ready"}});
    frame();
    EXPECT_TRUE(dict::get_bool(*seat(kBoris), "autoPlay"));
    EXPECT_FALSE(dict::get_bool(*seat(kAnna), "autoPlay"));
    EXPECT_FALSE(dict::get_bool(*seat(kLeader), "autoPlay"));
    EXPECT_TRUE(players[kAnna].failures.empty());
    EXPECT_TRUE(players[kAnna].relay->is_active());
    // Boris sees his own flag from the states and keeps receiving them.
    EXPECT_TRUE(players[kBoris].relay->left);
    EXPECT_FALSE(players[kAnna].relay->left);
}

TEST_F(PartyMatchTest, ForgedAndForeignPacketsAreIgnored) {
    form_party();
    // A client whose game ignores removals sits in the lobby when the match starts.
    rogue = std::make_unique<LoopbackSteam>(net, kStranger);
    rogue->init(SteamIdentity::APP_ID);
    rogue->join_lobby(lobby);
    frame();
    ASSERT_TRUE(players[kLeader].party->is_member(kStranger));
    constexpr SteamId kGone = 76561198000000077ULL;
    start_match(Dict::object(), {kVera, kGone});
    ASSERT_NE(seat(kStranger), nullptr) << "the shell seated every joined member";
    EXPECT_EQ(seat(kVera), nullptr) << "a seat of somebody outside the party is taken back";
    EXPECT_EQ(seat(kGone), nullptr);
    // The leader removes it; Steam cannot expel it, and it keeps talking.
    ASSERT_TRUE(players[kLeader].party->remove_member(kStranger));
    send_raw(kStranger, kLeader, Dict{{"t", "hello"}});
    frame();
    EXPECT_EQ(seat(kStranger), nullptr) << "the removed player left the engine";
    EXPECT_EQ(all_connected, 1) << "the match began without the removed player";
    EXPECT_EQ(players[kLeader].relay->ready_peers(),
              (std::vector<SteamId>{kLeader, kAnna, kBoris}));
    play(0.25, 12, [] { return false; });

    const Dict before = *seat(kAnna);
    // A packet of another session from a member, one from the removed player naming Anna, and
    // a member that came in after the set-up: none of them counts or gets an answer.
    send_raw(kAnna, kLeader, Dict{{"t", "cmd"}, {"cmd", {{"t", "abandon"}}}, {"session", "1-2"}});
    send_raw(kStranger, kLeader,
             Dict{{"t", "cmd"}, {"cmd", {{"t", "abandon"}}}, {"playerId", pid(kAnna)}});
    rogue.reset();
    Player& late = add(kVera);
    late.party->join_party(lobby);
    frame();
    ASSERT_TRUE(players[kLeader].party->is_member(kVera));
    new_relay(late);
    late.relay->setup(*late.party, session, kLeader, "training");
    late.relay->send_command(Dict{{"t", "abandon"}});
    play(0.25, 8, [] { return false; });
    EXPECT_EQ(dict::get_bool(*seat(kAnna), "autoPlay"), dict::get_bool(before, "autoPlay"));
    EXPECT_FALSE(dict::get_bool(*seat(kAnna), "autoPlay"));
    EXPECT_EQ(seat(kStranger), nullptr);
    EXPECT_EQ(seat(kVera), nullptr);
    EXPECT_EQ(late.welcomes, 0);
    EXPECT_TRUE(late.states.empty());
    EXPECT_EQ(players[kLeader].relay->ready_peers().size(), 3u);
}

// How the leader goes, and what every member's match says about it.
struct LeaderGoes {
    bool closes;  // its shell tears the match down; otherwise it leaves the lobby
    const char* reason;
};

class LeaderLeavesTest : public PartyMatchTest, public ::testing::WithParamInterface<LeaderGoes> {};

TEST_P(LeaderLeavesTest, MidMatchEveryMembersMatchEnds) {
    form_party();
    start_match();
    play(0.25, 12, [] { return false; });
    ASSERT_EQ(players[kAnna].failures.size(), 0u);
    ASSERT_TRUE(players[kAnna].relay->has_begun());
    if (GetParam().closes) {
        players[kLeader].relay->close();
        players[kLeader].relay->close();
    } else {
        players[kLeader].party->leave_party();
    }
    play(0.25, 4, [] { return false; });
    for (SteamId id : {kAnna, kBoris}) {
        EXPECT_EQ(players[id].failures, std::vector<std::string>{GetParam().reason});
        EXPECT_FALSE(players[id].relay->is_active());
    }
    // A failed member's close sends no "abandon" to anybody.
    players[kAnna].relay->close();
    EXPECT_EQ(players[kLeader].steam->is_p2p_packet_available(SteamParty::CHANNEL), 0u);
    EXPECT_FALSE(players[kLeader].relay->is_active());
}

INSTANTIATE_TEST_SUITE_P(Ways, LeaderLeavesTest,
                         ::testing::Values(LeaderGoes{true, "Лидер завершил матч."},
                                           LeaderGoes{false,
                                                      "Лидер покинул группу. Матч остановлен."}));

TEST_F(PartyMatchTest, AMemberNeverHangsOnTheLoadingScreen) {
    form_party();
    start_match();
    // Boris's game never sets up its relay, so the leader keeps waiting; Anna's comes late.
    players[kBoris].party->match_requested.disconnect_all();
    players[kAnna].party->match_requested.disconnect_all();
    frame(10.0);
    new_relay(players[kAnna]);
    players[kAnna].relay->setup(*players[kAnna].party, session, kLeader, "training");
    frame();
    ASSERT_EQ(all_connected, 0);
    ASSERT_TRUE(players[kAnna].relay->is_welcomed());
    // A state of the waiting match reaches Anna but is no beginning.
    players[kLeader].relay->push_state();
    frame();
    ASSERT_EQ(players[kAnna].states.size(), 1u);
    EXPECT_EQ(dict::get_string(players[kAnna].states[0], "phase"), "WaitingForPlayers");
    EXPECT_FALSE(players[kAnna].relay->has_begun());

    // The leader gives up after 30 s and tells Anna rather than leaving her waiting.
    play(5.0, 5, [&] { return !players[kLeader].failures.empty(); });
    EXPECT_EQ(players[kLeader].failures,
              std::vector<std::string>{"Не все игроки подключились. Попробуйте начать ещё раз."});
    EXPECT_EQ(players[kAnna].failures, std::vector<std::string>{"Лидер завершил матч."});
}

TEST_F(PartyMatchTest, AMemberWhoseLeaderFallsSilentTimesOutOnItsOwn) {
    form_party();
    start_match();
    players[kBoris].party->match_requested.disconnect_all();
    frame();
    players[kLeader].relay->push_state();
    frame();
    ASSERT_EQ(players[kAnna].states.size(), 1u);
    // The leader's relay vanishes without a word (its game froze): Anna's own window runs out.
    players[kLeader].relay.reset();
    play(5.0, 5, [] { return false; });
    EXPECT_TRUE(players[kAnna].failures.empty());
    play(5.0, 2, [] { return false; });
    EXPECT_EQ(players[kAnna].failures,
              std::vector<std::string>{"Не все игроки подключились. Попробуйте начать ещё раз."});
}

TEST_F(PartyMatchTest, AMemberDroppingAndRejoining) {
    form_party();
    start_match();
    play(0.25, 12, [] { return false; });
    ASSERT_FALSE(players[kBoris].states.empty());

    // Boris's relay is lost (his game restarted it) and a new one says hello again: the leader
    // welcomes him once more and sends him the match as it stands, in his own view.
    Player& boris = players[kBoris];
    boris.relay.reset();
    boris.states.clear();
    boris.welcomes = 0;
    new_relay(boris);
    boris.relay->setup(*boris.party, session, kLeader, "training");
    frame();
    EXPECT_EQ(boris.welcomes, 1);
    ASSERT_EQ(boris.states.size(), 1u);
    EXPECT_EQ(dict::get_string(boris.states[0], "humanId"), pid(kBoris));
    EXPECT_TRUE(boris.relay->has_begun());
    play(0.25, 8, [] { return false; });
    EXPECT_GT(boris.states.size(), 1u);
    EXPECT_FALSE(dict::get_bool(*seat(kBoris), "autoPlay"));

    // Boris's game drops out of the lobby without a word: bots play on for him, the others go on.
    boris.relay.reset();
    boris.party->leave_party();
    play(0.25, 8, [] { return false; });
    EXPECT_TRUE(dict::get_bool(*seat(kBoris), "autoPlay"));
    EXPECT_EQ(players[kLeader].relay->expected_peers(), (std::vector<SteamId>{kLeader, kAnna}));
    const std::size_t anna_states = players[kAnna].states.size();

    // He comes back to the lobby, but this match no longer expects him: no welcome, no seat.
    boris.party->join_party(lobby);
    frame();
    ASSERT_TRUE(players[kLeader].party->is_member(kBoris));
    EXPECT_EQ(boris.requests.size(), 1u) << "the running match is not offered again";
    boris.states.clear();
    boris.welcomes = 0;
    new_relay(boris);
    boris.relay->setup(*boris.party, session, kLeader, "training");
    play(0.25, 8, [] { return false; });
    EXPECT_EQ(boris.welcomes, 0);
    EXPECT_TRUE(boris.states.empty());
    EXPECT_TRUE(dict::get_bool(*seat(kBoris), "autoPlay"));
    EXPECT_EQ(engine->human_count(), 3);
    EXPECT_GT(players[kAnna].states.size(), anna_states);
    EXPECT_TRUE(players[kAnna].failures.empty());
}

}  // namespace
