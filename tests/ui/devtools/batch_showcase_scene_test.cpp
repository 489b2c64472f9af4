// The hero animation showcase on recorders: the private timeline's sub-steps, contacts and
// swings in order at their times, the six-swing series, pause against orbit, sound off, the
// pre-attack lead and the settings put back.
#include "ui/devtools/batch_showcase_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "app_core/game_settings.h"
#include "data/gladiator_db.h"
#include "data/s11_batch_assets.h"
#include "support/temp_dir.h"
#include "ui/controls/button.h"

namespace {

// One recorded call. The timeline is the scene's clock when it was made, except for the world's
// calls, which store 0, and "begin", which stores the time it was handed.
struct Call {
    std::string what;  // "begin", "impact", "clip", "reset", ...
    double timeline = 0.0;
    std::string id;
};

// Shared by the three fakes, so calls to the hero and the world land in one list and their order
// can be compared.
struct Log {
    std::vector<Call> calls;
    std::vector<std::pair<std::string, double>> sounds;  // role (or "impact") and its seconds
    int steps = 0;
    double stepped = 0.0;
    const BatchShowcaseScene* scene = nullptr;
    // The fakes exist before the scene does, so until the pointer is set the time reads 0.
    double now() const { return scene ? scene->timeline() : 0.0; }
    std::vector<Call> of(const std::string& what) const {
        std::vector<Call> out;
        for (const Call& call : calls)
            if (call.what == what) out.push_back(call);
        return out;
    }
};

class FakeHero : public ShowcaseHero {
  public:
    explicit FakeHero(Log& log) : log_(log) {}
    // Clip lengths in seconds, open for a test to change. A clip that is missing here reports
    // length 0.
    std::map<std::string, double> clips{{"attack", 1.1}, {"victory", 1.5}};
    bool player = true;
    bool has_player() const override { return player; }
    void take_manual_control() override { log_.calls.push_back({"manual", log_.now(), {}}); }
    // Steps are counted and not added to the call list, where hundreds of them would bury the
    // calls being compared.
    void advance(double seconds) override {
        ++log_.steps;
        log_.stepped += seconds;
    }
    double clip_length(const std::string& clip) const override {
        const auto it = clips.find(clip);
        return it == clips.end() ? 0.0 : it->second;
    }
    void play_clip(const std::string& clip) override { log_.calls.push_back({"clip", log_.now(), clip}); }
    void set_state(const std::string& state) override { log_.calls.push_back({"state", log_.now(), state}); }
    void reset() override { log_.calls.push_back({"reset", log_.now(), {}}); }
    void play_cast() override { log_.calls.push_back({"cast", log_.now(), {}}); }
    void play_hit() override { log_.calls.push_back({"hit", log_.now(), {}}); }
    void play_death() override { log_.calls.push_back({"death", log_.now(), {}}); }
    // Keeps the start time passed in by the scene, and the windup and duration of each swing in
    // the same order as the "begin" calls, so index i refers to the same swing in all three.
    void begin_timed_attack(const Dict& cue, double, double now) override {
        log_.calls.push_back({"begin", now, dict::get_string(cue, "id")});
        windups.push_back(dict::get_float(cue, "windup"));
        durations.push_back(dict::get_float(cue, "duration"));
    }
    void sync_attack_impact(const Dict& cue) override {
        log_.calls.push_back({"impact", log_.now(), dict::get_string(cue, "id")});
    }
    glm::vec3 position() const override { return {0.0f, 0.0f, 9.0f}; }
    std::vector<double> windups, durations;

  private:
    Log& log_;
};

class FakeWorld : public ShowcaseWorld {
  public:
    FakeWorld(Log& log, FakeHero& hero) : log_(log), hero_(hero) {}
    void build_podium_stage() override { log_.calls.push_back({"world", 0.0, {}}); }
    // Returns the same hero whatever the id, so a test can go on changing and reading it after a
    // new selection.
    ShowcaseHero* highlight(const std::string& id) override {
        log_.calls.push_back({"highlight", 0.0, id});
        return &hero_;
    }
    // The last camera position is kept so that a test can see the orbit move it.
    void place_camera(const glm::vec3& eye_at, const glm::vec3&, float) override { eye = eye_at; }
    void apply_quality() override { log_.calls.push_back({"quality", 0.0, GameSettings::graphics_quality}); }
    glm::vec3 eye{0.0f};

  private:
    Log& log_;
    FakeHero& hero_;
};

// The number stored with a sound is the lead for a role and the swing's duration for an "impact".
class FakeAudio : public ShowcaseAudio {
  public:
    explicit FakeAudio(Log& log) : log_(log) {}
    void setup(QObject*) override {}
    void play_s11_sound(const std::string&, const std::string& role, double lead) override {
        log_.sounds.emplace_back(role, lead);
    }
    void play_attack_impact(const std::string&, double duration) override {
        log_.sounds.emplace_back("impact", duration);
    }

  private:
    Log& log_;
};

class ShowcaseTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        ASSERT_FALSE(S11BatchAssets::ids().empty()) << "the batch heroes ship with the game";
        make_scene();
    }
    // The old scene goes first, because its fakes hold references to the log and the hero replaced
    // next. The new scene owns the world and the audio, so world_ is valid only while scene_
    // lives. The lists are cleared after start, leaving a test with just the calls it causes.
    void make_scene() {
        scene_.reset();
        log_ = Log();
        hero_ = std::make_unique<FakeHero>(log_);
        auto world = std::make_unique<FakeWorld>(log_, *hero_);
        world_ = world.get();
        scene_ = std::make_unique<BatchShowcaseScene>(std::move(world), std::make_unique<FakeAudio>(log_));
        log_.scene = scene_.get();
        scene_->start();
        log_.calls.clear();
        log_.sounds.clear();
    }
    Log log_;
    std::unique_ptr<FakeHero> hero_;
    FakeWorld* world_ = nullptr;
    // Declared last and therefore destroyed first, while the hero and the log its fakes refer to
    // still exist.
    std::unique_ptr<BatchShowcaseScene> scene_;
};

TEST_F(ShowcaseTest, AtEightTimesOneLongFrameRunsTheSeriesInOrderInSubSteps) {
    scene_->set_speed(3);
    scene_->start_series();
    scene_->frame(0.4);  // a stalled frame counts as 0.25 s of real time
    // Speed index 3 is eight times: 0.25 s × 8 = 2 s of timeline, run as 240 steps of 1/120 s.
    EXPECT_EQ(log_.steps, 240);
    EXPECT_NEAR(log_.stepped, 2.0, 1e-9);
    EXPECT_NEAR(scene_->timeline(), 2.0, 1e-9);

    // Six swings 0.2 s apart, each contact after its own swing and before the next one,
    // each within one sub-step of its time.
    const auto begins = log_.of("begin");
    ASSERT_EQ(begins.size(), 6u);
    std::vector<std::string> order;
    for (const Call& call : log_.calls)
        if (call.what == "begin" || call.what == "impact") order.push_back(call.what + ":" + call.id);
    ASSERT_EQ(order.size(), 12u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(begins[i].timeline, 0.2 * static_cast<double>(i), 1.0 / 120.0 + 1e-9);
        // Searching backwards from position 0 can match only at the start, so this checks the id's
        // prefix; the numbering begins at 1.
        EXPECT_EQ(begins[i].id.rfind("showcase_" + std::to_string(i + 1) + "_", 0), 0u) << begins[i].id;
        EXPECT_EQ(order[2 * i], "begin:" + begins[i].id);
        EXPECT_EQ(order[2 * i + 1], "impact:" + begins[i].id);
        const Call impact = log_.of("impact")[i];
        EXPECT_NEAR(impact.timeline, begins[i].timeline + hero_->windups[i], 1.0 / 120.0 + 1e-9);
        // A contact may come up to one sub-step late but not early; the 1e-6 only absorbs
        // rounding.
        EXPECT_GE(impact.timeline + 1e-6, begins[i].timeline + hero_->windups[i]);
    }
    // The sixth swing starts at about 1.0 s and the series ends 0.2 s later, well inside the 2 s
    // that ran.
    EXPECT_EQ(scene_->role(), "idle");
    EXPECT_EQ(scene_->status_text(), "Стойка");
}

TEST_F(ShowcaseTest, ASeriesSwingsSixTimesAndStandsAfterTheLast) {
    scene_->start_series();
    EXPECT_EQ(scene_->status_text(), "Серия из шести атак");
    double stood_at = -1.0;
    // The limit of 120 frames ends the loop even if the stance never comes; stood_at then stays at
    // -1 and the check below fails.
    for (int i = 0; i < 120 && stood_at < 0.0; ++i) {
        scene_->frame(1.0 / 60.0);
        if (scene_->status_text() == "Стойка") stood_at = scene_->timeline();
    }
    const auto begins = log_.of("begin");
    ASSERT_EQ(begins.size(), 6u);
    for (size_t i = 1; i < begins.size(); ++i)
        EXPECT_NEAR(begins[i].timeline - begins[i - 1].timeline, 0.2, 1e-6);
    EXPECT_NEAR(stood_at, begins.back().timeline + 0.2, 1.0 / 60.0 + 1e-6);
    // -1 means that no further swing is due.
    EXPECT_EQ(scene_->next_swing(), -1.0);
    EXPECT_EQ(log_.of("impact").size(), 6u);
}

TEST_F(ShowcaseTest, PauseFreezesTheTimelineAndTheContactWhileTheOrbitTurns) {
    scene_->play_role("attack");
    const double contact = scene_->contact_time();
    // The contact must lie beyond the short frame that follows, or it would already have happened
    // before the pause.
    ASSERT_GT(contact, 0.1);
    scene_->frame(0.05);
    const double before = scene_->timeline();
    scene_->toggle_pause();
    EXPECT_EQ(scene_->pause_button()->text(), "Продолжить");
    scene_->set_orbit(true);
    const double angle = scene_->angle();
    const glm::vec3 eye = world_->eye;
    for (int i = 0; i < 60; ++i) scene_->frame(0.1);
    EXPECT_EQ(scene_->timeline(), before);
    EXPECT_EQ(scene_->contact_time(), contact);
    EXPECT_TRUE(log_.of("impact").empty());
    // The orbit turns by real frame time at 0.35 radians a second: 60 frames of 0.1 s are 6 s, or
    // 2.1 radians, while the timeline has not moved.
    EXPECT_NEAR(scene_->angle() - angle, 0.35 * 6.0, 1e-9);
    EXPECT_NE(world_->eye, eye);

    scene_->handle_key(Qt::Key_Space, true);  // a repeat does nothing
    EXPECT_TRUE(scene_->paused());
    scene_->handle_key(Qt::Key_Space, false);
    EXPECT_FALSE(scene_->paused());
    EXPECT_EQ(scene_->pause_button()->text(), "Пауза");
    while (log_.of("impact").empty() && scene_->timeline() < 2.0) scene_->frame(1.0 / 60.0);
    ASSERT_EQ(log_.of("impact").size(), 1u);
    // After the pause the contact still comes at the time fixed when the attack began, within one
    // sub-step.
    EXPECT_NEAR(log_.of("impact")[0].timeline, contact, 1.0 / 120.0 + 1e-9);

    scene_->set_angle(M_PI);  // a fixed angle releases the orbit
    EXPECT_FALSE(scene_->orbit());
}

TEST_F(ShowcaseTest, SoundFollowsTheToggleAndTheLeadPicksThePreAttack) {
    scene_->set_sound(false);
    for (const char* role : {"attack", "cast", "hit", "death"}) {
        scene_->play_role(role);
        // Eight frames of 0.25 s give each role 2 s, the longest frame the scene counts in full.
        for (int i = 0; i < 8; ++i) scene_->frame(0.25);
    }
    scene_->start_series();
    for (int i = 0; i < 20; ++i) scene_->frame(0.1);
    EXPECT_TRUE(log_.sounds.empty());
    // One contact from the single attack and six from the series; cast, hit and death add none.
    EXPECT_EQ(log_.of("impact").size(), 7u);  // the animation itself is unchanged

    scene_->set_sound(true);
    scene_->play_role("cast");
    ASSERT_EQ(log_.sounds.size(), 1u);
    EXPECT_EQ(log_.sounds[0].first, "cast");

    // An attack of a 1.1 s clip: the pre-attack sound leads by windup ÷ speed, the impact's
    // duration is the swing's in real time.
    struct Row {
        int speed_index;
        const char* role;
    };
    for (const Row row : {Row{0, "pre"}, Row{1, "pre"}, Row{3, "pre_fast"}}) {
        log_.sounds.clear();
        scene_->set_speed(row.speed_index);
        // The pre-attack sound is requested as soon as the role starts, before any frame runs, so
        // one entry is there already. The impact follows only once frames reach the contact.
        scene_->play_role("attack");
        ASSERT_EQ(log_.sounds.size(), 1u);
        EXPECT_EQ(log_.sounds[0].first, row.role) << row.speed_index;
        const double lead = log_.sounds[0].second;
        EXPECT_NEAR(lead, hero_->windups.back() / scene_->speed(), 1e-9);
        // A lead under 0.18 s selects the fast variant. The windup is divided by the speed, so of
        // these rows only the eightfold one gets below that.
        EXPECT_EQ(lead < 0.18, std::string(row.role) == "pre_fast");
        while (log_.sounds.size() < 2) scene_->frame(0.25);
        EXPECT_EQ(log_.sounds[1].first, "impact");
        EXPECT_NEAR(log_.sounds[1].second, hero_->durations.back() / scene_->speed(), 1e-9);
    }
}

TEST_F(ShowcaseTest, TheAlternateAttackNeedsARealClip) {
    for (const double length : {0.0, 0.1, 0.6}) {
        hero_->clips["attack_alt"] = length;
        // The button is brought up to date by selecting a hero, so the selection is repeated after
        // each change of length. Exactly 0.1 s still counts as no clip.
        scene_->select_hero(1);
        EXPECT_EQ(scene_->role_button("attack_alt")->isVisible(), length > 0.1) << length;
    }
    // A procedural body without a player is shown but its timeline stands.
    hero_->player = false;
    scene_->play_role("attack");
    scene_->frame(0.25);
    EXPECT_EQ(scene_->timeline(), 0.0);
    // Outside the list nothing changes.
    const std::string current = scene_->hero_id();
    // -1 and the list's size are the nearest indices outside it on either side.
    scene_->select_hero(-1);
    scene_->select_hero(static_cast<int>(scene_->hero_ids().size()));
    EXPECT_EQ(scene_->hero_id(), current);
}

TEST_F(ShowcaseTest, LeavingPutsTheGraphicsSettingsBackWithoutASave) {
    // The first scene has to go before the values are set: it puts back the settings it found, and
    // make_scene would otherwise destroy it later and overwrite "low".
    scene_.reset();
    // The path points into the test's temporary folder, so a save would leave a file there for the
    // last check to find.
    GameSettings::save_path = user_.file("settings.cfg");
    GameSettings::graphics_quality = "low";
    GameSettings::graphics_advanced = true;
    make_scene();
    // Starting the scene switches to high quality with the advanced settings off, whatever the
    // user had.
    EXPECT_EQ(GameSettings::graphics_quality, "high");
    EXPECT_FALSE(GameSettings::graphics_advanced);
    scene_->set_quality(1);
    EXPECT_EQ(GameSettings::graphics_quality, "medium");
    ASSERT_EQ(log_.of("quality").size(), 1u);
    EXPECT_EQ(log_.of("quality")[0].id, "medium");
    // The model may have swapped its player: it is taken into manual stepping again.
    EXPECT_EQ(log_.calls.back().what, "manual");
    // Destroying the scene is what restores the values, here after a quality change made inside
    // it.
    scene_.reset();
    EXPECT_EQ(GameSettings::graphics_quality, "low");
    EXPECT_TRUE(GameSettings::graphics_advanced);
    EXPECT_FALSE(std::filesystem::exists(user_.file("settings.cfg")));
}

TEST_F(ShowcaseTest, HeroesAreSortedByDisplayName) {
    // A hero without a name is sorted and titled by its id. Names are compared as std::string,
    // byte by byte, and equal neighbours are allowed.
    const auto name = [](const std::string& id) {
        const std::string n = dict::get_string(GladiatorDB::get_gladiator(id), "name");
        return n.empty() ? id : n;
    };
    const auto& ids = scene_->hero_ids();
    ASSERT_EQ(ids.size(), S11BatchAssets::ids().size());
    for (size_t i = 1; i < ids.size(); ++i) EXPECT_LE(name(ids[i - 1]), name(ids[i])) << ids[i];
    // With no selection made by the test, the scene starts on the first hero of the sorted list.
    EXPECT_EQ(scene_->hero_id(), ids.front());
    EXPECT_EQ(scene_->title_text(), QString::fromStdString(name(ids.front())));
}

}  // namespace
