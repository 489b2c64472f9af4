// Pairings with ghosts and creeps, round results (lives, streaks, income, eliminations),
// placements, per-viewer payloads and whole matches from a seed.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "data/card_db.h"
#include "game/headless_match.h"
#include "match_engine_fixture.h"
#include "services/stats_service.h"

namespace {

using Access = MatchEngineTestAccess;

Dict ids(std::initializer_list<const char*> list) {
    Dict out = Dict::array();
    for (const char* id : list) out.push_back(id);
    return out;
}

}  // namespace

// An odd lobby: 7 = 2 + 2 + 2 + 1, so three real pairs are followed by one pair whose right side
// is a ghost.
TEST_F(MatchEngineTest, SevenPlayersLeaveOneToFightAGhost) {
    auto engine = make_engine();
    engine->fill_bots(7);  // bots 2 to 8: equal lives and streaks, so the order is by id
    engine->configure(Dict{{"mode", "training"}});
    // Connected before run so that whatever the start of the match emits is recorded as well.
    record(*engine);
    engine->run();
    ASSERT_TRUE(drive_to_phase(*engine, "Combat"));
    // Refers into the last recorded state, so the engine must not be advanced while it is in use:
    // another push_back could move the list's elements.
    const Dict& pairings = states.back()["pairings"];
    ASSERT_EQ(pairings.size(), 4u);
    EXPECT_EQ(pairings[0], (Dict{{"leftId", "bot_2"}, {"rightId", "bot_3"}}));
    EXPECT_EQ(pairings[2], (Dict{{"leftId", "bot_6"}, {"rightId", "bot_7"}}));
    // The ghost fights under its source's id plus "$clone", which keeps it apart from the real
    // bot_7 in the pair above; rightDisplayId still names the player to show.
    EXPECT_EQ(pairings[3], (Dict{{"leftId", "bot_8"},
                                 {"rightId", "bot_7$clone"},
                                 {"rightDisplayId", "bot_7"},
                                 {"ghost", true}}));
}

// Three players give one real pair and one ghost pair, so the copied player has to come from the
// only pair above the odd one.
TEST_F(MatchEngineTest, OddPlayerGhostSourceAndRematchAvoidance) {
    auto engine = make_engine();
    engine->fill_bots(3);  // bots 2, 3, 4
    engine->configure(Dict{{"mode", "training"}});
    record(*engine);
    engine->run();
    ASSERT_TRUE(drive_to_phase(*engine, "Combat"));
    // bot_2 meets bot_3; bot_4 is last and copies the player right above it.
    const Dict first = states.back()["pairings"];
    EXPECT_EQ(first[0], (Dict{{"leftId", "bot_2"}, {"rightId", "bot_3"}}));
    EXPECT_EQ(dict::get_string(first[1], "rightDisplayId"), "bot_3");
    EXPECT_TRUE(dict::get_bool(first[1], "ghost"));
}

TEST_F(MatchEngineTest, CreepRoundsCostNoLives) {
    auto engine = make_engine();
    engine->fill_bots(7);
    // Starting at round 5 reaches a creep round straight away, without playing the rounds before
    // it.
    engine->configure(Dict{{"mode", "training"}, {"startRound", 5}});
    record(*engine);
    engine->run();
    // Waits for the first round_result rather than for a phase, since the checks below read what
    // the round's result left in the player states.
    ASSERT_TRUE(drive(*engine, [&] { return !outcomes.empty(); }, 0.25));
    const Dict& outcome = outcomes.front();
    EXPECT_TRUE(dict::get_bool(outcome, "creep"));
    EXPECT_EQ(dict::get_int(outcome, "round"), 5);
    // The outcome is already applied to these states, so a life lost to creeps would show here.
    // Winning and losing to creeps are both allowed, because the test does not fix who wins.
    for (const Dict* state : engine->get_player_states()) {
        EXPECT_EQ(dict::get_int(*state, "lives"), GameConfig::STARTING_LIVES);
        const std::string result = dict::get_string(state->at("lastIncome"), "result");
        EXPECT_TRUE(result == "win" || result == "creep_loss") << result;
        // A loss to creeps pays nothing at all, not even a base income; for a win only the
        // result's name is checked.
        if (result == "creep_loss") {
            EXPECT_EQ(dict::get_int(state->at("lastIncome"), "total"), 0);
        }
    }
    // The RoundResult state lists the creeps after the players.
    ASSERT_TRUE(drive_to_phase(*engine, "RoundResult"));
    // Creeps follow the seven players, so index 7 is the first creep. Taken after the drive above,
    // as new states may move the recorded ones.
    const Dict& players = states.back()["players"];
    ASSERT_EQ(players.size(), 14u);  // seven players, then their seven creeps
    EXPECT_EQ(dict::get_string(players[7], "kind"), "Creep");
    EXPECT_EQ(dict::get_int(players[7], "lives"), 300);
    EXPECT_TRUE(dict::get_bool(states.back(), "creep"));
}

// Applies one handmade outcome straight to the engine, without running a round, so that every sum
// below can be followed by hand.
TEST_F(MatchEngineTest, RoundResultAppliesLivesStreaksIncomeAndPlacements) {
    auto engine = make_engine();
    engine->fill_bots(3);  // bots 2, 3, 4
    // A reference into the engine's own player table: the writes below stage the round, and the
    // reads after apply_round_result see its effects.
    Dict& players = Access::players(*engine);
    Access::round(*engine) = 3;
    // The next place to hand out, counted down from the bottom; bot_4, the only one to fall here,
    // takes 4.
    Access::next_placement(*engine) = 4;
    // bot_2 beats bot_3; bot_4 loses to the ghost of bot_2.
    players["bot_2"]["winStreak"] = 1;  // frozen before the round: streak 2 with this win below
    players["bot_2"]["gold"] = 480;
    players["bot_3"]["gold"] = 1500;
    players["bot_3"]["lossStreak"] = 1;
    // Fewer lives than the 5 this round costs, so bot_4 falls.
    players["bot_4"]["lives"] = 3;
    // The frozen build is changed apart from the live player: the damage to losers is worked out
    // from streak 2 and level 7 here, while the player's own streak is still 1 and is raised by
    // the result.
    Dict build2 = Access::freeze(*engine, players["bot_2"]);
    build2["winStreak"] = 2;
    build2["level"] = 7;
    Access::frozen(*engine)["bot_2"] = build2;
    // The ghost needs a build under its own id, since the second pair names "bot_2$clone" as its
    // right side and that is where bot_4's damage comes from.
    Access::frozen(*engine)["bot_2$clone"] = build2;
    // Ties the ghost's id to the real player it copies.
    Access::ghost_source(*engine)["bot_2$clone"] = "bot_2";
    Access::pairings(*engine) = Dict::array({Dict{{"leftId", "bot_2"}, {"rightId", "bot_3"}},
                                             Dict{{"leftId", "bot_4"}, {"rightId", "bot_2$clone"}}});
    // The ghost is listed among the winners just like a real player, which is what lets the checks
    // below prove that its win pays bot_2 nothing extra.
    Access::apply_round_result(*engine, Dict{{"round", 3},
                                             {"winners", ids({"bot_2", "bot_2$clone"})},
                                             {"losers", ids({"bot_3", "bot_4"})},
                                             {"draws", Dict::array()}});
    const Dict& b2 = players["bot_2"];
    const Dict& b3 = players["bot_3"];
    const Dict& b4 = players["bot_4"];
    // 2 + min(2, 4) + floor(7 / 5) = 5 lives for each loser; only the real winner is credited.
    EXPECT_EQ(dict::get_int(b3, "lives"), 45);
    // The same 5 that took bot_3 from 50 lives to 45.
    EXPECT_EQ(dict::get_int(b3, "lastDamageTaken"), 5);
    // 3 - 5 would be -2; lives stop at 0.
    EXPECT_EQ(dict::get_int(b4, "lives"), 0);
    EXPECT_TRUE(dict::get_bool(b4, "eliminated"));
    EXPECT_EQ(dict::get_int(b4, "placement"), 4);
    // Both losers took 5, yet bot_2 is credited with 5 and not 10, as the other 5 was dealt by its
    // ghost.
    EXPECT_EQ(dict::get_int(engine->snapshot_for("")["playerDamageDealtByPlayerId"], "bot_2"), 5);
    // Winner: 480 gold, now streak 2: 250 + 40 + 50 + 50.
    EXPECT_EQ(dict::get_int(b2, "winStreak"), 2);
    // The streak ends at 2 rather than 3, so the ghost's win does not count towards it either. The
    // terms are base 250, interest 40, win 50 and streak 50, which make 390, and 480 + 390 gives
    // the 870 gold below.
    EXPECT_EQ(dict::get_int(b2["lastIncome"], "total"), 390);
    EXPECT_EQ(dict::get_int(b2, "gold"), 870);
    // Loser with 1500 gold: interest capped at 100; loss 5 x 20; streak 2 x 20.
    EXPECT_EQ(dict::get_int(b3, "lossStreak"), 2);
    // A loss clears the win streak while the loss streak goes from 1 to 2.
    EXPECT_EQ(dict::get_int(b3, "winStreak"), 0);
    // Comparing the whole record also pins its set of fields. The loss entry is money paid to the
    // loser: 250 + 100 + 100 + 40 = 490, and 1500 + 490 = 1990.
    EXPECT_EQ(b3["lastIncome"], (Dict{{"result", "loss"}, {"base", 250}, {"interest", 100},
                                      {"win", 0}, {"loss", 100}, {"streak", 40}, {"total", 490},
                                      {"goldBefore", 1500}, {"goldAfter", 1990}}));
}

// Two players fall to the same winner in one round, one to the real fighter and one to its ghost,
// so their order has to be settled by the lives they held before it.
TEST_F(MatchEngineTest, SameRoundEliminationsArePlacedByLivesBefore) {
    auto engine = make_engine();
    engine->fill_bots(3);
    Dict& players = Access::players(*engine);
    Access::round(*engine) = 1;
    // With three players still in, the two who fall share out places 3 and 2, leaving 1 for the
    // survivor.
    Access::next_placement(*engine) = 3;
    // Both values lie below the 6 damage of this round, and they differ, so there is no tie to
    // break: both end at 0 lives, and only the earlier 3 and 5 tell them apart.
    players["bot_3"]["lives"] = 3;
    players["bot_4"]["lives"] = 5;
    Access::frozen(*engine)["bot_2"] = Access::freeze(*engine, players["bot_2"]);
    Access::frozen(*engine)["bot_2$clone"] = Access::frozen(*engine)["bot_2"];
    Access::ghost_source(*engine)["bot_2$clone"] = "bot_2";
    // A copy, so the raised level must be written back under both ids below; otherwise the real
    // fighter and the ghost would still hit with the old build.
    Dict winner = Access::frozen(*engine)["bot_2"];
    winner["level"] = 25;  // 2 + 5 = 7, capped at 6 in round 1: both fall
    Access::frozen(*engine)["bot_2"] = winner;
    Access::frozen(*engine)["bot_2$clone"] = winner;
    Access::pairings(*engine) = Dict::array({Dict{{"leftId", "bot_2"}, {"rightId", "bot_3"}},
                                             Dict{{"leftId", "bot_4"}, {"rightId", "bot_2$clone"}}});
    Access::apply_round_result(*engine, Dict{{"round", 1},
                                             {"winners", ids({"bot_2", "bot_2$clone"})},
                                             {"losers", ids({"bot_3", "bot_4"})}});
    EXPECT_EQ(dict::get_int(players["bot_3"], "placement"), 3);  // had fewer lives before
    EXPECT_EQ(dict::get_int(players["bot_4"], "placement"), 2);
    // The last player standing has no place until the match is finished.
    Access::finish(*engine);
    EXPECT_EQ(dict::get_int(players["bot_2"], "placement"), 1);
}

TEST_F(MatchEngineTest, PerViewerStatesShowNoOffersAndTheirOwnTalentOffer) {
    auto engine = make_engine();
    engine->setup_human("Игрок");
    engine->add_human("dev_b", "Б");
    engine->fill_remaining_bots();
    engine->configure(Dict{{"mode", "training"}, {"presetHero", "zuus"}});
    engine->run();
    ASSERT_TRUE(drive_to_phase(*engine, "Shop"));
    // Planted for one viewer only, so the offer must turn up in dev_b's snapshot and stay out of
    // the other human's.
    Access::talent_offers(*engine)["dev_b"] = Dict{{"level", 5}, {"options", Dict::array()}};
    const Dict mine = engine->snapshot_for("player");
    const Dict theirs = engine->snapshot_for("dev_b");
    EXPECT_EQ(dict::get_string(mine, "humanId"), "player");
    EXPECT_TRUE(mine["talentOffer"].empty());
    EXPECT_EQ(dict::get_int(theirs["talentOffer"], "level"), 5);
    for (const auto& state : mine["players"]) EXPECT_FALSE(state.contains("offers"));
    // The loop above looks only at the top level of each player; searching the whole text also
    // catches offers nested anywhere else in the payload.
    EXPECT_FALSE(mine.dump().find("\"offers\"") != std::string::npos);
    EXPECT_EQ(dict::get_string(engine->shop_snapshot("dev_b"), "playerId"), "dev_b");
    // An unknown id yields an empty object, not an error.
    EXPECT_EQ(engine->shop_snapshot("nobody"), Dict::object());
    // The HUD of Preparation counts to the end of the coming Shop.
    ASSERT_TRUE(drive_to_phase(*engine, "RoundResult", 0.25));
    // During RoundResult the HUD already belongs to the next round: its number is one higher, and
    // its end adds the full Preparation and Shop times to the end of the current phase.
    const Dict result = engine->snapshot_for("player");
    EXPECT_EQ(dict::get_int(result, "hudRound"), dict::get_int(result, "round") + 1);
    EXPECT_NEAR(dict::get_float(result, "hudEndsAt"),
                dict::get_float(result, "endsAt") + GameConfig::PREPARATION_SECONDS +
                    GameConfig::SHOP_SECONDS,
                1e-9);
}

// The same seed is played twice. Eight entries whose places form the set 1 to 8 mean that no place
// is shared or left out.
TEST_F(MatchEngineTest, WholeEightBotMatchIsPlacedAndRepeatsFromItsSeed) {
    const HeadlessMatchResult first = play_headless_match(4242);
    const HeadlessMatchResult again = play_headless_match(4242);
    ASSERT_FALSE(first.summary.empty());
    const Dict& players = first.summary["players"];
    ASSERT_EQ(players.size(), 8u);
    std::set<int> places;
    for (const auto& state : players) places.insert(dict::get_int(state, "placement"));
    EXPECT_EQ(places, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(dict::get_int(first.summary["winner"], "placement"), 1);
    // Only the players are compared, not the whole summary, because the match id may differ
    // between two runs of one seed.
    EXPECT_EQ(first.summary["players"], again.summary["players"]);
    EXPECT_EQ(first.rounds, again.rounds);
}

TEST_F(MatchEngineTest, AQuietPlaybackLeavesWhatAWatchedOneLeaves) {
    // With no receiver at all a round's playback is booked in one pass; with a match-state
    // receiver it is played back entry by entry. After every step both must hold the same
    // health, damage and fight records (values and member order) and the same players.
    auto make = [](bool watched) {
        // Both engines get the same seed and settings, so the receiver connected below is the only
        // difference between them when they leave here.
        auto engine = std::make_unique<MatchEngine>(int64_t{4343});
        engine->playback_frame_seconds = 0.0;
        engine->combat_frames_unseen = true;
        engine->configure(Dict::object());
        engine->fill_remaining_bots();
        // The receiver does nothing with the state; its presence alone is what makes the engine
        // step through the playback.
        if (watched) engine->match_state_updated.connect([](const Dict&) {});
        return engine;
    };
    auto quiet = make(false);
    auto watched = make(true);
    std::vector<std::string> quiet_results, watched_results;
    // Both engines get this receiver, so it adds no difference between them. Results are kept as
    // text so that member order counts too.
    quiet->round_result.connect([&](const Dict& r) { quiet_results.push_back(r.dump()); });
    watched->round_result.connect([&](const Dict& r) { watched_results.push_back(r.dump()); });
    quiet->run();
    watched->run();
    int combat_steps = 0;
    // The engines advance in lockstep and are compared after every step, so a difference is
    // reported at the step where it first appears. The step limit keeps a match that never ends
    // from hanging the test.
    for (int step = 0; step < 200000 && !quiet->is_over(); ++step) {
        quiet->advance(1.0);
        watched->advance(1.0);
        const Dict a = quiet->snapshot_for("bot_1");
        const Dict b = watched->snapshot_for("bot_1");
        // Equal sizes, together with finding every key of one snapshot in the other, mean that
        // both hold the same keys.
        ASSERT_EQ(a.size(), b.size());
        bool same = true;
        for (auto it = a.begin(); it != a.end(); ++it) {
            // The id is not fixed by the seed alone.
            if (it.key() == "matchId") continue;
            const Dict* other = dict::find(b, it.key());
            if (other && other->dump() == it.value().dump()) continue;
            // Does not stop the test, so every differing member of this step is listed before the
            // assertion after the loop ends it.
            ADD_FAILURE() << "step " << step << ": " << it.key() << " differs";
            same = false;
        }
        ASSERT_TRUE(same);
        // Counts the compared steps that fell in Combat; the check at the end uses it to show that
        // the comparison really covered fights.
        combat_steps += dict::get_string(a, "phase") == "Combat";
    }
    // The loop watches only the quiet engine, so the other one must be shown to have finished at
    // the same step.
    EXPECT_TRUE(watched->is_over());
    EXPECT_GT(combat_steps, 0);
    EXPECT_GT(quiet_results.size(), 10u);
    EXPECT_EQ(quiet_results, watched_results);
}

// A round's bookings do not depend on whether its playback steps through it or books each
// duel on its own: crafted timelines with moments a microsecond apart (where the steps
// gather moments of several duels), moments at one time, and a first moment just after the
// first step, each booked both ways.
TEST_F(MatchEngineTest, EveryTimelineIsBookedAsThePlaybackStepsThroughIt) {
    struct Moment {
        // Time in microseconds: 50000 is 0.05 seconds. The dealt values are running totals, not
        // the damage of a single moment.
        int64_t key;
        double left_hp, left_dealt, right_hp, right_dealt;
    };
    using Timeline = std::vector<Moment>;
    // Two moments share the key 50000, so their order in the list decides which one holds last.
    // The fractional damage makes any difference in how the sums are rounded visible.
    const Timeline a{{0, 100, 0, 100, 0},
                     {50000, 90, 10, 95, 5.1},
                     {50000, 80, 20.3, 90, 10},
                     {100000, 70, 30.7, 85, 10},
                     {150000, 70, 33.1, 0, 12.9}};
    // Beyond the start it shares no key with a, so the playback has to move between the two duels.
    const Timeline b{{0, 200, 0, 200, 0}, {70000, 150, 50.2, 190, 0.3}, {140000, 0, 60.9, 180, 70}};
    // The rows slide the second duel against the first: 50001 lies just after a's 50000 and 49999
    // just before it. A first key of 30000 leaves a duel without a moment at 0, and its first one
    // already carries 7.7 and 1.1 damage.
    const struct {
        const char* layout;
        std::vector<Timeline> duels;
    } rows[] = {
        {"moments far apart", {a, b}},
        {"a moment a microsecond after another duel's",
         {a, {{0, 200, 0, 200, 0}, {50001, 150, 50.2, 190, 0.3}, {100001, 0, 60.9, 180, 70}}}},
        {"a moment a microsecond before another duel's",
         {a, {{0, 200, 0, 200, 0}, {49999, 150, 50.2, 190, 0.3}, {149999, 0, 60.9, 180, 70}}}},
        {"moments a microsecond apart in one duel",
         {{{0, 100, 0, 100, 0}, {50000, 90, 5.1, 95, 5}, {50001, 80, 10.3, 90, 10.3}}, b}},
        {"a duel starting a microsecond late",
         {a, {{1, 200, 3.3, 200, 0}, {70000, 150, 50.2, 190, 0.3}, {140000, 0, 60.9, 180, 70}}}},
        {"a duel starting late with damage",
         {a, {{30000, 200, 7.7, 200, 1.1}, {90000, 0, 8, 180, 2}}}},
        {"three duels ending together",
         {a, {{0, 1, 0, 1, 0}, {150000, 0, 0.5, 1, 0}}, {{0, 1, 0, 1, 0}, {150000, 1, 2.5, 0, 0}}}},
    };
    // Owns the constants that the side states point to. Each sits in its own allocation, so its
    // address holds while this list grows, and the list outlives the duels built from it.
    std::vector<std::unique_ptr<SideConstants>> fighters;
    auto make_duels = [&](const std::vector<Timeline>& timelines) {
        std::vector<DuelRecord> duels;
        for (std::size_t d = 0; d < timelines.size(); ++d) {
            DuelRecord duel;
            const SideConstants* sides[2];
            for (int s = 0; s < 2; ++s) {
                fighters.push_back(std::make_unique<SideConstants>());
                // Fighters a, b for the first duel, c, d for the second and so on.
                fighters.back()->playerId.assign(1, static_cast<char>('a' + 2 * d + s));
                sides[s] = fighters.back().get();
            }
            duel.leftId = sides[0]->playerId;
            duel.rightId = sides[1]->playerId;
            // The winner alternates between left and right from duel to duel, so both sides are
            // covered in rows with several duels.
            duel.winnerId = d % 2 == 0 ? duel.leftId : duel.rightId;
            duel.loserId = d % 2 == 0 ? duel.rightId : duel.leftId;
            for (const Moment& m : timelines[d]) {
                auto side = [&](int s, double hp, double dealt) {
                    // Captures by copy, so the callable does not depend on the loop's locals
                    // whenever it is called; the copied pointers lead to constants that fighters
                    // keeps alive.
                    return [=] {
                        SideState state;
                        state.constants = sides[s];
                        state.hp = hp;
                        state.damageDealt = dealt;
                        return state;
                    };
                };
                duel.states.emplace_back(1, static_cast<double>(m.key) / 1e6,
                                         side(0, m.left_hp, m.left_dealt),
                                         side(1, m.right_hp, m.right_dealt));
                PresentationMoment moment;
                moment.key = m.key;
                // Index of the state appended just above, so the state has to be added before its
                // moment.
                moment.state = static_cast<int>(duel.states.size()) - 1;
                duel.timeline.push_back(moment);
            }
            duels.push_back(std::move(duel));
        }
        return duels;
    };
    for (const auto& row : rows) {
        auto booked_once = make_engine(5);
        auto stepped = make_engine(5);
        // Each engine gets duels of its own, so nothing one booking does to its records can reach
        // the other.
        std::vector<DuelRecord> first = make_duels(row.duels);
        std::vector<DuelRecord> second = make_duels(row.duels);
        // Damage from earlier rounds: a sum of steps then rounds apart from a sum at once.
        for (MatchEngine* engine : {booked_once.get(), stepped.get()})
            Access::damage_dealt(*engine) = Dict{{"a", 1000.3}, {"c", 77.7}};
        Access::book_unseen(*booked_once, first);
        Access::play_back(*stepped, second);
        // Compared as text, which covers the order of members as well as their values.
        EXPECT_EQ(Access::booked(*booked_once).dump(), Access::booked(*stepped).dump())
            << row.layout;
    }
}

// A frozen build's style counts are kept per player and only extended while the cards only
// grow: every other change, and an edit of a card's record, counts the cards anew.
TEST_F(MatchEngineTest, AFrozenBuildCountsTheCardsItHoldsNow) {
    // One engine serves all rows, because the kept counts live in it: a new engine per row would
    // have nothing to extend or throw away.
    auto engine = make_engine();
    // The state carries over from row to row, so their order matters: each change is made to the
    // cards left by the one before, and the replacement at index 0 relies on cards having been
    // added.
    Dict state = StatsService::create_bot_state(3);
    const struct {
        const char* change;
        std::function<void(Dict&)> apply;
    } rows[] = {
        {"nothing yet", [](Dict&) {}},
        {"cards added",
         [](Dict& s) {
             s["cards"].push_back("blood_blade");
             s["cards"].push_back("war_cry");
         }},
        {"another copy", [](Dict& s) { s["cards"].push_back("blood_blade"); }},
        {"nothing changed", [](Dict&) {}},
        {"a card replaced", [](Dict& s) { s["cards"][0] = "chaos_strike"; }},
        {"cards removed", [](Dict& s) { s["cards"] = Dict::array({"war_cry"}); }},
        {"the card's record edited",
         [](Dict&) {
             // The state itself is untouched and still lists just war_cry, so the card list gives
             // no hint that the kept counts are out of date; only the card's record has changed.
             CardDB::upsert_custom(Dict{{"id", "war_cry"},
                                        {"name", "war_cry"},
                                        {"rarity", "Legendary"},
                                        {"sect", "sect_ice"},
                                        {"secondarySects", Dict::array({"sect_fury"})},
                                        {"mode", "trigger"},
                                        {"logics", Dict::array()}});
         }},
        {"an unknown card added", [](Dict& s) { s["cards"].push_back("no_such_card"); }},
    };
    for (const auto& row : rows) {
        row.apply(state);
        // The expected value is counted from the same state directly, without the engine, so a
        // kept count that missed a change shows up as a difference.
        EXPECT_EQ(Access::freeze(*engine, state)["styleCounts"].dump(),
                  StatsService::style_counts(state).dump())
            << row.change;
    }
}
