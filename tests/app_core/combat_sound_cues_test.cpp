/*
 * Checks which combat sounds play, when, how loud and on which bus, by driving GameAudio and then
 * reading the mixer's voices. The fixture fills a temporary resource root with clips of known
 * lengths before the service is set up. Two clocks run apart: advance moves the wind-up timers and
 * render moves the voices. Voices that are not rendered therefore keep sounding, which lets a test
 * count them long after their clips would have ended.
 */
#include "app_core/combat_sound_cues.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "app_core/game_audio.h"
#include "audio_test_files.h"

namespace {

const AudioMixer::Voice& voice(int id) {
    return GameAudio::mixer().voice(id);
}

// Sounding voices of the pool by role tag.
std::multimap<std::string, int> sounding() {
    std::multimap<std::string, int> out;
    for (int id : GameAudio::pool()) {
        if (voice(id).active) out.emplace(voice(id).role, id);
    }
    return out;
}

std::string audio(const std::string& name) {
    return "assets/audio/" + name;
}

}  // namespace

// Normal and fast variants differ in length, 0.4 s against 0.2 s for the butcher's layers, so the
// stream length tells which set was chosen.
class CombatCuesTest : public AudioTest {
  protected:
    void SetUp() override {
        AudioTest::SetUp();
        for (int i = 1; i <= 4; ++i) {
            const std::string n = std::to_string(i);
            clip(audio("butcher/pre_0" + n + ".wav"), 0.3);
            clip(audio("butcher/pre_0" + n + "_fast.wav"), 0.2);
            clip(audio("butcher/chain_0" + n + ".wav"), 0.4);
            clip(audio("butcher/chain_0" + n + "_fast.wav"), 0.2);
            if (i == 4) break;
            for (const char* layer : {"impact", "follow"}) {
                clip(audio(std::string("butcher/") + layer + "_0" + n + ".wav"), 0.4);
                clip(audio(std::string("butcher/") + layer + "_0" + n + "_fast.wav"), 0.2);
            }
            clip(audio("viper/attack_0" + n + ".wav"), 0.1 * i);
            clip(audio("ursa/rip_0" + n + ".wav"), 1.0);
            clip(audio("ursa/pre_fast_0" + n + ".wav"), 0.2);
            clip(audio("maiden/impact_" + n + ".wav"), 1.0);
        }
        clip(audio("viper/attack_fast.wav"), 0.05);
        clip(audio("ursa_attack.wav"), 1.0);
        clip(audio("ursa/attack_02.wav"), 1.0);
        clip(audio("ursa/attack_03.wav"), 1.0);
        // The clips have to exist before setup, since a load that comes before its file finds
        // nothing.
        GameAudio::setup(nullptr);
        CombatSoundCues::reset_cues(7);
    }
};

// Keeping previous across fillings also tests the seam: with three clips, a filling that ends on 2
// may not be followed by one that starts with 2.
TEST_F(CombatCuesTest, ShuffleBagPlaysEveryClipOncePerFillingAndNeverTwiceInARow) {
    for (int count : {2, 3, 4}) {
        const std::string family = "bag" + std::to_string(count);
        int previous = -1;
        for (int filling = 0; filling < 40; ++filling) {
            std::set<int> seen;
            for (int k = 0; k < count; ++k) {
                const int index = CombatSoundCues::_ursa_pick(family, count);
                EXPECT_NE(index, previous) << family;
                seen.insert(index);
                previous = index;
            }
            EXPECT_EQ(seen.size(), static_cast<size_t>(count)) << family;
        }
    }
    // With one clip a repeat cannot be avoided, so the index is 0 each time.
    EXPECT_EQ(CombatSoundCues::_ursa_pick("single", 1), 0);
    EXPECT_EQ(CombatSoundCues::_ursa_pick("single", 1), 0);
}

// The first hit takes attack_02, not attack_01. The third hit is fast and plays attack_fast, yet
// it uses up the turn of attack_01; the fourth therefore plays attack_02 again.
TEST_F(CombatCuesTest, ViperImpactsPlayInTurnAndFastOnesAdvanceTheTurn) {
    const char* expected[] = {"viper/attack_02.wav", "viper/attack_03.wav", "viper/attack_fast.wav",
                              "viper/attack_02.wav", "viper/attack_03.wav"};
    const double durations[] = {1.0, 1.0, 0.3, 1.0, 1.0};
    for (int i = 0; i < 5; ++i) {
        GameAudio::play_attack_impact("viper", durations[i]);
        const int id = sounding().find("generic")->second;
        EXPECT_EQ(voice(id).stream, GameAudio::_clip(audio(expected[i]))) << i;
        EXPECT_EQ(voice(id).volume_db, -8.0);
        EXPECT_EQ(voice(id).bus, "SFX");
        // Stopping the voice leaves the next round with a single generic voice for find to return.
        GameAudio::mixer().stop(id);
    }
    // A hero without cues of its own, the creep included, gets the synthesized hit.
    GameAudio::play_attack_impact("creep");
    const int hit = sounding().find("generic")->second;
    EXPECT_EQ(voice(hit).stream, GameAudio::sfx_hit());
    EXPECT_EQ(voice(hit).volume_db, -6.0);
}

TEST_F(CombatCuesTest, ButcherWindUpWaitsToEndAtContactAndItsImpactCancelsIt) {
    GameAudio::play_butcher_pre_attack(0.5, "a1");
    GameAudio::play_butcher_pre_attack(0.5, "a1");  // the same attack again: still one
    ASSERT_EQ(CombatSoundCues::pending_wind_ups(), 1);
    // The 0.3 s clip has to end at contact, 0.5 s away, so it waits 0.5 - 0.3 = 0.2 s.
    EXPECT_NEAR(CombatSoundCues::pending_wind_up_left("a1"), 0.2, 0.01);
    GameAudio::advance(0.1);
    GameAudio::play_attack_impact("butcher", 1.0, "a1");
    EXPECT_EQ(CombatSoundCues::pending_wind_ups(), 0);
    // This goes well past the moment the wind-up was due, so a timer that survived the cancel
    // would show up as a butcher_pre voice.
    GameAudio::advance(1.0);
    auto voices = sounding();
    EXPECT_EQ(voices.count("butcher_pre"), 0u);
    ASSERT_EQ(voices.size(), 3u);
    const std::pair<const char*, std::pair<double, double>> layers[] = {
        {"butcher_impact", {-8.1, -5.0}},
        {"butcher_follow", {-11.03, -6.9}},
        {"butcher_chain", {-17.4, -8.7}}};
    for (const auto& [role, range] : layers) {
        ASSERT_EQ(voices.count(role), 1u) << role;
        const AudioMixer::Voice& v = voice(voices.find(role)->second);
        EXPECT_EQ(v.bus, "Butcher");
        EXPECT_GE(v.volume_db, range.first) << role;
        EXPECT_LE(v.volume_db, range.second) << role;
        EXPECT_NEAR(v.pitch_scale, 1.0, 0.02);
        EXPECT_NEAR(v.stream->length_seconds(), 0.4, 1e-6);  // the normal set for a slow attack
    }

    // Left alone, the wind-up sounds when its delay has passed, and only if still audible.
    GameAudio::play_butcher_pre_attack(0.5, "a2");
    bool heard = false;
    GameAudio::play_butcher_pre_attack(0.5, "a3", [&heard] { return heard; });
    // Both wind-ups are due after 0.2 s: at 0.15 s neither has sounded, at 0.25 s a2 has, while a3
    // was dropped because its callback returned false.
    GameAudio::advance(0.15);
    EXPECT_EQ(sounding().count("butcher_pre"), 0u);
    GameAudio::advance(0.1);
    EXPECT_EQ(sounding().count("butcher_pre"), 1u);
    EXPECT_EQ(CombatSoundCues::pending_wind_ups(), 0);
}

TEST_F(CombatCuesTest, ButcherWindUpsPlayAtOnceWhenDueAndAreDroppedByMissesAndResets) {
    // A fast wind-up whose 0.2 s clip fills it plays at once.
    GameAudio::play_butcher_pre_attack(0.15, "now");
    EXPECT_EQ(CombatSoundCues::pending_wind_ups(), 0);
    EXPECT_EQ(sounding().count("butcher_pre"), 1u);
    GameAudio::play_butcher_pre_attack(0.04, "late");  // too late to be heard
    EXPECT_EQ(CombatSoundCues::pending_wind_ups(), 0);

    GameAudio::play_butcher_pre_attack(0.5, "miss");
    GameAudio::play_butcher_pre_attack(0.6, "b");
    GameAudio::play_butcher_pre_attack(0.7, "c");
    GameAudio::cancel_butcher_pre("miss");  // the attack did not land
    EXPECT_EQ(CombatSoundCues::pending_wind_ups(), 2);
    GameAudio::cancel_butcher_pre_attacks();  // battle start or match reset
    EXPECT_EQ(CombatSoundCues::pending_wind_ups(), 0);
    // Two seconds cover the longest wait, so a wind-up that escaped the cancel could not stay
    // hidden.
    GameAudio::advance(2.0);
    EXPECT_EQ(sounding().count("butcher_pre"), 1u);  // only the one that played at once

    GameAudio::reset_for_tests();
    GameAudio::play_butcher_pre_attack(0.5, "early");  // before setup
    EXPECT_EQ(CombatSoundCues::pending_wind_ups(), 0);
}

TEST_F(CombatCuesTest, CombatPauseHoldsHeroVoicesAndWindUpTimersButNotOtherSounds) {
    GameAudio::play_attack_impact("ursa");
    GameAudio::play_attack_impact("crystal_maiden");
    GameAudio::play_attack_impact("viper");
    GameAudio::play_butcher_pre_attack(0.5, "w");
    const double delay = CombatSoundCues::pending_wind_up_left("w");
    render(0.1);
    auto voices = sounding();
    const int rip = voices.find("ursa_rip")->second;
    const int maiden = voices.find("maiden_impact")->second;
    const int viper = voices.find("generic")->second;
    // The rip plays at a share between 0.25 and 0.4 of a -6 dB sound, which is about -18.0 to
    // -14.0 dB.
    EXPECT_LE(voice(rip).volume_db, -6.0 + 20.0 * std::log10(0.4) + 1e-9);
    EXPECT_GE(voice(rip).volume_db, -6.0 + 20.0 * std::log10(0.25) - 1e-9);

    GameAudio::set_combat_audio_paused(true);
    GameAudio::advance(0.1);
    const double rip_at = voice(rip).position;
    const double maiden_at = voice(maiden).position;
    const double viper_at = voice(viper).position;
    // The viper clip is attack_02 with 0.2 s; after 0.1 s and another 0.05 s it still sounds, so
    // its position can be seen to grow.
    render(0.05);
    GameAudio::advance(1.0);
    EXPECT_TRUE(voice(rip).paused);
    EXPECT_DOUBLE_EQ(voice(rip).position, rip_at);
    EXPECT_DOUBLE_EQ(voice(maiden).position, maiden_at);
    EXPECT_GT(voice(viper).position, viper_at);
    // The 1.1 s of advance would have used up the 0.2 s delay several times over; during the pause
    // nothing is taken from it.
    EXPECT_DOUBLE_EQ(CombatSoundCues::pending_wind_up_left("w"), delay);
    // A hero voice started during the pause starts paused.
    GameAudio::play_attack_impact("ursa");
    for (const auto& [role, id] : sounding()) {
        // voices is the snapshot from before the pause, so comparing ids picks out the newly
        // started voice.
        if (role == "ursa_main" && id != voices.find("ursa_main")->second) {
            EXPECT_TRUE(voice(id).paused);
        }
    }

    GameAudio::set_combat_audio_paused(false);
    EXPECT_TRUE(voice(rip).is_playing());
    render(0.01);
    EXPECT_GT(voice(maiden).position, maiden_at);
    // The remaining delay runs on from where it stopped: 0.19 s is not enough, 0.21 s is. Render
    // does not count towards it.
    GameAudio::advance(delay - 0.01);
    EXPECT_EQ(sounding().count("butcher_pre"), 0u);
    GameAudio::advance(0.02);
    EXPECT_EQ(sounding().count("butcher_pre"), 1u);
}

TEST_F(CombatCuesTest, UrsaWindUpTakesTheFastClipSpedUpToFit) {
    GameAudio::play_ursa_pre_attack(0.04);
    EXPECT_TRUE(sounding().empty());
    GameAudio::play_ursa_pre_attack(0.1);
    auto voices = sounding();
    ASSERT_EQ(voices.count("ursa_pre"), 1u);
    const AudioMixer::Voice& v = voice(voices.find("ursa_pre")->second);
    // Squeezing the 0.2 s clip into 0.1 s would need a pitch of 2, but the speed-up is held at
    // 1.12, so the clip runs for 0.1786 s.
    EXPECT_DOUBLE_EQ(v.pitch_scale, 1.12);
    EXPECT_EQ(v.bus, "Ursa");
    EXPECT_GE(v.volume_db, -7.9);
    EXPECT_LE(v.volume_db, -6.0);
    // It ends about 0.079 s after contact.
    EXPECT_NEAR(v.stream->length_seconds() / v.pitch_scale - 0.1, 0.0786, 0.001);
}

TEST_F(CombatCuesTest, BatchHeroesPlayTheirPackageListsTimedToContact) {
    clip("heroes/ember/pre.wav", 0.5);
    clip("heroes/ember/impact.wav", 0.3);
    // The first function says whether a hero is covered, the second lists the clips for a role.
    // impact_fast gets an empty list, which is what sets off the fallback tested below.
    CombatSoundCues::set_batch_hero_audio(
        {[](const std::string& id) { return id == "ember"; },
         [](const std::string& id, const std::string& role) -> std::vector<std::string> {
             if (id != "ember") return {};
             if (role == "pre") return {"heroes/ember/pre.wav"};
             if (role == "impact" || role == "hit") return {"heroes/ember/impact.wav"};
             return {};
         }});
    struct Row {
        double left;
        double start;  // -1: nothing plays
    };
    // The clip lasts 0.5 s. With 0.3 s left it starts 0.2 s in and ends at contact; with 0.8 s
    // left it starts at once from the beginning; with 0.001 s left it is skipped.
    for (const Row& row : {Row{0.3, 0.2}, Row{0.8, 0.0}, Row{0.001, -1.0}}) {
        GameAudio::play_s11_sound("ember", "pre", row.left);
        auto voices = sounding();
        if (row.start < 0) {
            EXPECT_TRUE(voices.empty()) << row.left;
            continue;
        }
        ASSERT_EQ(voices.count("s11_ember_pre"), 1u) << row.left;
        const AudioMixer::Voice& v = voice(voices.find("s11_ember_pre")->second);
        EXPECT_NEAR(v.position_seconds(), row.start, 1e-6);
        EXPECT_EQ(v.volume_db, -13.0);
        EXPECT_EQ(v.bus, "S11Heroes");
        GameAudio::mixer().stop(voices.find("s11_ember_pre")->second);
    }
    // A quick impact asks for "impact_fast" and falls back to the plain list.
    GameAudio::play_attack_impact("ember", 0.3);
    auto voices = sounding();
    ASSERT_EQ(voices.count("s11_ember_impact_fast"), 1u);
    EXPECT_EQ(voice(voices.find("s11_ember_impact_fast")->second).volume_db, -8.0);
    GameAudio::play_s11_sound("ember", "death");  // no list: silent
    EXPECT_EQ(sounding().size(), 1u);
}
