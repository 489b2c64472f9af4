/*
 * Checks how a party of friends is formed, kept and dissolved over an in-memory Steam, and how
 * values read back from lobby data are parsed. Most tests give players a client and a party
 * through the fixture, call party methods, then pump frames so that requests, answers and lobby
 * changes reach the other players. Results are read from what the parties emitted, from their
 * entries and from the loopback network itself. Expectations placed before a pump check what
 * happens at once; those after it check what needed callbacks. The last test feeds raw text
 * straight to the PartyLobbyData functions and needs no network.
 */
#include "net/steam_party.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "net/loopback_steam.h"
#include "net/loopback_steam_network.h"
#include "net/party_envelope.h"
#include "net/party_lobby_data.h"
#include "net/steam_identity.h"
#include "support/console_capture.h"

namespace {

// The last two digits tell the players apart: the fixture's local name is built from id % 100, so
// the leader becomes "профиль 1" in the lobby name. New test ids should stay distinct from these
// four.
constexpr SteamId kLeader = 76561198000000001ULL;
constexpr SteamId kAnna = 76561198000000002ULL;
constexpr SteamId kBoris = 76561198000000003ULL;
constexpr SteamId kStranger = 76561198000000099ULL;

// One player's Steam client and party, with what the party said.
struct Player {
    // The party keeps working through a raw pointer to this client, so the client is declared
    // first: members are destroyed in reverse order and the party goes before the client it uses.
    std::unique_ptr<LoopbackSteam> steam;
    std::unique_ptr<SteamParty> party;
    std::vector<std::string> notices;
    std::vector<std::pair<SteamId, std::string>> invitations;
    std::vector<std::pair<SteamId, Dict>> packets;
    std::vector<std::tuple<std::string, std::string, SteamId>> matches;

    // Ids come back in the order of entries(), the player's own row included. Tests compare whole
    // vectors, so they pin the order as well as the membership.
    std::vector<SteamId> joined() const {
        std::vector<SteamId> ids;
        for (const auto& row : party->entries()) {
            if (row["state"] == "joined") ids.push_back(row["id"].get<SteamId>());
        }
        return ids;
    }
    std::string state_of(SteamId id) const {
        for (const auto& row : party->entries()) {
            if (row["id"].get<SteamId>() == id) return row["state"];
        }
        // An empty string means the party has no row for this id at all, which is how tests see
        // that an invitation lapsed, failed or was withdrawn.
        return "";
    }
    // Matches the whole text against everything said since the player was added. The list is not
    // cleared between steps, so a text seen earlier in a test would also satisfy a later check.
    bool noticed(const std::string& text) const {
        return std::find(notices.begin(), notices.end(), text) != notices.end();
    }
};

// A leader and friends on one loopback Steam, with a wall clock the test moves.
class PartyTest : public ::testing::Test {
protected:
    PartyTest() : net(std::make_shared<LoopbackSteamNetwork>()) {
        net->add_user(kLeader, "Лидер");
        net->add_user(kAnna, "Анна");
        net->add_user(kBoris, "Борис");
        net->add_user(kStranger, "Чужак");
        // The leader is friends with all three, while Anna and Boris know each other. Anna and the
        // stranger are left unconnected.
        for (SteamId friend_id : {kAnna, kBoris, kStranger}) net->add_friends(kLeader, friend_id);
        net->add_friends(kAnna, kBoris);
    }

    // Call it once per id. The returned reference stays valid while more players are added,
    // because std::map does not move its elements; the handlers below rely on the same thing when
    // they capture p.
    Player& add(SteamId id, const std::vector<std::string>& args = {}) {
        Player& p = players[id];
        p.steam = std::make_unique<LoopbackSteam>(net, id);
        p.steam->init(SteamIdentity::APP_ID);
        p.party = std::make_unique<SteamParty>();
        // The handler reads the fixture's own field at each call, so one change of now is seen by
        // every party added here, with no need to set their clocks again.
        p.party->set_wall_clock([this] { return now; });
        p.party->set_local_name_source([id] { return "профиль " + std::to_string(id % 100); });
        // The handlers are connected before start(), so that anything emitted while starting is
        // recorded too.
        p.party->notice.connect([&p](const std::string& text) { p.notices.push_back(text); });
        p.party->invitation_received.connect(
            [&p](SteamId lobby, const std::string& name) { p.invitations.emplace_back(lobby, name); });
        p.party->packet_received.connect([&p](SteamId from, const Dict& m) { p.packets.emplace_back(from, m); });
        p.party->match_requested.connect([&p](const std::string& session, const std::string& mode, SteamId owner) {
            p.matches.emplace_back(session, mode, owner);
        });
        p.party->start(p.steam.get(), args);
        return p;
    }

    // A few frames of callbacks and party steps, as the shell would run them.
    void frames(int count = 3, double seconds = 0.0) {
        // One round delivers the waiting callbacks and then steps every party in id order, leader
        // first. What a party does in its step may need the next round to reach the others, hence
        // several rounds by default. Clients made outside players get callbacks but no party step.
        for (int i = 0; i < count; ++i) {
            net->run_all_callbacks();
            for (auto& [id, p] : players) p.party->step(seconds);
        }
    }

    // The leader with Anna and Boris joined.
    SteamId form_party() {
        Player& leader = add(kLeader);
        add(kAnna);
        add(kBoris);
        EXPECT_TRUE(leader.party->invite_friend(kAnna));
        EXPECT_TRUE(leader.party->invite_friend(kBoris));
        // The lobby is made asynchronously, so frames must run before lobby_id() is read; the
        // friends need the real id to join.
        frames();
        const SteamId lobby = leader.party->lobby_id();
        players[kAnna].party->join_party(lobby);
        players[kBoris].party->join_party(lobby);
        frames();
        return lobby;
    }

    std::shared_ptr<LoopbackSteamNetwork> net;
    std::map<SteamId, Player> players;
    // In whole seconds this is also the first half of a session token, which the match test checks
    // as "1800000000-".
    double now = 1'800'000'000.0;
};

TEST_F(PartyTest, WithoutSteamThePartyIsLocal) {
    SteamParty party;
    party.set_local_name_source([] { return std::string("Варн"); });
    std::vector<std::string> notices;
    party.notice.connect([&](const std::string& t) { notices.push_back(t); });
    // A lobby option is passed on purpose: with no client there is nothing to join, and lobby_id()
    // must still be 0 at the end.
    party.start(nullptr, {"varnholt", "--connect-lobby", "42"});
    party.step(1.0);

    EXPECT_TRUE(party.is_leader());
    EXPECT_EQ(party.entries(), Dict::parse(R"([{"id":0,"name":"Варн","state":"joined","self":true,"leader":true}])"));
    EXPECT_FALSE(party.invite_friend(kAnna));
    party.open_invite_overlay();
    // One notice comes from the refused invite_friend and one from open_invite_overlay; both give
    // the same advice.
    EXPECT_EQ(notices, (std::vector<std::string>{"Для приглашений запусти Steam.", "Для приглашений запусти Steam."}));
    EXPECT_FALSE(party.send_packet(kAnna, {{"t", "hello"}}));
    EXPECT_EQ(party.lobby_id(), 0u);
}

TEST_F(PartyTest, InvitationsCreateOnePrivateLobbyAndFriendsJoinIt) {
    Player& leader = add(kLeader);
    Player& anna = add(kAnna);
    add(kBoris);
    ASSERT_TRUE(leader.party->invite_friend(kAnna));
    ASSERT_TRUE(leader.party->invite_friend(kBoris, "Боря"));  // while the lobby is being made
    // A repeated invitation is refused even before the lobby exists, so the waiting ones already
    // count as pending.
    EXPECT_FALSE(leader.party->invite_friend(kAnna)) << "already pending";
    EXPECT_FALSE(leader.party->invite_friend(kLeader));
    EXPECT_EQ(leader.state_of(kBoris), "sending");
    frames();

    const SteamId lobby = leader.party->lobby_id();
    ASSERT_NE(lobby, 0u);
    EXPECT_EQ(net->lobby_type(lobby), SteamApi::LOBBY_PRIVATE);
    EXPECT_EQ(leader.steam->get_lobby_data(lobby, "vh_game"), "varnholt-party-v1");
    EXPECT_EQ(leader.steam->get_lobby_data(lobby, "name"), "Varnholt · профиль 1");
    EXPECT_EQ(leader.steam->get_lobby_data(lobby, "vh_removed"), "[]");
    EXPECT_EQ(leader.state_of(kAnna), "invited");
    // The notice uses the name given with the invitation, not "Борис" as the network knows him.
    EXPECT_TRUE(leader.noticed("Приглашение отправлено: Боря"));
    ASSERT_EQ(anna.invitations.size(), 1u);
    // The invited side sees the inviter's Steam name, whereas the lobby's name above was built
    // from the local name source.
    EXPECT_EQ(anna.invitations[0], std::make_pair(lobby, std::string("Лидер")));

    anna.party->join_party(anna.invitations[0].first);
    frames();
    EXPECT_TRUE(anna.noticed("Ты в группе."));
    EXPECT_FALSE(anna.party->is_leader());
    EXPECT_EQ(leader.joined(), (std::vector<SteamId>{kLeader, kAnna}));
    EXPECT_EQ(anna.joined(), (std::vector<SteamId>{kLeader, kAnna}));
    // Anna's copy of the leader's invitations: Boris is still invited, she is not.
    EXPECT_EQ(anna.state_of(kBoris), "invited");
    // Joining took Anna off the published list, so of two invitations just the one for Boris
    // remains.
    const auto published = PartyLobbyData::read_pending(leader.steam->get_lobby_data(lobby, "vh_pending"));
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].first, kBoris);
    EXPECT_FALSE(anna.party->invite_friend(kStranger));
    EXPECT_TRUE(anna.noticed("Приглашения отправляет лидер группы."));
}

TEST_F(PartyTest, InvitationsLapseAfterThreeMinutesAndMembersSeeIt) {
    const SteamId lobby = form_party();
    Player& leader = players[kLeader];
    ASSERT_TRUE(leader.party->invite_friend(kStranger));
    frames();
    EXPECT_EQ(players[kAnna].state_of(kStranger), "invited");

    // An invitation made at time T still stands at T + 179. The next move brings the clock to T +
    // 181, past the 180 seconds allowed, and the row goes from both the leader's list and the
    // lobby data Anna reads.
    now += 179.0;
    frames(2, 1.0);
    EXPECT_EQ(leader.state_of(kStranger), "invited");
    now += 2.0;
    frames(2, 1.0);
    EXPECT_EQ(leader.state_of(kStranger), "");
    EXPECT_EQ(leader.steam->get_lobby_data(lobby, "vh_pending"), "[]");
    EXPECT_EQ(players[kAnna].state_of(kStranger), "");
}

TEST_F(PartyTest, FailuresOfSteamDropInvitations) {
    Player& leader = add(kLeader);
    net->set_lobby_creation_fails(true);
    ASSERT_TRUE(leader.party->invite_friend(kAnna));
    frames();
    EXPECT_TRUE(leader.noticed("Не удалось создать группу Steam."));
    // Just the player's own row is left. The failed attempt must not leave Anna pending, or the
    // second invite_friend below would be refused as a repeat.
    EXPECT_EQ(leader.party->entries().size(), 1u);

    net->set_lobby_creation_fails(false);
    net->set_invites_fail(true);
    ASSERT_TRUE(leader.party->invite_friend(kAnna));
    frames();
    // The lobby itself was made this time; the failing invitation removes Anna's row but leaves
    // the lobby in place.
    EXPECT_NE(leader.party->lobby_id(), 0u);
    EXPECT_TRUE(leader.noticed("Steam не смог отправить приглашение. Попробуй ещё раз."));
    EXPECT_EQ(leader.state_of(kAnna), "");
}

TEST_F(PartyTest, InviteOverlayAndRoomSetupMakeTheLobbyOnDemand) {
    Player& leader = add(kLeader);
    leader.party->open_invite_overlay();
    EXPECT_EQ(net->invite_dialogs_opened(kLeader), 0) << "waits for the lobby";
    frames();
    const SteamId lobby = leader.party->lobby_id();
    ASSERT_NE(lobby, 0u);
    EXPECT_EQ(net->invite_dialogs_opened(kLeader), 1);
    // False as the second argument keeps the room private; the call without it opens the existing
    // lobby to friends.
    leader.party->configure_room("Зал славы", false);
    EXPECT_EQ(leader.steam->get_lobby_data(lobby, "name"), "Зал славы");
    EXPECT_EQ(net->lobby_type(lobby), SteamApi::LOBBY_PRIVATE);
    leader.party->configure_room("Зал славы");
    EXPECT_EQ(net->lobby_type(lobby), SteamApi::LOBBY_FRIENDS_ONLY);

    Player& anna = add(kAnna);
    // Anna has no lobby yet, so the name and type must be kept until one is made and then applied
    // to it.
    anna.party->configure_room("Комната Анны");
    frames();
    ASSERT_NE(anna.party->lobby_id(), 0u);
    EXPECT_EQ(net->lobby_type(anna.party->lobby_id()), SteamApi::LOBBY_FRIENDS_ONLY);
    EXPECT_EQ(anna.steam->get_lobby_data(anna.party->lobby_id(), "name"), "Комната Анны");
}

// Accepting an invitation while Steam still makes our own lobby must leave us in one lobby.
TEST_F(PartyTest, JoiningDuringLobbyCreationGivesTheNewLobbyUp) {
    const SteamId lobby = form_party();
    Player& stranger = add(kStranger);
    ASSERT_TRUE(players[kLeader].party->invite_friend(kStranger));
    ASSERT_TRUE(stranger.party->invite_friend(kLeader));  // asks Steam for a lobby of its own
    stranger.party->join_party(lobby);
    frames();
    EXPECT_EQ(stranger.party->lobby_id(), lobby);
    // The stranger's own request would be the second lobby made on this network, right after the
    // party's, so lobby + 1 is the one that must not be left behind.
    EXPECT_FALSE(net->lobby_exists(lobby + 1));
    EXPECT_EQ(players[kLeader].joined(), (std::vector<SteamId>{kLeader, kAnna, kBoris, kStranger}));
}

TEST_F(PartyTest, AFullPartyRefusesAnotherInvitation) {
    Player& leader = add(kLeader);
    std::vector<SteamId> friends;
    for (SteamId id = 76561198000000010ULL; id < 76561198000000018ULL; ++id) {
        net->add_user(id, "друг");
        net->add_friends(kLeader, id);
        friends.push_back(id);
    }
    for (int i = 0; i < 6; ++i) add(friends[i]);
    // Seven invitations go out but just six friends have a client to join with. The leader, six
    // joined friends and one pending row fill eight places, so the eighth friend is refused.
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(leader.party->invite_friend(friends[i]));
    frames();
    for (int i = 0; i < 6; ++i) players[friends[i]].party->join_party(leader.party->lobby_id());
    frames();
    ASSERT_EQ(leader.joined().size(), 7u);  // six joined friends and one invitation: eight rows
    EXPECT_FALSE(leader.party->invite_friend(friends[7]));
    EXPECT_TRUE(leader.noticed("В группе нет свободных мест."));
}

// A cancelled friend who joins anyway is sent away; inviting again lets them in.
TEST_F(PartyTest, CancelledInvitationSendsTheJoinerAwayUntilInvitedAgain) {
    Player& leader = add(kLeader);
    Player& anna = add(kAnna);
    ASSERT_TRUE(leader.party->invite_friend(kAnna));
    frames();
    const SteamId lobby = leader.party->lobby_id();
    ASSERT_TRUE(leader.party->cancel_invite(kAnna));
    // The first call already dropped the pending row, so there is nothing left to cancel.
    EXPECT_FALSE(leader.party->cancel_invite(kAnna));
    EXPECT_EQ(leader.steam->get_lobby_data(lobby, "vh_removed"), "[\"" + std::to_string(kAnna) + "\"]");

    anna.party->join_party(lobby);
    frames();
    EXPECT_TRUE(anna.noticed("Лидер исключил тебя из группы."));
    // The removal list has to be looked at before the joiner is greeted; otherwise Anna would be
    // welcomed and sent away in turn.
    EXPECT_FALSE(anna.noticed("Ты в группе."));
    EXPECT_EQ(anna.party->lobby_id(), 0u);
    EXPECT_EQ(net->lobby_members(lobby), (std::vector<SteamId>{kLeader}));

    ASSERT_TRUE(leader.party->invite_friend(kAnna));
    // Inviting again strikes her from the published list at once, before any frame runs, so her
    // next join is not met by the old entry.
    EXPECT_EQ(leader.steam->get_lobby_data(lobby, "vh_removed"), "[]");
    frames();
    anna.party->join_party(lobby);
    frames();
    EXPECT_EQ(leader.joined(), (std::vector<SteamId>{kLeader, kAnna}));
}

// A removed member whose game ignores the removal stays in the Steam lobby; the leader must
// still treat it as gone: not listed, not sent to, its packets and sessions refused.
TEST_F(PartyTest, LeaderEnforcesRemovalAgainstAMemberThatStays) {
    const SteamId lobby = form_party();
    Player& leader = players[kLeader];
    // Boris's game is a stubborn one: a bare client that never reads the removal.
    players[kBoris].party.reset();
    players.erase(kBoris);
    LoopbackSteam stubborn(net, kBoris);
    stubborn.init(SteamIdentity::APP_ID);
    stubborn.join_lobby(lobby);
    frames();
    ASSERT_TRUE(leader.party->send_packet(kBoris, {{"t", "welcome"}}));
    // The envelope carries this lobby's real id, so it cannot be dropped as belonging elsewhere.
    // Whether it gets through depends on the sender's membership alone.
    const auto forged = PartyEnvelope::encode(lobby, {{"t", "cmd"}, {"cmd", {{"t", "abandon"}}}});
    stubborn.send_p2p_packet(kLeader, forged, SteamApi::SEND_RELIABLE, SteamParty::CHANNEL);
    frames();
    ASSERT_EQ(leader.packets.size(), 1u) << "accepted while Boris is a member";

    ASSERT_TRUE(leader.party->remove_member(kBoris));
    EXPECT_FALSE(leader.party->remove_member(kLeader));
    frames();
    EXPECT_EQ(net->lobby_members(lobby), (std::vector<SteamId>{kLeader, kAnna, kBoris})) << "still in Steam's lobby";
    EXPECT_EQ(leader.joined(), (std::vector<SteamId>{kLeader, kAnna}));
    EXPECT_EQ(players[kAnna].joined(), (std::vector<SteamId>{kLeader, kAnna}));
    EXPECT_FALSE(leader.party->is_member(kBoris));
    EXPECT_FALSE(leader.party->send_packet(kBoris, {{"t", "state"}}));
    stubborn.send_p2p_packet(kLeader, forged, SteamApi::SEND_RELIABLE, SteamParty::CHANNEL);
    stubborn.send_p2p_packet(kAnna, forged, SteamApi::SEND_RELIABLE, SteamParty::CHANNEL);
    frames();
    // The count still stands at the one packet taken before the removal. Anna refuses her copy as
    // well, though she is not the leader: members apply the published list to packets too.
    EXPECT_EQ(leader.packets.size(), 1u);
    EXPECT_TRUE(players[kAnna].packets.empty());

    // A lost write of the lobby data does not bring Boris back: the leader keeps its own set.
    leader.steam->set_lobby_data(lobby, "vh_removed", "[]");
    // These frames let the leader see the emptied list; its entries must not follow it.
    frames();
    EXPECT_EQ(leader.joined(), (std::vector<SteamId>{kLeader, kAnna}));
}

TEST_F(PartyTest, RemovedMemberLeavesOnItsOwn) {
    const SteamId lobby = form_party();
    ASSERT_TRUE(players[kLeader].party->remove_member(kAnna));
    frames();
    EXPECT_TRUE(players[kAnna].noticed("Лидер исключил тебя из группы."));
    EXPECT_EQ(net->lobby_members(lobby), (std::vector<SteamId>{kLeader, kBoris}));
    EXPECT_EQ(players[kBoris].joined(), (std::vector<SteamId>{kLeader, kBoris}));
    EXPECT_FALSE(players[kBoris].party->remove_member(kLeader)) << "only the leader removes";
}

TEST_F(PartyTest, PacketsTravelOnlyBetweenMembersOfTheLobby) {
    const SteamId lobby = form_party();
    Player& leader = players[kLeader];
    Player& anna = players[kAnna];
    const Dict hello = {{"t", "hello"}, {"session", "s1"}};
    ASSERT_TRUE(anna.party->send_packet(kLeader, hello));
    EXPECT_FALSE(anna.party->send_packet(kStranger, hello)) << "not a member";
    frames();
    ASSERT_EQ(leader.packets.size(), 1u);
    EXPECT_EQ(leader.packets[0], std::make_pair(kAnna, hello));

    // Of another lobby, or from somebody who left since: read and dropped.
    anna.steam->send_p2p_packet(kLeader, PartyEnvelope::encode(lobby + 1, hello), SteamApi::SEND_RELIABLE, 7);
    frames();
    anna.party->leave_party();
    anna.steam->send_p2p_packet(kLeader, PartyEnvelope::encode(lobby, hello), SteamApi::SEND_RELIABLE, 7);
    frames();
    EXPECT_EQ(leader.packets.size(), 1u);
    // A size of 0 means nothing is waiting. If refused packets stayed in the queue, they would
    // hold up those behind them.
    EXPECT_EQ(leader.steam->is_p2p_packet_available(7), 0u) << "dropped packets are consumed";

    // A stranger who never was a member gets no session at all.
    LoopbackSteam stranger(net, kStranger);
    stranger.init(SteamIdentity::APP_ID);
    stranger.send_p2p_packet(kLeader, PartyEnvelope::encode(lobby, hello), SteamApi::SEND_RELIABLE, 7);
    frames();
    EXPECT_EQ(leader.packets.size(), 1u);
    EXPECT_FALSE(players[kLeader].party->send_packet(kAnna, hello));
}

TEST_F(PartyTest, AtMostSixtyFourPacketsAreReadPerFrame) {
    form_party();
    Player& leader = players[kLeader];
    Player& anna = players[kAnna];
    for (int i = 0; i < 65; ++i) ASSERT_TRUE(anna.party->send_packet(kLeader, {{"t", "ping"}, {"stamp", i}}));
    // Callbacks and step are called by hand because frames() steps three times, which would read
    // all 65 packets and hide the limit. Stamps 0 to 63 arrive in the first step and stamp 64 in
    // the second, in the order sent.
    net->run_all_callbacks();
    leader.party->step(0.0);
    ASSERT_EQ(leader.packets.size(), 64u);
    EXPECT_EQ(leader.packets[63].second["stamp"], 63);
    leader.party->step(0.0);
    ASSERT_EQ(leader.packets.size(), 65u);
    EXPECT_EQ(leader.packets[64].second["stamp"], 64);
}

TEST_F(PartyTest, NewSessionTokenStartsAMatchOnEveryParty) {
    Player& leader = add(kLeader);
    add(kAnna);
    ASSERT_TRUE(leader.party->invite_friend(kAnna));
    frames();
    leader.party->begin_match("casual");
    EXPECT_TRUE(leader.matches.empty()) << "a lobby of one member starts nothing";
    players[kAnna].party->join_party(leader.party->lobby_id());
    frames();

    const Dict options = {{"startingGold", 10}, {"manualNext", true}};
    leader.party->begin_match("turbo", options);
    ASSERT_EQ(leader.matches.size(), 1u) << "the leader starts at once";
    // This copies the tuple, so session stays usable after the second begin_match appends to
    // leader.matches and may move its elements.
    const auto [session, mode, owner] = leader.matches[0];
    EXPECT_EQ(mode, "turbo");
    EXPECT_EQ(owner, kLeader);
    // Ten digits of seconds and the dash make eleven characters; the rest varies and is not
    // compared.
    EXPECT_EQ(session.substr(0, 11), "1800000000-");
    EXPECT_TRUE(players[kAnna].matches.empty());
    frames();
    ASSERT_EQ(players[kAnna].matches.size(), 1u);
    EXPECT_EQ(players[kAnna].matches[0], leader.matches[0]);
    EXPECT_EQ(players[kAnna].party->match_options(), options);

    leader.party->configure_room("Зал славы");  // a data change without a new token
    frames();
    EXPECT_EQ(players[kAnna].matches.size(), 1u);
    // Mode, options and clock are the same as before, so the two tokens share their first half.
    // Just the second half can tell the matches apart, and members need that difference to start
    // again.
    leader.party->begin_match("turbo", options);
    frames();
    ASSERT_EQ(players[kAnna].matches.size(), 2u);
    EXPECT_NE(std::get<0>(players[kAnna].matches[1]), session);
    players[kAnna].party->begin_match("casual");  // only the leader starts matches
    frames();
    EXPECT_EQ(players[kAnna].matches.size(), 2u);
}

// Joining a party whose match began earlier must not start that match here: its leader does
// not expect the newcomer, who would wait on the loading screen for nothing.
TEST_F(PartyTest, LateJoinerDoesNotAnswerAnEarlierMatch) {
    const SteamId lobby = form_party();
    players[kLeader].party->begin_match("casual");
    frames();
    Player& stranger = add(kStranger);
    ASSERT_TRUE(players[kLeader].party->invite_friend(kStranger));
    frames();
    stranger.party->join_party(lobby);
    frames();
    ASSERT_EQ(stranger.party->lobby_id(), lobby);
    players[kLeader].party->configure_room("Новое имя");  // any later data change
    frames();
    EXPECT_TRUE(stranger.matches.empty());
    players[kLeader].party->begin_match("casual");
    frames();
    EXPECT_EQ(stranger.matches.size(), 1u);
}

TEST_F(PartyTest, LaunchOptionJoinsTheLobbyAfterTheFirstFrame) {
    Player& leader = add(kLeader);
    ASSERT_TRUE(leader.party->invite_friend(kAnna));
    frames();
    const std::string lobby = std::to_string(leader.party->lobby_id());
    // Both spellings of the option appear. The last one has no value after it, which must neither
    // break the parsing nor displace the lobby already given.
    Player& anna = add(kAnna, {"varnholt", "+connect_lobby", lobby, "--connect-lobby"});
    EXPECT_EQ(anna.party->lobby_id(), 0u);
    frames();
    EXPECT_EQ(anna.party->lobby_id(), leader.party->lobby_id());
    EXPECT_EQ(leader.joined(), (std::vector<SteamId>{kLeader, kAnna}));
}

TEST_F(PartyTest, LobbiesOfOtherGamesAndForeignInvitationsAreRefused) {
    Player& anna = add(kAnna);
    LoopbackSteam other(net, kStranger);
    other.init(570);
    other.create_lobby(SteamApi::LOBBY_PRIVATE, 8);
    // Connecting after create_lobby still works, because the answer comes with the callbacks that
    // frames() runs.
    SteamId foreign = 0;
    other.lobby_created.connect([&](int, SteamId lobby) { foreign = lobby; });
    frames();
    ASSERT_NE(foreign, 0u);
    other.invite_user_to_lobby(foreign, kAnna);
    frames();
    EXPECT_TRUE(anna.invitations.empty()) << "another app id";

    // Hiding the invitation is not enough, since a lobby id can arrive another way. Joining
    // directly must also end with Anna outside and the foreign lobby holding its owner alone.
    anna.party->join_party(foreign);
    frames();
    EXPECT_TRUE(anna.noticed("Это лобби другой игры."));
    EXPECT_EQ(anna.party->lobby_id(), 0u);
    EXPECT_EQ(net->lobby_members(foreign), (std::vector<SteamId>{kStranger}));
}

TEST_F(PartyTest, LeaderLeavingHandsThePartyToTheNextMember) {
    const SteamId lobby = form_party();
    players[kLeader].party->leave_party();
    frames();
    EXPECT_TRUE(players[kAnna].party->is_leader());
    EXPECT_EQ(players[kAnna].party->owner_id(), kAnna);
    EXPECT_EQ(players[kBoris].joined(), (std::vector<SteamId>{kAnna, kBoris}));
    // As the new leader Anna may invite, which was refused to her as a member. The call succeeds
    // although the fixture does not make her and the stranger friends.
    EXPECT_TRUE(players[kAnna].party->invite_friend(kStranger));
    EXPECT_EQ(players[kLeader].party->entries().size(), 1u);
    EXPECT_EQ(net->lobby_owner(lobby), kAnna);
}

TEST(PartyLobbyData, UntrustedValuesReadAsEmptyAndAreCut) {
    EXPECT_TRUE(PartyLobbyData::read_removed("").empty());
    EXPECT_TRUE(PartyLobbyData::read_removed("{\"a\":1}").empty());
    // Only quoted, positive decimal ids count: the bare number 6, the negative, the zero and "7x"
    // are skipped, while the largest 64-bit value is kept.
    EXPECT_EQ(PartyLobbyData::read_removed(R"(["5", 6, "-1", "0", "7x", "18446744073709551615"])"),
              (std::set<SteamId>{5, 18446744073709551615ULL}));
    Dict many = Dict::array();
    for (int i = 1; i <= 600; ++i) many.push_back(std::to_string(i));
    EXPECT_EQ(PartyLobbyData::read_removed(many.dump()).size(), 512u);

    Dict rows = Dict::array({"junk", Dict{{"id", "9"}, {"name", "a"}}, Dict{{"name", "no id"}}});
    for (int i = 10; i < 20; ++i) rows.push_back({{"id", std::to_string(i)}, {"state", "invited"}});
    const auto pending = PartyLobbyData::read_pending(rows.dump());
    // The first seven of thirteen rows are "junk", id 9, the row without an id, and 10 to 13.
    // Skipping "junk" leaves six. The row without an id is kept with id 0, so callers can meet
    // that value.
    ASSERT_EQ(pending.size(), 6u) << "rows beyond the seventh entry are not read";
    EXPECT_EQ(pending[0].first, 9u);
    EXPECT_EQ(pending[0].second, Dict({{"name", "a"}}));
    EXPECT_EQ(pending[1].first, 0u);
    EXPECT_TRUE(PartyLobbyData::read_pending("not json").empty());

    EXPECT_EQ(PartyLobbyData::read_options("[1]"), Dict::object());
    // The fraction of a second is cut, not rounded: 1700000000.9 gives 1700000000. The second
    // number is the largest 32-bit unsigned value and must not print as negative.
    EXPECT_EQ(PartyLobbyData::make_session_token(1700000000.9, 4294967295u), "1700000000-4294967295");
}

}  // namespace
