// The duels of a round played back in the world without a display: swings and impacts once per
// attack, the timing of the wind-up sounds, reactions, the sound gate and its queue, floating
// text lanes, the pause, and the wards beside the heroes.
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <QRectF>

#include "support/match_payloads.h"
#include "support/reset_app_services.h"
#include "world/combat_sound_sink.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/render/label_3d.h"
#include "world/s11_battle_fx.h"
#include "world/territory_world.h"
#include "world/ward_model.h"

namespace {

// Stands in for the audio output: it keeps a copy of each sound the world asks for, in order.
// Tests compare the operations, read the seconds, role and cue id, and can call a sound's audible
// callback long after it was requested.
class RecordingSink : public CombatSoundSink {
  public:
    void play(const CombatSound& sound) override { played.push_back(sound); }
    std::vector<CombatSound> played;
};

// One fighter's half of a duel record, quiet by default: no ward, no damage dealt, no visual
// events. Tests overwrite single keys to bring one thing into play.
Dict side(const char* id, const char* hero, double hp, int casts = 0) {
    return Dict{{"playerId", id},       {"gladiatorId", hero}, {"hp", hp},        {"maxHp", 1000.0},
                {"ultCasts", casts},    {"wardHp", 0.0},       {"wardMaxHp", 0.0}, {"damageStats", Dict::object()},
                {"visualEvents", Dict::array()}};
}

// One attack as the record describes it. The time is the moment of contact on the fight's clock,
// so a cue at 6.5 in a duel presented at 6.0 has half a second to go.
Dict cue(const char* id, const char* source, const char* target, const char* hero, double time,
         double duration = 0.8, bool landed = true) {
    return Dict{{"id", id},           {"sourceId", source}, {"targetId", target}, {"heroId", hero},
                {"time", time},       {"duration", duration}, {"windup", 0.4},    {"contactPhase", 0.5},
                {"clip", "attack"},   {"landed", landed}};
}

// The same cue may stand in both lists: attackStarts begins the swing and its wind-up sound,
// attackImpacts brings the contact.
Dict duel(Dict left, Dict right, double now, Dict starts = Dict::array(), Dict impacts = Dict::array()) {
    return Dict{{"left", std::move(left)},   {"right", std::move(right)},       {"presentationTime", now},
                {"attackStarts", std::move(starts)}, {"attackImpacts", std::move(impacts)}};
}

Dict frame(Dict duels, double rate = 1.0) { return Dict{{"duels", std::move(duels)}, {"playbackRate", rate}}; }

// The combat round of the payloads: player–bot_2 on island 0 (the viewer's, where the camera
// looks), bot_3–bot_4 on 2, bot_5–bot_6 on 4, bot_7 against bot_2's ghost on 6.
class PlaybackTest : public AppUserDirTest {
  protected:
    void SetUp() override {
        AppUserDirTest::SetUp();
        world.build();
        world.battlefield_coin = [] { return false; };
        // Set before the battle starts; the world and the fixture share the sink, so the tests can
        // read it at any time.
        world.sounds = sink;
        Dict seated = Dict::object();
        for (const Dict& p : MatchPayloads::players()) seated[dict::get_string(p, "id")] = p;
        world.setup_players(seated, MatchPayloads::VIEWER);
        world.assign_territories();
        world.start_battle(dict::get_array(MatchPayloads::combat(), "pairings"), MatchPayloads::VIEWER);
        // A second of frames passes after the battle's start, and the sounds it made are dropped,
        // so each test counts from an empty list.
        run(1.0);
        sink->played.clear();
    }
    // 1/64 is exact in binary, so the steps add up without drift. The time is rounded to whole
    // frames: 0.92 s is 58.88, which becomes 59 frames or 0.921875 s.
    void run(double seconds) {
        const long frames = std::lround(seconds * 64.0);
        for (long i = 0; i < frames; ++i) world.process(1.0 / 64.0);
    }
    // Takes effect for the sound gate at once; the tests ask about audibility right after it, with
    // no frame in between.
    void look_at_island(int index) {
        const auto view = world._island_camera_position(index, 30.0, 19.0);
        world._camera_travel(view.position, view.look);
    }
    std::vector<std::string> ops() const {
        std::vector<std::string> list;
        for (const CombatSound& s : sink->played) list.push_back(s.op);
        return list;
    }
    // Rings, sparks and floating texts are counted here. Wards and their projectiles hang under
    // the stage and need stage_named().
    int effects_named(const std::string& name) const {
        int n = 0;
        for (const auto& child : world.effects_root()->children()) n += child->name() == name ? 1 : 0;
        return n;
    }
    int stage_named(const std::string& name) const {
        int n = 0;
        for (const auto& child : world.stage()->children()) n += child->name() == name ? 1 : 0;
        return n;
    }
    HeroModel* model(const char* id) const { return world.get_model(id); }

    std::shared_ptr<RecordingSink> sink = std::make_shared<RecordingSink>();
    TerritoryWorld world;
};

// One frame holds the start of the player's attack and the impact of bot_2's. It is applied twice,
// as when a record is presented again, and the second time must add no swing and no sound.
TEST_F(PlaybackTest, EachAttackSwingsAndSoundsOnceAndAnUnseenStartStillLands) {
    const Dict f = frame(Dict::array({duel(side("player", "h_warden", 900), side("bot_2", "viper", 900), 6.0,
                                           Dict::array({cue("player:1", "player", "bot_2", "ursa", 6.5)}),
                                           Dict::array({cue("bot_2:1", "bot_2", "player", "viper", 6.0)}))}));
    world.apply_frame(f);
    world.apply_frame(f);
    EXPECT_EQ(ops(), (std::vector<std::string>{"ursa_pre", "impact"}));
    // Contact at 6.5 minus the presented 6.0, at rate 1.
    EXPECT_NEAR(sink->played[0].seconds, 0.5, 1e-9);
    EXPECT_EQ(sink->played[1].hero, "viper");
    EXPECT_NEAR(sink->played[1].seconds, 0.8, 1e-9);  // fight seconds for a roster hero
    EXPECT_EQ(model("player")->timed_attack_id(), "player:1");
    // bot_2's start was never presented: the impact begins the attack itself, and lands it.
    EXPECT_EQ(model("bot_2")->timed_attack_id(), "bot_2:1");
    // The attack pose comes from the impact alone, so a viewer who joins late still sees the blow.
    EXPECT_EQ(model("bot_2")->state(), "attack");
}

TEST_F(PlaybackTest, WindUpsAndImpactsArePlaybackTimed) {
    // The wind-up gets the time left until contact divided by the rate: (6.5 - 6.0) / 2 = 0.25 and
    // (7.0 - 6.0) / 2 = 0.5. A contact in the past gives 0, never a negative time. For a batch
    // hero the length of the swing picks the role: 0.6 / 2 = 0.3 s takes pre_fast, 0.8 / 2 = 0.4 s
    // takes pre.
    struct Row {
        const char* hero;
        double rate, time, duration;
        const char* op;
        const char* role;
        double seconds;
    } rows[] = {
        {"ursa", 2.0, 6.5, 0.8, "ursa_pre", "", 0.25},        // 0.5 fight seconds at rate 2
        {"butcher", 2.0, 7.0, 0.8, "butcher_pre", "", 0.5},
        {"axe", 2.0, 6.5, 0.6, "s11", "pre_fast", 0.25},      // 0.3 playback seconds
        {"axe", 2.0, 6.5, 0.8, "s11", "pre", 0.25},
        {"axe", 1.0, 5.0, 0.8, "s11", "pre", 0.0},            // contact already passed
    };
    int n = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.hero) + " " + row.role);
        sink->played.clear();
        // A new id for each row, because an attack that was already shown stays silent.
        const std::string id = "player:" + std::to_string(++n);
        world.apply_frame(frame(Dict::array({duel(side("player", "h_warden", 900), side("bot_2", "viper", 900), 6.0,
                                                  Dict::array({cue(id.c_str(), "player", "bot_2", row.hero,
                                                                   row.time, row.duration)}))}),
                                row.rate));
        ASSERT_EQ(sink->played.size(), 1u);
        EXPECT_EQ(sink->played[0].op, row.op);
        EXPECT_EQ(sink->played[0].role, row.role);
        EXPECT_NEAR(sink->played[0].seconds, row.seconds, 1e-9);
    }
    // A butcher's and a batch hero's impact pass playback seconds, a roster hero's fight seconds.
    const struct {
        const char* hero;
        // The swing lasts 0.8 fight seconds; at rate 2 that is 0.4 on screen, which the first two
        // heroes pass on.
        double seconds;
    } impacts[] = {{"butcher", 0.4}, {"axe", 0.4}, {"zuus", 0.8}};
    for (const auto& row : impacts) {
        sink->played.clear();
        const std::string id = std::string("bot_2:") + row.hero;
        world.apply_frame(frame(Dict::array({duel(side("player", "h_warden", 900), side("bot_2", "viper", 900), 6.0,
                                                  Dict::array(), Dict::array({cue(id.c_str(), "bot_2", "player", row.hero, 6.0)}))}),
                                2.0));
        ASSERT_EQ(sink->played.size(), 1u) << row.hero;
        EXPECT_EQ(sink->played[0].op, "impact");
        EXPECT_NEAR(sink->played[0].seconds, row.seconds, 1e-9) << row.hero;
    }
}

TEST_F(PlaybackTest, MissesCancelTheButchersWindUpAndDrawNothingForBatchHeroes) {
    auto* fx = world.battle_fx();
    ASSERT_NE(fx, nullptr);
    // The wind-up and the miss of player:1 arrive in the same frame. The start has to be handled
    // first, or the cancel would come before the sound it stops.
    world.apply_frame(frame(Dict::array({duel(side("player", "h_warden", 900), side("bot_2", "viper", 900), 6.0,
                                              Dict::array({cue("player:1", "player", "bot_2", "butcher", 6.6)}),
                                              Dict::array({cue("player:1", "player", "bot_2", "butcher", 6.6, 0.8, false),
                                                           cue("player:2", "player", "bot_2", "axe", 6.6, 0.8, false)}))})));
    EXPECT_EQ(ops(), (std::vector<std::string>{"butcher_pre", "cancel_butcher_pre"}));
    // The cancel names the cue, so that it ends this wind-up and no other.
    EXPECT_EQ(sink->played[1].cue_id, "player:1");
    EXPECT_TRUE(fx->effects().empty());

    // The counterpart to the miss above: the same batch hero with a landed blow does draw, so the
    // empty list was the miss's doing.
    world.apply_frame(frame(Dict::array({duel(side("player", "h_warden", 900), side("bot_2", "viper", 900), 6.0,
                                              Dict::array(), Dict::array({cue("player:3", "player", "bot_2", "axe", 6.6)}))})));
    EXPECT_EQ(fx->effects().size(), 1u);
    // A new battle clears the batch effects.
    world.start_battle(dict::get_array(MatchPayloads::combat(), "pairings"), MatchPayloads::VIEWER);
    EXPECT_TRUE(fx->effects().empty());
}

TEST_F(PlaybackTest, AButchersWindUpFallsSilentWhenItsModelIsGoneOrTheCameraLeaves) {
    world.apply_frame(frame(Dict::array({duel(side("player", "h_warden", 900), side("bot_2", "viper", 900), 6.0,
                                              Dict::array({cue("player:1", "player", "bot_2", "butcher", 6.6)}))})));
    ASSERT_EQ(sink->played.size(), 1u);
    // The sound carries a question instead of an answer: the callback looks at the camera and the
    // model each time it is called, not once when the sound starts.
    const std::function<bool()> audible = sink->played[0].audible;
    ASSERT_TRUE(audible);
    EXPECT_TRUE(audible());
    look_at_island(3);
    EXPECT_FALSE(audible());
    look_at_island(0);
    EXPECT_TRUE(audible());
    // The camera is back on island 0, so only the loss of the model can silence the sound now. The
    // callback outlives the model and must answer without touching it.
    model("player")->queue_free();
    world.scene().flush_freed();
    EXPECT_FALSE(audible());
}

TEST_F(PlaybackTest, HitsDeathsAndCastsFollowTheChangesBetweenFrames) {
    // Applies one frame at a fixed time. What the world shows comes from comparing health and
    // casts with the frame before, so the order of these calls is the test.
    auto both = [&](double hp_player, double hp_bot, int casts = 0, const char* bot_hero = "viper") {
        world.apply_frame(frame(Dict::array({duel(side("player", "h_warden", hp_player, casts),
                                                  side("bot_2", bot_hero, hp_bot), 6.0)})));
    };
    // The first frame of a battle: no hit, whatever the health; a cast only above 0.
    both(500, 900);
    EXPECT_EQ(model("player")->state(), "idle");
    EXPECT_EQ(effects_named("ImpactRing"), 0);

    // Only the player lost health, 500 to 480, so one ring and one burst of sparks appear, not
    // two.
    both(480, 900, 0, "crystal_maiden");
    EXPECT_EQ(model("player")->state(), "hit");
    EXPECT_EQ(effects_named("ImpactRing"), 1);
    EXPECT_EQ(effects_named("HitSparks"), 1);
    // A change of a hundredth is no hit.
    both(479.995, 900);
    EXPECT_EQ(effects_named("ImpactRing"), 1);

    // Health stays the same and the casts go from 0 to 1. The cast draws a ring of its own; the
    // hit's ring is still there because no frame has run.
    both(479.995, 900, 1);
    EXPECT_EQ(model("player")->state(), "cast");
    EXPECT_EQ(effects_named("ImpactRing"), 2);
    EXPECT_EQ(ops(), (std::vector<std::string>{"cast"}));

    sink->played.clear();
    // The same deadly frame twice: the fall from 900 to 0 counts as a death only the first time.
    both(479.995, 0, 1);
    both(479.995, 0, 1);
    EXPECT_TRUE(model("bot_2")->dead());
    EXPECT_EQ(model("bot_2")->outcome(), "lose");
    EXPECT_EQ(model("player")->outcome(), "win");
    // The victory sound waits in a queue and is not played by apply_frame(); the next processed
    // frame plays it and removes the entry.
    ASSERT_EQ(world._pending_sfx.count(0), 1u);
    EXPECT_EQ(world._pending_sfx.at(0).size(), 1u);  // one death, one victory
    run(1.0 / 64.0);
    EXPECT_EQ(ops(), (std::vector<std::string>{"victory"}));
    EXPECT_TRUE(world._pending_sfx.empty());
}

TEST_F(PlaybackTest, AGhostDuelShowsTheRealHerosSwingsAndNothingElse) {
    // The camera has to watch the ghost's island, or the missing sounds would prove nothing.
    look_at_island(6);
    world.apply_frame(frame(Dict::array(
        {duel(side("bot_7", "spinyback", 900), side("bot_2$clone", "viper", 900), 6.0, Dict::array(),
              Dict::array({cue("bot_7:1", "bot_7", "bot_2$clone", "spinyback", 6.0),
                           cue("bot_2$clone:1", "bot_2$clone", "bot_7", "viper", 6.0)}))})));
    // Compared with the frame before, bot_7 falls from 900 to 0 with two casts and the ghost from
    // 900 to 10. In a normal duel that would mean a death, casts and hits; here none of it may
    // show.
    world.apply_frame(frame(Dict::array({duel(side("bot_7", "spinyback", 0, 2), side("bot_2$clone", "viper", 10), 6.5)})));
    EXPECT_EQ(ops(), (std::vector<std::string>{"impact"}));
    EXPECT_EQ(model("bot_7")->timed_attack_id(), "bot_7:1");
    EXPECT_FALSE(model("bot_7")->dead());
    EXPECT_EQ(effects_named("ImpactRing"), 0);
    EXPECT_EQ(effects_named("FloatingText"), 0);
}

TEST_F(PlaybackTest, SoundsAreHeardOnlyOnTheWatchedIslandAndAVictoryWaitsFourSeconds) {
    // The gate reaches about 30 units from the centre of the watched island: 29.9 is heard and
    // 30.1 is not. Neither the midpoint towards island 1 nor the centre of island 2 is heard while
    // the camera is on 0.
    const glm::vec3 c0 = world._territory_center.at(0);
    const glm::vec3 c1 = world._territory_center.at(1);
    const struct {
        glm::vec3 at;
        bool heard;
    } gate[] = {{c0 + glm::vec3(29.9f, 0, 0), true},
                {c0 + glm::vec3(0, 0, 30.1f), false},
                {0.5f * (c0 + c1), false},
                {world._territory_center.at(2), false}};
    for (const auto& row : gate) EXPECT_EQ(world._sfx_here(row.at), row.heard) << row.at.x << " " << row.at.z;

    // bot_4 dies on island 2 while the camera looks at 0.
    for (double waited : {3.9, 4.1}) {
        SCOPED_TRACE(waited);
        // Brings the fighters back to life and the camera back to the viewer's island. In the
        // second pass it was still on island 2, where the victory would be heard at once.
        world.start_battle(dict::get_array(MatchPayloads::combat(), "pairings"), MatchPayloads::VIEWER);
        sink->played.clear();
        // The first frame only sets the health to compare with; the second one kills.
        world.apply_frame(frame(Dict::array({duel(side("bot_3", "zuus", 900), side("bot_4", "butcher", 900), 6.0)})));
        world.apply_frame(frame(Dict::array({duel(side("bot_3", "zuus", 900), side("bot_4", "butcher", 0), 6.5)})));
        // 3.9 s becomes 250 frames and 4.1 s becomes 262, or 3.91 s and 4.09 s, so even with the
        // extra frame below the two passes stay on their own sides of four seconds.
        run(waited);
        EXPECT_TRUE(ops().empty());
        look_at_island(2);
        run(1.0 / 64.0);
        // A victory that was kept back sounds on the first frame after the camera arrives; past
        // four seconds it is dropped for good.
        EXPECT_EQ(ops(), waited < 4.0 ? std::vector<std::string>{"victory"} : std::vector<std::string>{});
    }
}

TEST_F(PlaybackTest, TheLightningArcSoundsWhenItsDamageGrowsAcrossBattles) {
    look_at_island(2);
    // Returns how many arc sounds this one frame caused; the sink is emptied first, so earlier
    // frames do not count.
    auto arc_frame = [&](double amount) {
        sink->played.clear();
        Dict zuus = side("bot_3", "zuus", 900);
        zuus["damageStats"] = Dict{{"total", amount}, {"entries", Dict::array({Dict{{"key", "zuus_talent"}, {"amount", amount}}})}};
        world.apply_frame(frame(Dict::array({duel(zuus, side("bot_4", "butcher", 900), 6.0)})));
        return std::count_if(sink->played.begin(), sink->played.end(), [](const CombatSound& s) { return s.op == "zuus_arc"; });
    };
    // The first amount of a battle is a rise from 0. The step of 0.005 after it is too small to
    // sound, and 14 is a clear rise again.
    EXPECT_EQ(arc_frame(10.0), 1);
    EXPECT_EQ(arc_frame(10.005), 0);
    EXPECT_EQ(arc_frame(14.0), 1);
    // The next battle counts again from a smaller total: it is a rise from nothing.
    world.start_battle(dict::get_array(MatchPayloads::combat(), "pairings"), MatchPayloads::VIEWER);
    // The new battle moved the camera back to the viewer, and from there the arc would not be
    // heard.
    look_at_island(2);
    EXPECT_EQ(arc_frame(3.0), 1);
    EXPECT_EQ(arc_frame(3.0), 0);
}

TEST_F(PlaybackTest, TextsOverOneHeroTakeLanesLeftMiddleRightThenARowHigher) {
    const glm::vec3 at = world._territory_center.at(0) + glm::vec3(0.3f, 0, -0.4f);
    // No frame runs between the four, so they share a moment and a place and must be told apart by
    // lane alone.
    for (int i = 0; i < 4; ++i) world.spawn_floating_text(at, "−12", QColor("#ff8d89"));
    std::vector<Label3D*> texts;
    for (const auto& child : world.effects_root()->children())
        if (auto* label = dynamic_cast<Label3D*>(child.get())) texts.push_back(label);
    ASSERT_EQ(texts.size(), 4u);
    // Lanes run along the camera's right-hand axis, column 0 of its matrix, so left and right are
    // meant as seen on the screen.
    const glm::vec3 across = glm::normalize(glm::vec3(world.camera()->global_matrix()[0]));
    const glm::vec3 base = at + glm::vec3(0, 2.7f, 0);
    // The first three take the lanes at -1.7, 0 and +1.7, 2.7 above the spot. The fourth starts
    // again on the left, 0.56 higher.
    const glm::vec3 expected[] = {base - 1.7f * across, base, base + 1.7f * across,
                                  base - 1.7f * across + glm::vec3(0, 0.56f, 0)};
    for (int i = 0; i < 4; ++i) EXPECT_LT(glm::length(texts[i]->position() - expected[i]), 1e-4f) << i;
    EXPECT_EQ(texts[0]->font_size(), 110);

    // After 0.9 s lane 0 is free again; after 1 s the texts are gone.
    run(0.92);
    world.spawn_floating_text(at, "+7", QColor("#75e3ad"));
    // Children stay in the order of creation, so the last one is the text just added.
    auto* late = dynamic_cast<Label3D*>(world.effects_root()->children().back().get());
    EXPECT_LT(glm::length(late->position() - expected[0]), 1e-4f);
    // Six more frames make 65 / 64 = 1.016 s for the first four texts, which are gone, while the
    // new one lives on.
    run(0.1);
    EXPECT_EQ(effects_named("FloatingText"), 1);
}

TEST_F(PlaybackTest, ThePauseFreezesHeroesAndBatchEffectsButNotTheTransientOnes) {
    world.set_combat_paused(true);
    EXPECT_EQ(ops(), (std::vector<std::string>{"paused"}));
    EXPECT_TRUE(sink->played[0].flag);
    EXPECT_FALSE(model("player")->can_process());
    EXPECT_FALSE(world.battle_fx()->can_process());
    // Spawned while the pause is on: these short effects must still run out, or they would hang in
    // the air until it ends.
    world.spawn_impact(world._territory_center.at(0), QColor("#ff6a4a"));
    world.spawn_hit_sparks(world._territory_center.at(0), QColor("#ff8a5a"));
    // 22 frames, 0.34 s, outlast the ring but not the sparks; with the 38 frames below it is 0.94
    // s, and the sparks are gone too.
    run(0.35);
    EXPECT_EQ(effects_named("ImpactRing"), 0);
    EXPECT_EQ(effects_named("HitSparks"), 1);
    run(0.6);
    EXPECT_EQ(effects_named("HitSparks"), 0);
    world.set_combat_paused(false);
    // The end of the pause is reported to the sink as well, with the flag lowered.
    EXPECT_FALSE(sink->played.back().flag);
    EXPECT_TRUE(model("player")->can_process());
    EXPECT_TRUE(world.battle_fx()->can_process());
}

// --- wards -------------------------------------------------------------------------------------

TEST_F(PlaybackTest, BetweenDuelsAWardShowsItsBaseHealthInFrontOfItsHero) {
    world.end_battle();
    // With the level at 0, a count of 1 gives 100 health and 3 gives 160. The hidden rows come
    // last, when a ward already stands there, so they also check that it goes out of sight.
    const struct {
        int count, level;
        bool eliminated;
        const char* text;  // empty: hidden
    } rows[] = {{1, 0, false, "100 / 100"}, {3, 0, false, "160 / 160"}, {0, 0, false, ""}, {2, 0, true, ""}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.count);
        Dict players = MatchPayloads::players();
        for (Dict& p : players) {
            if (dict::get_string(p, "id") != "bot_5") continue;
            p["styleCounts"] = Dict{{"sect_wisp", row.count}};
            p["styleLevels"] = Dict{{"sect_wisp", row.level}};
            p["eliminated"] = row.eliminated;
        }
        world.update_styles(players);
        WardModel* ward = world.ward_of("bot_5");
        if (!*row.text) {
            // Either no ward at all or a hidden one will do.
            if (ward) {
                EXPECT_FALSE(ward->visible());
            }
            continue;
        }
        ASSERT_NE(ward, nullptr);
        EXPECT_TRUE(ward->visible());
        EXPECT_EQ(ward->hp_text(), row.text);
        EXPECT_FLOAT_EQ(ward->fill_ratio(), 1.0f);
        EXPECT_EQ(ward->name(), "ward_bot_5");
        const HeroModel* hero = model("bot_5");
        const glm::vec3 f = hero->transform().forward();
        // The ward stands 2.7 ahead of the hero along its facing and 0.2 up, full, since outside a
        // duel nothing has damaged it.
        EXPECT_LT(glm::length(ward->position() - (hero->position() + 2.7f * f + glm::vec3(0, 0.2f, 0))), 1e-4f);
    }
    // Four updates leave a single node: the ward is reused, not built again each time.
    EXPECT_EQ(stage_named("ward_bot_5"), 1);
    // Only warded players get one; the next match frees it.
    EXPECT_EQ(world.ward_of("player"), nullptr);
    world.setup_players(Dict::object(), MatchPayloads::VIEWER);
    EXPECT_EQ(world.ward_of("bot_5"), nullptr);
    EXPECT_EQ(stage_named("ward_bot_5"), 0);
}

TEST_F(PlaybackTest, InADuelTheWardFollowsItsHealthAndFiresOncePerRise) {
    // Puts a ward and its total damage so far on bot_5. A shot is read from the growth of that
    // total between frames, not from an event.
    auto ward_frame = [&](double ward_hp, double ward_max, double dealt) {
        Dict left = side("bot_5", "crystal_maiden", 900);
        left["wardHp"] = ward_hp;
        left["wardMaxHp"] = ward_max;
        left["damageStats"] = Dict{{"total", dealt}, {"entries", Dict::array({Dict{{"key", "ward"}, {"amount", dealt}}})}};
        world.apply_frame(frame(Dict::array({duel(left, side("bot_6", "ursa", 900), 6.0)})));
    };
    ward_frame(12.01, 99.5, 0.0);
    WardModel* ward = world.ward_of("bot_5");
    ASSERT_NE(ward, nullptr);
    // The label rounds up, 12.01 to 13 and 99.5 to 100, while the bar keeps the exact ratio of
    // 0.1207.
    EXPECT_EQ(ward->hp_text(), "13 / 100");
    EXPECT_NEAR(ward->fill_ratio(), 12.01 / 99.5, 1e-6);
    EXPECT_EQ(stage_named("WardProjectile"), 0);

    ward_frame(12.01, 99.5, 0.01);  // a rise of a hundredth fires nothing
    EXPECT_EQ(stage_named("WardProjectile"), 0);
    ward_frame(12.01, 99.5, 40.0);
    EXPECT_EQ(stage_named("WardProjectile"), 1);
    // An unchanged total fires nothing; the projectile counted is still the one from the frame
    // before, as no time has passed.
    ward_frame(12.01, 99.5, 40.0);
    EXPECT_EQ(stage_named("WardProjectile"), 1);
    // 20 frames, about 0.31 s, cover the whole flight.
    run(0.32);
    EXPECT_EQ(stage_named("WardProjectile"), 0);
    EXPECT_EQ(effects_named("ImpactRing"), 1);  // where the shot landed

    // The total rises from 40 to 60 here, which would fire from a standing ward.
    ward_frame(0.0, 99.5, 60.0);  // destroyed: hidden, and it fires no more
    EXPECT_FALSE(ward->visible());
    EXPECT_EQ(stage_named("WardProjectile"), 0);

    // Without a maximum the bar is empty.
    ward->set_hp(5.0, 0.0);
    EXPECT_FLOAT_EQ(ward->fill_ratio(), 0.0f);
    EXPECT_EQ(ward->hp_text(), "5 / 0");
    // Values out of all reason from a record still give a label and a bar.
    ward->set_hp(std::nan(""), 1e300);
    EXPECT_EQ(ward->hp_text(), "0 / 1000000000000");
    EXPECT_FLOAT_EQ(ward->fill_ratio(), 0.0f);

    world.end_battle();
    run(1.0 / 64.0);
    EXPECT_EQ(world.ward_of("bot_5"), nullptr);
    EXPECT_EQ(stage_named("ward_bot_5"), 0);
}

TEST_F(PlaybackTest, BothWardsOfADuelStandOnOneSideOfItsFighters) {
    Dict left = side("bot_5", "crystal_maiden", 900);
    Dict right = side("bot_6", "ursa", 900);
    // Both fighters need a ward: the rule under test is about how the two stand to each other.
    for (Dict* s : {&left, &right}) {
        (*s)["wardHp"] = 80.0;
        (*s)["wardMaxHp"] = 100.0;
    }
    world.apply_frame(frame(Dict::array({duel(left, right, 6.0)})));
    const glm::vec3 centre = world._territory_center.at(4);
    const glm::vec3 line = glm::normalize(model("bot_6")->position() - model("bot_5")->position());
    // The fighters' line turned by a right angle on the ground, so each ward's place splits into a
    // part along the line and a part beside it.
    const glm::vec3 across(-line.z, 0.0f, line.x);
    const WardModel* wards[2] = {world.ward_of("bot_5"), world.ward_of("bot_6")};
    ASSERT_TRUE(wards[0] && wards[1]);
    // Each ward stands on its own hero's half: bot_5 lies on the negative side of the centre along
    // the line, bot_6 on the positive one.
    const float along[2] = {-3.8f, 3.8f};
    for (int i = 0; i < 2; ++i) {
        const glm::vec3 d = wards[i]->position() - centre;
        EXPECT_NEAR(glm::dot(d, line), along[i], 1e-4f) << i;
        // The absolute value leaves open which side of the line is used; the comparison after the
        // loop then demands the same side for both.
        EXPECT_NEAR(std::abs(glm::dot(d, across)), 1.1f, 1e-4f) << i;
    }
    EXPECT_NEAR(glm::dot(wards[0]->position() - centre, across), glm::dot(wards[1]->position() - centre, across), 1e-4f);
}

}  // namespace

// Both fighters of the watched duel take damage, heal and dodge in the same frames, four frames a
// second: on screen, every two floating texts in the air stay apart all the way up, the long
// words and the opponent's texts included, while the short numbers keep the lanes' places.
TEST_F(PlaybackTest, FloatingTextsFromOneBurstNeverCoverEachOther) {
    // An assumed picture size for the projection; nothing is drawn.
    const glm::vec2 screen(1280, 720);
    const auto rects = [&] {
        std::vector<QRectF> out;
        const glm::vec3 right = glm::normalize(glm::vec3(world.camera()->global_matrix()[0]));
        const glm::vec3 up = glm::normalize(glm::vec3(world.camera()->global_matrix()[1]));
        for (const auto& child : world.effects_root()->children()) {
            auto* label = dynamic_cast<Label3D*>(child.get());
            if (!label || label->name() != "FloatingText") continue;
            // The box follows the visible glyphs, half their size to each side of the label's
            // centre.
            const glm::vec2 half = label->ink_size() * 0.5f;
            QRectF box;
            // The two bits of k pick the corner: bit 0 left or right, bit 1 down or up, so k = 2
            // is the upper left.
            for (int k = 0; k < 4; ++k) {
                const glm::vec3 corner = label->global_position() + right * ((k & 1) ? half.x : -half.x) +
                                         up * ((k & 2) ? half.y : -half.y);
                const glm::vec2 px = world.camera()->project(corner, screen);
                // A point gets a tiny width and height because Qt treats a rectangle of zero size
                // as null and united() would ignore it, losing the corner.
                box = box.isNull() ? QRectF(px.x, px.y, 0.001, 0.001) : box.united(QRectF(px.x, px.y, 0.001, 0.001));
            }
            out.push_back(box);
        }
        return out;
    };
    // The totals are running sums, as in a real record: the world has to find each frame's share
    // by comparing with the one before.
    const auto fighter = [](const char* id, const char* hero, double damage, double healing, int events) {
        Dict s = side(id, hero, 900);
        s["damageTakenStats"] = Dict{{"total", damage}};
        s["healingStats"] = Dict{{"total", healing}, {"entries", Dict::array()}};
        Dict list = Dict::array();
        // The list grows by one entry per step, and the earlier ones keep their ids, so only the
        // last one is new. Even entries are evades, odd ones blocks.
        for (int i = 0; i < events; ++i) {
            list.push_back(Dict{{"id", std::string(id) + ":dodge:" + std::to_string(i)},
                                {"type", i % 2 ? "Blocked" : "Evade"},
                                {"targetId", std::string(id) == "player" ? "bot_2" : "player"}});
        }
        s["visualEvents"] = list;
        return s;
    };
    int seen = 0;
    for (int step = 1; step <= 8; ++step) {
        // Per step the player takes 28 and heals 120, the opponent takes 1500 and heals 7, which
        // mixes narrow and wide numbers. Health stays at 900, so nobody dies.
        world.apply_frame(frame(Dict::array({duel(fighter("player", "h_warden", 28.0 * step, 120.0 * step, step),
                                                  fighter("bot_2", "viper", 1500.0 * step, 7.0 * step, step), 6.0)})));
        // Four looks 1/16 s apart make up the quarter second between two bursts, so texts are also
        // compared while they rise and while older ones are still up.
        for (int i = 0; i < 4; ++i) {
            const std::vector<QRectF> live = rects();
            seen = std::max(seen, static_cast<int>(live.size()));
            for (size_t a = 0; a < live.size(); ++a) {
                // Starting at a + 1 compares each pair once and no text with itself.
                for (size_t b = a + 1; b < live.size(); ++b) {
                    EXPECT_FALSE(live[a].intersects(live[b])) << "step " << step << ": texts " << a << " and " << b;
                }
            }
            run(1.0 / 16.0);
        }
    }
    // Each frame brings a damage, a healing and an evade or block over each of the two heroes.
    EXPECT_GE(seen, 12);
}
