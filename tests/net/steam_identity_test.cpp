/*
 * Pins down which identity SteamIdentity reports and which ids and tickets it accepts: a
 * development name from the arguments comes first, then the Steam account, then a local id when
 * Steam is absent. Its binding, hooks and arguments are shared by the whole process, so the
 * fixture resets them around each test. steam_for puts a loopback client on the test's network and
 * installs it as the binding. Ticket verdicts and avatars arrive only when callbacks run, so tests
 * run them before looking at results.
 */
#include "net/steam_identity.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSysInfo>

#include "net/loopback_steam.h"
#include "support/console_capture.h"

namespace {

class SteamIdentityTest : public ::testing::Test {
  protected:
    void SetUp() override { SteamIdentity::reset_for_tests(); }
    // The hooks capture locals of the test body by reference, so they must not outlive it into the
    // next test.
    void TearDown() override { SteamIdentity::reset_for_tests(); }

    // Installs a running Steam client for user `self` and returns it.
    LoopbackSteam& steam_for(SteamId self, const std::string& persona = "Ратибор") {
        net_->add_user(self, persona);
        auto client = std::make_shared<LoopbackSteam>(net_, self);
        SteamIdentity::set_binding(client);
        // The local shared_ptr ends here, so the reference is good only while SteamIdentity keeps
        // this client as its binding; a reset or another set_binding may end it.
        return *client;
    }
    std::shared_ptr<LoopbackSteamNetwork> net_ = std::make_shared<LoopbackSteamNetwork>();
};

}  // namespace

TEST(SteamIdentityIds, JoinableIdTable) {
    struct Row {
        std::string id;
        bool ok;
    };
    // Steam ids must be nonzero decimal numbers that fit 64 bits: 18446744073709551615 is 2^64 -
    // 1, and one more is refused instead of wrapping to 0. After dev_, 32 letters pass and 33 do
    // not. local_ needs two non-empty parts. A "$clone" ending spoils an otherwise good id.
    const Row rows[] = {
        {"steam_76561198000000001", true},
        {"steam_18446744073709551615", true},
        {"steam_18446744073709551616", false},  // beyond 64 bits
        {"steam_0", false},
        {"steam_", false},
        {"steam_12a", false},
        {"steam_ 12", false},
        {"dev_Alice", true},
        {"dev_Вася-2.0_x", true},
        {"dev_", false},
        {"dev_a b", false},
        {"dev_<b>x</b>", false},
        {"dev_" + std::string(32, 'a'), true},
        {"dev_" + std::string(33, 'a'), false},
        {"dev_" + std::string(1, char(0xD0)), false},  // broken UTF-8
        {"local_0a1b2c_4242", true},
        {"local_0a1b2c", false},
        {"local__4242", false},
        {"local_0a1b2c_", false},
        {"local_0a-1b_4242", false},
        {"player", false},
        {"bot_3", false},
        {"creep_steam_1", false},
        {"steam_1$clone", false},
        {"dev_a$clone", false},
        {"", false},
    };
    for (const Row& row : rows) EXPECT_EQ(SteamIdentity::is_joinable_id(row.id), row.ok) << row.id;
}

TEST(SteamIdentityIds, IdentityOptionTable) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(SteamIdentity::identity_option({"--identity", " Ann "}), "Ann");
    // With the option given twice, the first one here wins. Below, an option with no word after
    // it, or nothing after the equals sign, gives an empty name.
    EXPECT_EQ(SteamIdentity::identity_option({"--identity=Bob", "--identity", "Ann"}), "Bob");
    EXPECT_EQ(SteamIdentity::identity_option({"--ui", "lobby", "--identity"}), "");
    EXPECT_EQ(SteamIdentity::identity_option({"--identity="}), "");
    EXPECT_EQ(SteamIdentity::identity_option(Args{}), "");
}

TEST_F(SteamIdentityTest, DevelopmentIdentityWinsOverSteamAndKeepsTheProfileName) {
    steam_for(7, "Ратибор");
    std::string saved;
    SteamIdentity::set_profile_hooks([] { return std::string("Профиль"); },
                                     [&](const std::string& n) { saved = n; });
    SteamIdentity::set_user_arguments({"--identity=Ann"});
    EXPECT_EQ(SteamIdentity::describe(),
              (Dict{{"id", "dev_Ann"}, {"name", "Ann"}, {"ticket", ""}}));
    SteamIdentity::apply_persona();
    EXPECT_EQ(saved, "");

    ConsoleCapture console;
    // The name would make dev_bot$clone, which is no joinable id. It is refused with one warning
    // as the arguments are set, and describe falls through to the Steam account.
    SteamIdentity::set_user_arguments({"--identity", "bot$clone"});
    EXPECT_EQ(console.count_problems("--identity"), 1);
    EXPECT_EQ(dict::get_string(SteamIdentity::describe(), "id"), "steam_7");
}

TEST_F(SteamIdentityTest, SteamIdentityCarriesAFreshTicketAndThePersona) {
    // An empty persona makes the name come from the id, here "Steam 7"; that is also what
    // apply_persona saves over the profile's "Игрок".
    steam_for(7, "");
    std::string saved;
    SteamIdentity::set_profile_hooks([] { return std::string("Игрок"); },
                                     [&](const std::string& n) { saved = n; });
    ConsoleCapture console;
    const Dict first = SteamIdentity::describe();
    const Dict second = SteamIdentity::describe();
    EXPECT_EQ(dict::get_string(first, "id"), "steam_7");
    EXPECT_EQ(dict::get_string(first, "name"), "Steam 7");
    EXPECT_FALSE(dict::get_string(first, "ticket").empty());
    EXPECT_NE(dict::get_string(first, "ticket"), dict::get_string(second, "ticket"));
    EXPECT_EQ(console.infos().size(), 1u);  // the identity line once per run
    SteamIdentity::apply_persona();
    EXPECT_EQ(saved, "Steam 7");
}

TEST_F(SteamIdentityTest, OfflineFallsBackOnceToALocalIdentity) {
    ConsoleCapture console;
    SteamIdentity::set_profile_hooks([] { return std::string("Мирослава"); }, nullptr);
    // No binding is installed here, so both calls fail, but the warning appears once only.
    EXPECT_FALSE(SteamIdentity::ensure());
    EXPECT_FALSE(SteamIdentity::ensure());
    EXPECT_EQ(console.count_problems("Steam не инициализировался"), 1);
    const Dict local = SteamIdentity::describe();
    EXPECT_TRUE(SteamIdentity::is_joinable_id(dict::get_string(local, "id"))) << local.dump();
    EXPECT_EQ(dict::get_string(local, "id").rfind("local_", 0), 0u);
    EXPECT_EQ(dict::get_string(SteamIdentity::describe(), "id"),
              dict::get_string(local, "id"));  // stable
    // Qt may give an empty machine id, and a search for an empty string would always succeed,
    // hence the guard.
    const std::string machine_id = QSysInfo::machineUniqueId().toStdString();
    if (!machine_id.empty()) {  // the system's machine id never leaves the machine as it is
        EXPECT_EQ(dict::get_string(local, "id").find(machine_id.substr(0, 8)), std::string::npos);
    }
    EXPECT_EQ(dict::get_string(local, "name"), "Мирослава");
    EXPECT_TRUE(SteamIdentity::list_friends().empty());
    // Without Steam nobody can check a steam_ id, so it is refused; a dev_ id needs no ticket.
    EXPECT_FALSE(SteamIdentity::accept_ticket("steam_7", "00ff"));
    EXPECT_TRUE(SteamIdentity::accept_ticket("dev_Ann", ""));
}

TEST_F(SteamIdentityTest, LoginCheckRefusesForgedIdsAndEndsSessionsOnLeave) {
    LoopbackSteam& host = steam_for(1);
    net_->add_user(7, "Гость");
    LoopbackSteam guest(net_, 7);
    auto hex = [](const SteamBytes& bytes) {
        std::string out;
        for (auto b : bytes) out += "0123456789abcdef"[b >> 4], out += "0123456789abcdef"[b & 15];
        return out;
    };
    const std::string ticket = hex(guest.get_auth_session_ticket());

    EXPECT_TRUE(SteamIdentity::accept_ticket("dev_Ann", "whatever"));
    EXPECT_FALSE(SteamIdentity::accept_ticket("player", ""));  // never a remote seat
    EXPECT_FALSE(SteamIdentity::accept_ticket("bot_2", ""));
    EXPECT_FALSE(SteamIdentity::accept_ticket("steam_7$clone", ticket));
    EXPECT_FALSE(SteamIdentity::accept_ticket("steam_7", ""));
    EXPECT_FALSE(SteamIdentity::accept_ticket("steam_7", "zz"));
    EXPECT_FALSE(SteamIdentity::accept_ticket("steam_7", "abc"));  // odd length

    std::vector<std::pair<std::string, bool>> verdicts;
    SteamIdentity::ticket_verdict().connect([&](const std::string& id, bool ok) {
        verdicts.push_back({id, ok});
    });
    // True means only that the check has begun. The answer comes by signal when callbacks run: the
    // ticket belongs to account 7, so the claim to be steam_8 is turned down there.
    EXPECT_TRUE(SteamIdentity::accept_ticket("steam_7", ticket));
    EXPECT_TRUE(SteamIdentity::accept_ticket("steam_8", ticket));  // begins; the verdict refuses
    host.run_callbacks();
    EXPECT_EQ(verdicts,
              (std::vector<std::pair<std::string, bool>>{{"steam_7", true}, {"steam_8", false}}));

    // A player who left and comes back with a new ticket is not a duplicate.
    const std::string again = hex(guest.get_auth_session_ticket());
    // The session from the first ticket is still open, so a second is refused. end_ticket closes
    // it, and the same ticket then passes, so the refusal did not use it up.
    EXPECT_FALSE(SteamIdentity::accept_ticket("steam_7", again));
    SteamIdentity::end_ticket("steam_7");
    EXPECT_TRUE(SteamIdentity::accept_ticket("steam_7", again));
}

TEST_F(SteamIdentityTest, FriendsWithPresence) {
    steam_for(1);
    struct Friend {
        SteamId id;
        std::string persona;
        int state;
        std::uint32_t game;
        std::string status;
        std::string name;
    };
    // The rows fix the order of the rules: state 0 is offline even with a game, and 7 is offline
    // too; then game 480 gives ingame and another game gives other; with no game, state 6 is
    // search and 1 is online. Names are trimmed, and an empty or "[unknown]" one becomes the id.
    const Friend friends[] = {
        {10, "Ярослав", 1, 0, "online", "Ярослав"},
        {11, "", 3, 480, "ingame", "11"},            // away but playing this game
        {12, "[unknown]", 0, 480, "offline", "12"},  // offline whatever the game query says
        {13, " Лада ", 6, 0, "search", "Лада"},
        {14, "Дан", 4, 730, "other", "Дан"},
        {15, "Ия", 7, 0, "offline", "Ия"},
    };
    for (const Friend& f : friends) {
        net_->add_user(f.id, f.persona, f.state, f.game);
        net_->add_friends(1, f.id);
    }
    const Dict rows = SteamIdentity::list_friends();
    ASSERT_EQ(rows.size(), std::size(friends));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(dict::get_int64(rows[i], "id"), std::int64_t(friends[i].id));
        EXPECT_EQ(dict::get_string(rows[i], "name"), friends[i].name);
        EXPECT_EQ(dict::get_string(rows[i], "status"), friends[i].status) << friends[i].id;
    }

    net_->set_avatar(10, SteamApi::AVATAR_LARGE, 1, SteamBytes(4, 255));
    std::vector<SteamId> avatars;
    SteamIdentity::binding()->avatar_loaded.connect(
        [&](SteamId id, int, const SteamBytes&) { avatars.push_back(id); });
    SteamIdentity::request_avatar(0, SteamApi::AVATAR_LARGE);
    SteamIdentity::request_avatar(10, SteamApi::AVATAR_LARGE);
    EXPECT_TRUE(avatars.empty());  // the pixels come with the callbacks
    SteamIdentity::run_callbacks();
    EXPECT_EQ(avatars, std::vector<SteamId>{10});
}
