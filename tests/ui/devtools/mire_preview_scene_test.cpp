// The island comparison on a recording capture sink: the eight images in order with the
// table's island, view, heroes and look; keys between images; L on the old island; the
// completion line and the quit last; a failed write stopping the capture; the two heroes in
// their own models.
#include "ui/devtools/mire_preview_scene.h"

#include <gtest/gtest.h>

#include <Qt>
#include <filesystem>

#include "core/paths.h"
#include "support/console_capture.h"
#include "support/temp_dir.h"
#include "world/archipelago_art.h"
#include "world/hero_model.h"
#include "world/render/camera.h"
#include "world/render/directional_light.h"
#include "world/render/environment.h"
#include "world/render/node.h"
#include "world/territory_world.h"

namespace {

// What the scene showed at the moment the sink was called for an image. The expected table uses
// the same fields in the same order.
struct Shot {
    std::string name;
    bool new_island, wide, heroes, mood;
};

class MirePreviewTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        // The capture folder is made below the working directory.
        cwd_ = std::filesystem::current_path();
        // The path is process-wide. TearDown restores it before the base class finishes with the
        // temporary folder, so the process is not left standing in it.
        std::filesystem::current_path(user_.path());
        scene_.capture_sink = [this](const std::string& name) {
            // fail_at_ is the zero-based number of the image whose write fails. A failed image is
            // not recorded, so the size does not move on and a further attempt would fail as well.
            if (static_cast<int>(shots_.size()) == fail_at_) return false;
            shots_.push_back({name, scene_.new_island(), scene_.wide(), scene_.heroes_shown(), scene_.mood_look()});
            // Runs after the state has been recorded, so a key pressed from here can show only in
            // the following images.
            if (after_shot_) after_shot_(name);
            return true;
        };
        scene_.on_quit = [this] {
            ++quits_;
            // The number of lines logged when the quit arrives. Compared with the final number, it
            // shows whether anything was logged after the quit.
            infos_at_quit_ = console_.infos().size();
        };
    }
    void TearDown() override {
        std::filesystem::current_path(cwd_);
        UserDirTest::TearDown();
    }
    // Frames until the scene quits (or a bound): each frame is processed, then drawn.
    void run(int frames = 400) {
        // The bound ends the loop when the scene never quits, as after a failed write. 400 frames
        // of 1/30 second are a little over 13 seconds of scene time.
        for (int i = 0; i < frames && quits_ == 0; ++i) {
            scene_.process(1.0 / 30.0);
            scene_.frame_drawn();
        }
    }
    std::filesystem::path cwd_;
    ConsoleCapture console_;
    MirePreviewScene scene_;
    std::vector<Shot> shots_;
    std::function<void(const std::string&)> after_shot_;
    // No list size equals -1, so by default every write succeeds.
    int fail_at_ = -1;
    int quits_ = 0;
    size_t infos_at_quit_ = 0;
};

TEST_F(MirePreviewTest, TheCaptureTakesTheEightImagesInOrderThenQuits) {
    EXPECT_STREQ(ArchipelagoArt::ISLAND_SCENES[4], MirePreviewScene::PROPOSAL);
    scene_.start(true);
    ASSERT_NE(scene_.old_island(), nullptr);
    ASSERT_NE(scene_.temple_island(), nullptr);
    // The world's own work has to stand still during the comparison, which leaves the scene in
    // charge of what is shown.
    EXPECT_TRUE(scene_.world().own_work_stopped());
    run();
    // The order of the columns is new island, wide view, heroes, mood look. The names go from 07
    // to 09, so the images are matched by their place in the list and not by the number in the
    // name.
    const std::vector<Shot> expected{
        {"01_old_gameplay", false, false, false, false}, {"02_new_gameplay", true, false, false, true},
        {"03_new_same_light", true, false, false, false}, {"04_old_overview", false, true, false, false},
        {"05_new_overview", true, true, false, true},     {"06_old_heroes", false, false, true, false},
        {"07_new_heroes", true, false, true, true},       {"09_enriched_heroes", true, false, true, true},
    };
    // Stops the test on a wrong count, since the loop below indexes shots_ by the expected size.
    ASSERT_EQ(shots_.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(shots_[i].name, expected[i].name);
        EXPECT_EQ(shots_[i].new_island, expected[i].new_island) << expected[i].name;
        EXPECT_EQ(shots_[i].wide, expected[i].wide) << expected[i].name;
        EXPECT_EQ(shots_[i].heroes, expected[i].heroes) << expected[i].name;
        EXPECT_EQ(shots_[i].mood, expected[i].mood) << expected[i].name;
    }
    EXPECT_TRUE(std::filesystem::is_directory(user_.path() / MirePreviewScene::OUT));
    EXPECT_FALSE(scene_.hint_visible());
    // One line per image, the completion line last and the quit after it.
    std::vector<std::string> lines;
    // Keeps only the scene's own lines, as other code may log as well. Eight images and the
    // completion line make nine.
    for (const std::string& line : console_.infos())
        if (line.rfind("MIRE ", 0) == 0) lines.push_back(line);
    ASSERT_EQ(lines.size(), 9u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(lines[i], "MIRE SHOT " + expected[i].name);
    EXPECT_EQ(lines.back(), "MIRE COMPARISON COMPLETE");
    EXPECT_EQ(console_.infos().back(), "MIRE COMPARISON COMPLETE");
    EXPECT_EQ(quits_, 1);
    // Nothing was logged after the quit, so together with the check on the last line, the
    // completion message comes right before it.
    EXPECT_EQ(infos_at_quit_, console_.infos().size());
    EXPECT_TRUE(console_.errors().empty()) << console_.errors().front();
}

TEST_F(MirePreviewTest, UrsaAndButcherStandInTheirOwnModels) {
    scene_.start(false);
    ASSERT_NE(scene_.heroes(), nullptr);
    for (const char* id : {"ursa", "butcher"}) {
        auto* hero = scene_.heroes()->find_as<HeroModel>(id);
        ASSERT_NE(hero, nullptr) << id;
        EXPECT_TRUE(hero->mesh_mode()) << id;
        // The path has to be the one HeroModel works out for this very id. mesh_mode alone would
        // also hold if one hero wore the other's mesh.
        EXPECT_EQ(hero->loaded_mesh_path(), HeroModel::_mesh_path(id));
    }
    EXPECT_EQ(console_.count_problems("mesh"), 0);
}

TEST_F(MirePreviewTest, AKeyBetweenImagesPersistsIntoLaterOnes) {
    scene_.start(true);
    after_shot_ = [this](const std::string& name) {
        // Pressed once, right after the first image has been recorded, so that image is the only
        // one without heroes.
        if (name == "01_old_gameplay") scene_.press_key(Qt::Key_H);
    };
    run();
    ASSERT_EQ(shots_.size(), 8u);
    EXPECT_FALSE(shots_[0].heroes);
    // Images 2 to 5 have no heroes in the normal order. Showing them here means the capture keeps
    // the player's choice and does not reset it for each image.
    for (size_t i = 1; i < 8; ++i) EXPECT_TRUE(shots_[i].heroes) << shots_[i].name;
}

TEST_F(MirePreviewTest, KeysReapplyTheStateAndLChangesNothingOnTheOldIsland) {
    scene_.start(false);
    int titles = 0;
    // Connected after start, so the titles set while starting are not counted.
    scene_.on_title = [&](const QString&) { ++titles; };
    Camera* camera = scene_.world().camera();
    ASSERT_EQ(camera->environment(), scene_.mood_environment());
    EXPECT_EQ(scene_.title(), "ЗАТОПЛЕННЫЙ ХРАМ · ЗАРОСЛИ И ОГНИ");
    // The density is a float, so it is compared within a small tolerance.
    EXPECT_NEAR(scene_.mood_environment()->fog_density, 0.0026f, 1e-7);

    scene_.press_key(Qt::Key_1);
    EXPECT_EQ(scene_.title(), "БОЛОТО · ТЕКУЩИЙ ОСТРОВ");
    EXPECT_TRUE(scene_.old_island()->visible());
    EXPECT_FALSE(scene_.temple_island()->visible());
    EXPECT_EQ(camera->environment(), scene_.world().environment());
    // A copy of the values and not the pointer. Comparing the environment with itself would hide a
    // change made in place.
    const Environment before = *scene_.world().environment();
    const glm::vec3 sun = scene_.world().sun()->color;
    scene_.press_key(Qt::Key_L);
    // On the old island the camera keeps the world's environment, and the fog, the ambient energy
    // and the sun colour all stay as they were before L.
    EXPECT_EQ(camera->environment(), scene_.world().environment());
    EXPECT_EQ(scene_.world().environment()->fog_density, before.fog_density);
    EXPECT_EQ(scene_.world().environment()->ambient_energy, before.ambient_energy);
    EXPECT_EQ(scene_.world().sun()->color, sun);

    // Back on the new island the neutral light holds until L again.
    scene_.press_key(Qt::Key_2);
    // Going to the old island left the mood look off, and returning does not bring it back. Only
    // the next L does.
    EXPECT_FALSE(scene_.mood_look());
    EXPECT_EQ(camera->environment(), scene_.world().environment());
    scene_.press_key(Qt::Key_L);
    EXPECT_TRUE(scene_.mood_look());
    EXPECT_EQ(camera->environment(), scene_.mood_environment());

    // A key without an effect still sets title, light and camera again.
    camera->set_position({1.0f, 1.0f, 1.0f});
    // The camera has just been moved away by hand, so finding it at the CLOSE position after Q
    // proves that the key applied the view again and did not merely leave it alone.
    const int before_titles = titles;
    scene_.press_key(Qt::Key_Q);
    EXPECT_EQ(titles, before_titles + 1);
    EXPECT_EQ(camera->position(), MirePreviewScene::CLOSE.position);
    scene_.press_key(Qt::Key_V);
    EXPECT_EQ(camera->position(), MirePreviewScene::WIDE.position);
    // The second argument marks an automatic repeat. Taken as a real press, it would switch the
    // wide view off again.
    scene_.press_key(Qt::Key_V, true);  // repeats are ignored
    EXPECT_TRUE(scene_.wide());

    // Without --capture nothing is written.
    run(60);
    // 60 frames are two seconds of scene time in which a capture would have made its folder and
    // called the sink.
    EXPECT_TRUE(shots_.empty());
    EXPECT_FALSE(std::filesystem::exists(user_.path() / "visual_captures"));
}

TEST_F(MirePreviewTest, AFailedWriteStopsTheCaptureAndTheSceneStays) {
    // Images 0 and 1 succeed and the third fails, so two shots are recorded.
    fail_at_ = 2;
    scene_.start(true);
    run();
    EXPECT_EQ(shots_.size(), 2u);
    // The scene stays open after the error, so run goes through all its frames, and neither the
    // completion line nor a quit may appear in them.
    EXPECT_EQ(quits_, 0);
    EXPECT_EQ(console_.count_problems("Screenshot save failed"), 1);
    for (const std::string& line : console_.infos()) EXPECT_NE(line, "MIRE COMPARISON COMPLETE");
    EXPECT_FALSE(scene_.capturing());
}

TEST_F(MirePreviewTest, AMissingIslandIsNamedInTheTitleAndTheSceneGoesOn) {
    TempDir empty;
    // An empty folder as the resource root means that no island model can be found.
    Paths::set_resource_root_for_tests(empty.path());
    scene_.start(false);
    EXPECT_EQ(scene_.old_island(), nullptr);
    EXPECT_EQ(scene_.temple_island(), nullptr);
    // Each island's title keeps its usual text and gets the note about the missing model at its
    // end.
    EXPECT_EQ(scene_.title(), "ЗАТОПЛЕННЫЙ ХРАМ · ЗАРОСЛИ И ОГНИ · модель острова не загружена");
    scene_.press_key(Qt::Key_1);
    EXPECT_EQ(scene_.title(), "БОЛОТО · ТЕКУЩИЙ ОСТРОВ · модель острова не загружена");
    scene_.press_key(Qt::Key_H);
    run(30);
    // The heroes can still be switched on with no island present, and the frames run on without
    // one.
    EXPECT_TRUE(scene_.heroes()->visible());
    // At least one, since the number of times the missing model is reported is not fixed here.
    EXPECT_GE(console_.count_problems("island_4_mire.glb"), 1);
}

}  // namespace
