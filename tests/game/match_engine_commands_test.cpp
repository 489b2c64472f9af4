// Seating, every command's replies, pause and pause votes, abandon and stop.
#include <gtest/gtest.h>
#include <map>
#include <set>

#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "match_engine_fixture.h"

namespace {

// Reduces a reply to one string, ok or its error code, so that a test can compare both outcomes in
// the same way.
std::string reply_code(const Dict& reply) {
    return dict::get_bool(reply, "ok") ? "ok" : dict::get_string(reply, "error");
}

}  // namespace

// The first human holds slot 1 and dev_anna slot 2, so fill_bots(7) seats only bots 3 to 8, and 2
// + 6 fills the room of eight. The calls after that add nobody.
TEST_F(MatchEngineTest, SeatingNeverDoublesASlotOrPassesEight) {
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->add_human("dev_anna", "Анна");  // slot 2
    engine->fill_bots(7);                    // bot 2's slot is taken: skipped
    engine->fill_bots(20);                   // nothing left to seat, and never more than 8
    std::set<int> slots;
    for (const Dict* state : engine->get_player_states()) slots.insert(dict::get_int(*state, "slot"));
    EXPECT_EQ(engine->get_player_states().size(), 8u);
    EXPECT_EQ(slots.size(), 8u);
    EXPECT_TRUE(engine->add_human("dev_late", "Поздний").empty());  // room is full
    EXPECT_TRUE(engine->setup_human("Ещё", "player").empty());     // already seated
}

// Bot numbers and slots are independent here: the bots count up from 2 while they take whichever
// slots are free. With player in slot 1 and dev_d in slot 3, bot_2 gets slot 2, bot_3 slot 4, and
// so on to bot_7 in slot 8.
TEST_F(MatchEngineTest, FillRemainingBotsTakesTheFreeSlots) {
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->add_human("dev_b", "Б");
    engine->drop_human("dev_b");       // before the start: unseated, slot 2 free again
    engine->add_human("dev_c", "В");   // takes slot 2
    engine->add_human("dev_d", "Г");   // slot 3
    engine->drop_human("dev_c");       // frees slot 2
    engine->fill_remaining_bots();
    std::map<int, std::string> by_slot;
    for (const Dict* s : engine->get_player_states()) {
        by_slot[dict::get_int(*s, "slot")] = dict::get_string(*s, "id");
    }
    EXPECT_EQ(by_slot[2], "bot_2");
    EXPECT_EQ(by_slot[3], "dev_d");
    EXPECT_EQ(by_slot[4], "bot_3");
    EXPECT_EQ(by_slot[8], "bot_7");
}

// The commands go in order to one engine that has not been run yet, so what a row changes is still
// there for the next ones.
TEST_F(MatchEngineTest, CommandRepliesBeforeTheStartAndAfterStop) {
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->fill_bots(7);
    struct Row {
        const char* sender;
        Dict cmd;
        const char* code;
    };
    // A value of the wrong type answers unknown even outside the right phase, as with id 5, while
    // a well-formed command gets the code of the rule it breaks: the pick of zuus answers pick,
    // and an amount of 0 or 1e30 answers coins. One row alone spends coins, the 3 from player.
    const std::vector<Row> rows = {
        {"player", Dict{{"t", "pick"}, {"id", "zuus"}}, "pick"},
        {"player", Dict{{"t", "pick"}, {"id", 5}}, "unknown"},
        {"player", Dict{{"t", "coin"}, {"amount", 0}}, "coins"},
        {"player", Dict{{"t", "coin"}, {"amount", 1e30}}, "coins"},
        {"player", Dict{{"t", "coin"}, {"amount", "3"}}, "unknown"},
        {"player", Dict{{"t", "coin"}, {"amount", 3}}, "ok"},
        {"bot_2", Dict{{"t", "coin"}, {"amount", 3}}, "coins"},
        {"player", Dict{{"t", "buy"}, {"slot", 1}}, "shop"},
        {"player", Dict{{"t", "buy_random"}}, "shop"},
        {"player", Dict{{"t", "buy_shard"}, {"id", "x"}}, "shop"},
        {"player", Dict{{"t", "reroll"}}, "shop"},
        {"player", Dict{{"t", "lock"}}, "shop"},
        {"player", Dict{{"t", "ready"}}, "ready"},
        {"player", Dict{{"t", "talent"}, {"id", "t"}}, "talent"},
        {"player", Dict{{"t", "stance"}}, "stance"},
        {"player", Dict{{"t", "pause_vote"}}, "phase"},
        {"player", Dict{{"t", "pause"}, {"value", "yes"}}, "unknown"},
        {"bot_2", Dict{{"t", "pause"}, {"value", true}}, "player"},
        {"stranger", Dict{{"t", "advance"}}, "player"},
        {"bot_3", Dict{{"t", "advance"}}, "player"},
        {"player", Dict{{"t", "advance"}}, "ok"},
        {"stranger", Dict{{"t", "abandon"}}, "player"},
        {"player", Dict{{"t", "dance"}}, "unknown"},
        {"player", Dict{{"x", 1}}, "unknown"},
        {"player", Dict::array(), "unknown"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(reply_code(engine->apply_command(row.sender, row.cmd)), row.code)
            << row.sender << " " << row.cmd.dump();
    }
    EXPECT_EQ(dict::get_int(*engine->player("player"), "refreshCoins"),
              GameConfig::START_REFRESH_COINS - 3);
    engine->stop();
    // run() after stop() must not start the match, and from then on even a well-formed command is
    // answered with stopped.
    engine->run();
    EXPECT_FALSE(engine->is_started());
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "coin"}, {"amount", 1}})),
              "stopped");
}

// Picks depend on which styles the match has blocked, so the test reads them from the snapshot and
// looks up a hero of each kind instead of naming one.
TEST_F(MatchEngineTest, PicksInHeroSelectFollowTheRoster) {
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->fill_bots(7);
    engine->run();
    ASSERT_EQ(engine->get_phase(), "HeroSelect");
    const Dict state = engine->snapshot_for("player");
    std::vector<std::string> blocked;
    for (const auto& id : state["blockedStyles"]) blocked.push_back(id.get<std::string>());
    std::string blocked_hero, allowed_hero;
    for (const auto& id : GladiatorDB::all_ids()) {
        if (GladiatorDB::uses_blocked_style(id, blocked)) {
            if (blocked_hero.empty()) blocked_hero = id;
        } else if (allowed_hero.empty()) {
            allowed_hero = id;
        }
    }
    ASSERT_FALSE(allowed_hero.empty());
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "pick"}, {"id", "no_such"}})),
              "hero");
    // It can happen that no hero in the roster uses a blocked style, and then there is nothing to
    // refuse.
    if (!blocked_hero.empty()) {
        EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "pick"}, {"id", blocked_hero}})),
                  "blocked");
    }
    // The refused picks before this one did not use up the choice. Once a pick is accepted it is
    // final: the same id sent again answers pick.
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "pick"}, {"id", allowed_hero}})),
              "ok");
    EXPECT_EQ(dict::get_string(*engine->player("player"), "gladiatorId"), allowed_hero);
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "pick"}, {"id", allowed_hero}})),
              "pick");
    // Every bot picks within its 1.2 to 8 s delay, so the phase ends well before 30 s.
    ASSERT_TRUE(drive_to_phase(*engine, "Preparation"));
    EXPECT_LT(engine->now() - 1.0, 9.0);
}

// Training mode with a preset hero lets the test reach the Shop without sending a pick. record()
// comes before run(), so that states and shops are being filled by the time the commands are sent.
TEST_F(MatchEngineTest, ShopCommandsInTheShop) {
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->fill_bots(7);
    engine->configure(Dict{{"mode", "training"}, {"presetHero", "zuus"}});
    record(*engine);
    engine->run();
    ASSERT_TRUE(drive_to_phase(*engine, "Shop"));
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "buy"}, {"slot", 9}})), "buy");
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "buy"}, {"slot", "1"}})), "unknown");
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "talent"}, {"id", "x"}})), "offer");
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "buy_shard"}, {"id", "no"}})), "shard");
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "stance"}})), "stance");

    const std::size_t states_before = states.size(), shops_before = shops.size();
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "lock"}})), "ok");
    EXPECT_EQ(states.size(), states_before);  // a lock emits only the shop payload
    EXPECT_EQ(shops.size(), shops_before + 1);
    EXPECT_TRUE(dict::get_bool(shops.back(), "locked"));

    // A reroll without the gold for it answers ok, keeps gold and offers, and unlocks.
    Dict& me = MatchEngineTestAccess::players(*engine)["player"];
    // The gold is set directly in the engine's own player record, not through a command, so the
    // next payload to arrive is the reroll's.
    me["gold"] = 0;
    // This is a copy, because after the reroll shops.back() is a newer payload.
    const Dict offers = shops.back()["offers"];
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "reroll"}})), "ok");
    EXPECT_EQ(dict::get_int(shops.back(), "gold"), 0);
    EXPECT_EQ(shops.back()["offers"], offers);
    EXPECT_FALSE(dict::get_bool(shops.back(), "locked"));

    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "ready"}})), "ok");
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "ready"}})), "ok");
    // Every bot was ready at once; the human's ready ends the Shop at the next check.
    ASSERT_TRUE(drive_to_phase(*engine, "Combat"));
}

// The deadline is a time on the engine's clock, and paused time counts on that clock too. The
// deadline therefore moves by the length of the pause: one at 20 would become 120 after the
// hundred steps of one second below.
TEST_F(MatchEngineTest, PauseHoldsEveryWaitAndMovesTheDeadline) {
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->fill_bots(7);
    engine->configure(Dict{{"mode", "training"}, {"presetHero", "zuus"}});
    engine->run();
    ASSERT_TRUE(drive_to_phase(*engine, "Preparation"));
    const double ends = dict::get_float(engine->snapshot_for("player"), "endsAt");
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "pause"}, {"value", true}})), "ok");
    for (int i = 0; i < 100; ++i) engine->advance(1.0);
    EXPECT_EQ(engine->get_phase(), "Preparation");
    engine->set_paused(false);
    EXPECT_NEAR(dict::get_float(engine->snapshot_for("player"), "endsAt"), ends + 100.0, 1e-6);
    ASSERT_TRUE(drive_to_phase(*engine, "Shop"));
    // A pause with the current value changes nothing.
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "pause"}, {"value", false}})), "ok");
    EXPECT_FALSE(engine->paused);
}

// With three humans two votes are needed, and a voter counts once. Here player's direct pause is
// vote one, its pause_vote adds nothing, and dev_b brings the second, which pauses the match.
// Resuming needs a new count, so dev_c's vote alone leaves it paused.
TEST_F(MatchEngineTest, PauseVotesNeedAMajorityAndDirectPauseBecomesAVote) {
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->add_human("dev_b", "Б");
    engine->add_human("dev_c", "В");
    engine->fill_remaining_bots();
    engine->configure(Dict{{"mode", "casual"}, {"presetHero", "zuus"}});
    engine->run();
    ASSERT_TRUE(drive_to_phase(*engine, "Preparation"));
    EXPECT_EQ(dict::get_int(engine->snapshot_for("player"), "pauseVotesRequired"), 2);
    // With three humans one player's direct pause is only a vote.
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "pause"}, {"value", true}})), "ok");
    EXPECT_FALSE(engine->paused);
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "pause_vote"}})), "ok");
    EXPECT_FALSE(engine->paused);  // a second vote of the same voter changes nothing
    // bot_4 has a seat, since the bots here are bot_2 to bot_6, but bots have no vote.
    EXPECT_EQ(reply_code(engine->apply_command("bot_4", Dict{{"t", "pause_vote"}})), "no_vote");
    EXPECT_EQ(reply_code(engine->apply_command("dev_b", Dict{{"t", "pause_vote"}})), "ok");
    EXPECT_TRUE(engine->paused);
    // While paused, the first vote is already one of the two needed to resume.
    engine->apply_command("dev_c", Dict{{"t", "pause_vote"}});
    EXPECT_TRUE(engine->paused);
    // Two voters leave; the last one leaving a paused match resumes it.
    engine->apply_command("dev_c", Dict{{"t", "abandon"}});
    engine->apply_command("dev_b", Dict{{"t", "abandon"}});
    EXPECT_TRUE(engine->paused);
    // This takes out player, the last human. Bots cannot vote, so the pause has to end by itself
    // or no seat could vote the match on.
    engine->abandon_match();
    EXPECT_FALSE(engine->paused);
}

// Leaving during the Shop must not hold up the others: the engine buys one card for the seat and
// marks it ready.
TEST_F(MatchEngineTest, AbandonInTheShopBuysAndIsReady) {
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->fill_bots(7);
    engine->configure(Dict{{"mode", "training"}, {"presetHero", "zuus"}});
    engine->run();
    ASSERT_TRUE(drive_to_phase(*engine, "Shop"));
    const std::size_t cards = dict::get_array(*engine->player("player"), "cards").size();
    engine->abandon_match();
    EXPECT_TRUE(engine->is_human_left());
    EXPECT_EQ(dict::get_array(*engine->player("player"), "cards").size(), cards + 1);
    EXPECT_TRUE(dict::get_bool(engine->snapshot_for("player")["shopReadyByPlayerId"], "player"));
    // A present player may repeat ready and get ok, as in the test of the shop commands, but after
    // the abandon the same command is refused.
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "ready"}})), "ready");
    // Reconnecting gives the seat back.
    engine->add_human("player", "Снова");
    // All eight seats are taken, yet the human is back, because the id already owns a seat. A new
    // id would be turned away from a full room.
    EXPECT_FALSE(engine->is_human_left());
}

// With no heroes, each draw has an empty list to work on: the bots' picks and the one made for the
// human who leaves. Hero selection must still end and lead on to Preparation.
TEST_F(MatchEngineTest, AnEmptyRosterNeverCrashesHeroSelection) {
    for (const auto& id : GladiatorDB::all_ids()) HeroDB::delete_hero(id);
    ASSERT_TRUE(GladiatorDB::all_ids().empty());
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->fill_bots(7);
    engine->run();
    EXPECT_EQ(engine->get_phase(), "HeroSelect");
    EXPECT_EQ(reply_code(engine->apply_command("player", Dict{{"t", "pick"}, {"id", "zuus"}})),
              "hero");
    engine->abandon_match();  // an abandon in HeroSelect draws from the allowed heroes
    ASSERT_TRUE(drive_to_phase(*engine, "Preparation", 0.5));
    engine->stop();
}
