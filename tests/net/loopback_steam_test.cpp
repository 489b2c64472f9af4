/*
 * Runs several Steam clients in one process over a shared network object and checks what each of
 * them sees, and when. A call by one client changes the network at once, but lobby changes,
 * verdicts and persona changes reach the others when the callbacks run. The tests therefore
 * connect a signal, make the call, often check that nothing has been noticed yet, then run the
 * callbacks and check the outcome. Packets differ: once a session is accepted they can be read
 * without another run.
 */
#include "net/loopback_steam.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Users 1..n, each with a running client.
struct SteamWorld {
    std::shared_ptr<LoopbackSteamNetwork> net = std::make_shared<LoopbackSteamNetwork>();
    // Index i belongs to user i + 1. Resetting an entry makes that user quit, and operator[] must
    // not be used for that user afterwards.
    std::vector<std::unique_ptr<LoopbackSteam>> clients;

    explicit SteamWorld(int users) {
        for (int i = 1; i <= users; ++i) {
            net->add_user(SteamId(i), "user" + std::to_string(i));
            clients.push_back(std::make_unique<LoopbackSteam>(net, SteamId(i)));
            clients.back()->init(480);
        }
    }
    // Takes a user id from 1 to n, not an index: steam[1] is clients[0].
    LoopbackSteam& operator[](int user) { return *clients[user - 1]; }
    void run() { net->run_all_callbacks(); }

    // User 1 creates a lobby that users 2..members join; returns the lobby id.
    SteamId lobby_with(int members) {
        SteamId lobby = 0;
        // The slot writes to a local variable by reference, so it is disconnected before this
        // method returns; a later lobby_created would otherwise write to a variable that no longer
        // exists.
        auto link = (*this)[1].lobby_created.connect([&](int result, SteamId id) {
            if (result == SteamApi::RESULT_OK) lobby = id;
        });
        (*this)[1].create_lobby(SteamApi::LOBBY_PRIVATE, 8);
        run();
        (*this)[1].lobby_created.disconnect(link);
        // One run after the loop is enough to bring all the joins into effect. With members equal
        // to 1 the loop does nothing and user 1 stays alone.
        for (int i = 2; i <= members; ++i) (*this)[i].join_lobby(lobby);
        run();
        return lobby;
    }
};

}  // namespace

TEST(LoopbackSteam, LobbyDataReachesOthersOnlyWhenTheirCallbacksRun) {
    SteamWorld steam(3);
    const SteamId lobby = steam.lobby_with(3);
    ASSERT_NE(lobby, 0u);
    int updates = 0;
    // Connected after the joins have been delivered, so `updates` counts just the write below and
    // not the lobby filling up.
    steam[2].lobby_data_update.connect([&](int success, SteamId id, SteamId) {
        EXPECT_EQ(success, 1);
        EXPECT_EQ(id, lobby);
        EXPECT_EQ(steam[2].get_lobby_data(lobby, "vh_session"),
                  "abc");  // visible inside the callback
        ++updates;
    });
    EXPECT_TRUE(steam[1].set_lobby_data(lobby, "vh_session", "abc"));
    EXPECT_EQ(steam[1].get_lobby_data(lobby, "vh_session"), "abc");        // owner: at once
    EXPECT_EQ(steam[2].get_lobby_data(lobby, "vh_session"), "");           // others: not yet
    EXPECT_FALSE(steam[2].set_lobby_data(lobby, "vh_session", "forged"));  // only the owner writes
    steam.run();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(steam[3].get_lobby_data(lobby, "vh_session"), "abc");
    // A key nobody has set reads the same as one whose value has not arrived yet, so a reader
    // cannot tell the two apart.
    EXPECT_EQ(steam[3].get_lobby_data(lobby, "missing"), "");
}

TEST(LoopbackSteam, OwnerMigratesAndTheCapHoldsAtEight) {
    // Nine users for eight places: users 1 to 8 fill the lobby and user 9 is the one turned away.
    SteamWorld steam(9);
    const SteamId lobby = steam.lobby_with(8);
    EXPECT_EQ(steam[5].get_num_lobby_members(lobby), 8);
    int ninth_response = 0;
    // lobby_entered also answers a refused join; the response code, not the signal itself, tells
    // whether the user got in.
    steam[9].lobby_entered.connect(
        [&](SteamId, std::uint32_t, bool, int response) { ninth_response = response; });
    steam[9].join_lobby(lobby);
    steam.run();
    EXPECT_EQ(ninth_response, SteamApi::ENTER_FULL);
    // Someone outside the lobby is told 0 members, although eight are inside.
    EXPECT_EQ(steam[9].get_num_lobby_members(lobby), 0);

    std::vector<SteamId> changes;
    steam[2].lobby_chat_update.connect([&](SteamId, SteamId user) { changes.push_back(user); });
    // User 1 created the lobby and owns it, so this departure also passes ownership on, here to
    // user 2.
    steam[1].leave_lobby(lobby);
    EXPECT_TRUE(changes.empty());  // learned with the callbacks
    steam.run();
    EXPECT_EQ(changes, std::vector<SteamId>{1});
    EXPECT_EQ(steam[2].get_lobby_owner(lobby), 2u);
    EXPECT_EQ(steam[1].get_lobby_owner(lobby), 0u);         // no longer a member
    EXPECT_TRUE(steam[2].set_lobby_data(lobby, "k", "v"));  // the new owner writes

    // A client that quits leaves too; the last one out ends the lobby.
    steam.clients[1].reset();
    // clients[1] was user 2, the owner by now, so destroying that client passes the lobby to user
    // 3. Asking the network directly shows this without running the callbacks.
    EXPECT_EQ(steam.net->lobby_owner(lobby), 3u);
    // Users 3 to 8 are the six still inside. The lobby ends with the last departure, before any
    // callbacks run.
    for (int i = 3; i <= 8; ++i) steam[i].leave_lobby(lobby);
    EXPECT_FALSE(steam.net->lobby_exists(lobby));
}

TEST(LoopbackSteam, InvitationsAndFailedCreation) {
    SteamWorld steam(2);
    // User 2 stays outside the lobby, which lets the same user receive an invitation and be
    // refused when sending one.
    const SteamId lobby = steam.lobby_with(1);
    std::vector<std::uint32_t> apps;
    steam[2].lobby_invite.connect([&](SteamId inviter, SteamId id, std::uint32_t app) {
        EXPECT_EQ(inviter, 1u);
        EXPECT_EQ(id, lobby);
        apps.push_back(app);
    });
    EXPECT_TRUE(steam[1].invite_user_to_lobby(lobby, 2));
    EXPECT_FALSE(steam[2].invite_user_to_lobby(lobby, 1));  // not a member
    steam.run();
    // The invitation carries 480, the number SteamWorld passed to init.
    EXPECT_EQ(apps, std::vector<std::uint32_t>{480});

    steam.net->set_lobby_creation_fails(true);
    int result = -1;
    steam[2].lobby_created.connect([&](int r, SteamId id) {
        result = r;
        EXPECT_EQ(id, 0u);
    });
    steam[2].create_lobby(SteamApi::LOBBY_FRIENDS_ONLY, 8);
    steam.run();
    EXPECT_NE(result, SteamApi::RESULT_OK);
}

TEST(LoopbackSteam, PacketsWaitForTheAcceptedSessionAndKeepTheirOrder) {
    SteamWorld steam(3);
    std::vector<SteamId> requests;
    steam[2].p2p_session_request.connect([&](SteamId from) { requests.push_back(from); });
    // Two equal bytes: the value identifies the packet, and the length matches the 2 passed to
    // read_p2p_packet.
    auto bytes = [](std::uint8_t b) { return SteamBytes{b, b}; };
    EXPECT_TRUE(steam[1].send_p2p_packet(2, bytes(1), SteamApi::SEND_RELIABLE, 7));
    EXPECT_TRUE(steam[3].send_p2p_packet(2, bytes(3), SteamApi::SEND_RELIABLE, 7));
    EXPECT_TRUE(steam[1].send_p2p_packet(2, bytes(2), SteamApi::SEND_RELIABLE, 7));
    // The last argument is the channel. Channels are read separately, so this packet never turns
    // up among those of channel 7.
    EXPECT_TRUE(steam[1].send_p2p_packet(2, bytes(9), SteamApi::SEND_RELIABLE, 5));
    EXPECT_FALSE(steam[1].send_p2p_packet(42, bytes(1), SteamApi::SEND_RELIABLE, 7));  // nobody
    EXPECT_EQ(steam[2].is_p2p_packet_available(7), 0u);  // no session accepted yet
    steam.run();
    // User 1 sent three packets before the callbacks ran but raises one request, listed first
    // because that user sent first.
    EXPECT_EQ(requests, (std::vector<SteamId>{1, 3}));  // once per sender
    // Packets sent before the acceptance are kept. Channel 7 now yields user 1's payloads 1 and 2
    // in sending order, while user 3's, sent between them, is still held back.
    steam[2].accept_p2p_session_with_user(1);
    EXPECT_EQ(steam[2].is_p2p_packet_available(7), 2u);
    EXPECT_EQ(steam[2].read_p2p_packet(2, 7).bytes, bytes(1));
    const SteamPacket second = steam[2].read_p2p_packet(2, 7);
    EXPECT_EQ(second.bytes, bytes(2));
    EXPECT_EQ(second.sender, 1u);
    EXPECT_EQ(steam[2].is_p2p_packet_available(7), 0u);  // user 3 still not accepted
    EXPECT_EQ(steam[2].read_p2p_packet(2, 5).bytes, bytes(9));
    // Sending back needs no acceptance on the other side: user 1 talked first.
    EXPECT_TRUE(steam[2].send_p2p_packet(1, bytes(4), SteamApi::SEND_RELIABLE, 7));
    EXPECT_EQ(steam[1].read_p2p_packet(2, 7).sender, 2u);
}

TEST(LoopbackSteam, AuthSessionsBeginDeliverAVerdictAndEnd) {
    SteamWorld steam(3);
    const SteamBytes ticket = steam[2].get_auth_session_ticket();
    std::vector<std::pair<SteamId, int>> verdicts;
    steam[1].auth_session_verdict.connect([&](SteamId user, int v) {
        verdicts.push_back({user, v});
    });

    EXPECT_EQ(steam[1].begin_auth_session({1, 2, 3}, 2), SteamApi::AUTH_BEGIN_INVALID_TICKET);
    EXPECT_EQ(steam[1].begin_auth_session(ticket, 2), SteamApi::AUTH_BEGIN_OK);
    // A session is counted per user, not per ticket: a fresh ticket is still a duplicate while the
    // first session is open.
    EXPECT_EQ(steam[1].begin_auth_session(steam[2].get_auth_session_ticket(), 2),
              SteamApi::AUTH_BEGIN_DUPLICATE);
    // Another user's ticket claimed for user 3 begins, and its verdict refuses it.
    EXPECT_EQ(steam[1].begin_auth_session(ticket, 3), SteamApi::AUTH_BEGIN_OK);
    EXPECT_TRUE(verdicts.empty());  // the verdict is asynchronous
    steam.run();
    EXPECT_EQ(verdicts, (std::vector<std::pair<SteamId, int>>{
                            {2, SteamApi::AUTH_VERDICT_OK}, {3, SteamApi::AUTH_VERDICT_REFUSED}}));
    // Ending the session is what lets user 2 begin again below; without it the answer would be
    // AUTH_BEGIN_DUPLICATE.
    steam[1].end_auth_session(2);
    EXPECT_FALSE(steam.net->in_auth_session(1, 2));
    EXPECT_EQ(steam[1].begin_auth_session(steam[2].get_auth_session_ticket(), 2),
              SteamApi::AUTH_BEGIN_OK);
}

TEST(LoopbackSteam, PersonasAvatarsAndInit) {
    SteamWorld steam(3);
    steam.net->add_friends(1, 2);
    EXPECT_EQ(steam[1].get_friend_persona_name(2), "user2");
    EXPECT_EQ(steam[1].get_friend_persona_name(3), "[unknown]");  // a stranger until requested
    std::vector<SteamId> changed;
    steam[1].persona_state_change.connect([&](SteamId id) { changed.push_back(id); });
    EXPECT_TRUE(steam[1].request_user_information(3, true));
    // False means there is nothing to fetch, so no persona_state_change follows from this call.
    EXPECT_FALSE(steam[1].request_user_information(2, true));  // known already
    steam.run();
    EXPECT_EQ(steam[1].get_friend_persona_name(3), "user3");
    steam.net->set_persona(2, "Варвара");
    steam.run();
    // The 3 comes from the request and the 2 from the renaming; the refused request for user 2
    // added no entry.
    EXPECT_EQ(changed, (std::vector<SteamId>{3, 2}));

    // A picture 2 pixels wide and high with 4 bytes per pixel, 16 bytes in all.
    const SteamBytes pixels(2 * 2 * 4, 200);
    steam.net->set_avatar(2, SteamApi::AVATAR_MEDIUM, 2, pixels);
    int side = 0;
    steam[1].avatar_loaded.connect([&](SteamId id, int s, const SteamBytes& rgba) {
        EXPECT_EQ(id, 2u);
        EXPECT_EQ(rgba, pixels);
        side = s;
    });
    // Sizes are stored apart: just the medium one was set, so asking for the large one fails
    // instead of falling back to it.
    EXPECT_FALSE(steam[1].request_avatar(2, SteamApi::AVATAR_LARGE));
    EXPECT_TRUE(steam[1].request_avatar(2, SteamApi::AVATAR_MEDIUM));
    steam.run();
    EXPECT_EQ(side, 2);

    // SteamWorld has already called init for user 3; calling it again reports that the client is
    // not running now.
    steam.net->set_client_running(3, false);
    EXPECT_NE(steam[3].init(480).result, SteamApi::INIT_OK);
}
