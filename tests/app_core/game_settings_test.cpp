/*
 * Covers the settings from the file on disk to the window, the buses and the frame limit. Tests
 * write or set values, then load, save or apply them and look at the static members, the file text
 * or a fake display. Because the settings are static, a test that loads more than once calls
 * reset_app_services_for_tests in between to get the defaults back. A stored value is taken,
 * pulled into its range or replaced by the default; a damaged file is also moved aside before
 * anything new is saved.
 */
#include "app_core/game_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app_core/game_audio.h"
#include "core/paths.h"
#include "core/user_file_store.h"
#include "fake_display.h"
#include "support/console_capture.h"
#include "support/reset_app_services.h"

namespace fs = std::filesystem;

namespace {

class GameSettingsTest : public AppUserDirTest {
  protected:
    void load(const std::string& text) {
        user_.write("settings.cfg", text);
        GameSettings::load_settings();
    }
};

}  // namespace

TEST_F(GameSettingsTest, WithoutAFileEverythingStaysAtItsDefault) {
    GameSettings::load_settings();
    EXPECT_EQ(GameSettings::master, 0.9);
    EXPECT_EQ(GameSettings::music, 0.7);
    EXPECT_EQ(GameSettings::sfx, 0.85);
    EXPECT_FALSE(GameSettings::fullscreen);
    EXPECT_EQ(GameSettings::window_mode, "windowed");
    EXPECT_EQ(GameSettings::graphics_quality, "auto");
    std::string keys;
    // The codes are joined in BIND_ACTIONS order, so one string checks both the default keys and
    // the order of the actions: buy1 is Q, build is I.
    for (auto action : GameSettings::BIND_ACTIONS) keys += char(GameSettings::keybind(action));
    EXPECT_EQ(keys, "QWERSTI");
    EXPECT_FALSE(fs::exists(user_.file("settings.cfg")));
}

TEST_F(GameSettingsTest, StoredValuesAreNormalisedOnLoad) {
    struct Case {
        const char* line;  // one line of the video section
        std::function<bool()> holds;
    };
    using S = GameSettings;
    // Numbers with a range are clamped: render_scale 0.3 becomes 0.5, and 640 x 480 becomes 800 x
    // 600. Values from a fixed set fall back to the default, as msaa 8 does to 2, and so do nan, a
    // quoted number and a list with one entry. The screen index is only held at 0 from below here;
    // it is limited to the screens present when the video is applied.
    const Case cases[] = {
        {"msaa=8", [] { return S::graphics_msaa == 2; }},
        {"msaa=4", [] { return S::graphics_msaa == 4; }},
        {"msaa=\"4\"", [] { return S::graphics_msaa == 2; }},
        {"shadow_size=512", [] { return S::graphics_shadow_size == 2048; }},
        {"shadow_size=4096", [] { return S::graphics_shadow_size == 4096; }},
        {"render_scale=0.3", [] { return S::graphics_scale == 0.5; }},
        {"render_scale=nan", [] { return S::graphics_scale == 0.85; }},
        {"weather=1.7", [] { return S::graphics_weather == 1.0; }},
        {"weather=-1", [] { return S::graphics_weather == 0.0; }},
        {"resolution=[640, 480]", [] { return S::window_resolution == QSize(800, 600); }},
        {"resolution=[9000, 5000]", [] { return S::window_resolution == QSize(7680, 4320); }},
        {"resolution=[1600]", [] { return S::window_resolution == QSize(1920, 1080); }},
        {"screen=-3", [] { return S::screen_index == 0; }},
        {"screen=2", [] { return S::screen_index == 2; }},
        {"graphics_quality=\"ultra\"", [] { return S::graphics_quality == "auto"; }},
        {"graphics_quality=\"high\"", [] { return S::graphics_quality == "high"; }},
        {"model_quality=\"ultra\"", [] { return S::graphics_model_quality == "medium"; }},
        {"model_quality=\"low\"", [] { return S::graphics_model_quality == "low"; }},
        {"window_mode=\"kiosk\"", [] { return S::window_mode == "windowed"; }},
        {"window_mode=\"borderless\"", [] { return S::window_mode == "borderless"; }},
    };
    for (const auto& c : cases) {
        // Without the reset a value from the row before could satisfy the next check.
        reset_app_services_for_tests();
        ConsoleCapture quiet;
        load(std::string("[video]\n") + c.line + "\n");
        EXPECT_TRUE(c.holds()) << c.line;
    }
}

TEST_F(GameSettingsTest, FullscreenFlagDecidesTheWindowMode) {
    // fullscreen false with window_mode "fullscreen": an ordinary window.
    load("[video]\nfullscreen=false\nwindow_mode=\"fullscreen\"\n");
    EXPECT_FALSE(GameSettings::fullscreen);
    FakeDisplay display;
    DisplayBackend::install(&display);
    GameSettings::apply_video();
    EXPECT_EQ(display.mode, DisplayBackend::WindowMode::Windowed);
    EXPECT_FALSE(display.no_border);

    // An older file without window_mode takes it from the fullscreen flag.
    reset_app_services_for_tests();
    load("[video]\nfullscreen=true\n");
    EXPECT_EQ(GameSettings::window_mode, "fullscreen");
}

TEST_F(GameSettingsTest, VolumesAreHeldToZeroToOneAndNanReadsAsTheDefault) {
    ConsoleCapture quiet;
    // 100 becomes 1.0, -0.5 becomes 0.0, and nan, which has no place in any range, becomes the
    // default 0.7.
    load("[audio]\nmaster=100\nmusic=nan\nsfx=-0.5\n");
    EXPECT_EQ(GameSettings::master, 1.0);
    EXPECT_EQ(GameSettings::music, 0.7);
    EXPECT_EQ(GameSettings::sfx, 0.0);

    // The clamped values reach the buses: the loaded 100 plays at 0 dB, not at +40 dB.
    GameSettings::apply_audio();
    const AudioMixer& mixer = GameAudio::mixer();
    EXPECT_NEAR(mixer.bus("Master")->volume_db, 0.0, 1e-9);
    // A volume of zero mutes the bus, while 0.7 gives about -3.1 dB.
    EXPECT_TRUE(mixer.bus("SFX")->mute);
    EXPECT_NEAR(mixer.bus("Music")->volume_db, 20.0 * std::log10(0.7), 1e-9);
}

TEST_F(GameSettingsTest, SaveWritesEveryKeyInOrderAndReadsBack) {
    GameSettings::master = 0.25;
    GameSettings::window_resolution = QSize(1600, 900);
    // Saving normalises as well: the unknown quality is written as auto.
    GameSettings::graphics_quality = "bogus";
    ASSERT_TRUE(GameSettings::save_settings());
    const std::string text = user_.read("settings.cfg");
    // The whole text is compared, so a change in key order, number format or blank lines shows up.
    // Keys are stored as character codes, 81 for Q.
    EXPECT_EQ(text,
              "[audio]\nmaster=0.25\nmusic=0.7\nsfx=0.85\n\n"
              "[video]\nfullscreen=false\ndim_menu=true\nshow_performance_stats=false\n"
              "graphics_quality=\"auto\"\nadvanced=false\nmodel_quality=\"medium\"\n"
              "render_scale=0.85\nmsaa=2\nshadows=true\nshadow_size=2048\nglow=false\n"
              "weather=0.65\nanimated_menu_heroes=true\nwindow_mode=\"windowed\"\n"
              "custom_resolution=false\nresolution=[1600, 900]\nscreen=0\n\n"
              "[input]\nbuy1=81\nbuy2=87\nbuy3=69\nreroll=82\nshop=83\ntalent=84\nbuild=73\n");
    reset_app_services_for_tests();
    GameSettings::load_settings();
    EXPECT_EQ(GameSettings::master, 0.25);
    EXPECT_EQ(GameSettings::window_resolution, QSize(1600, 900));
    // Saving what was just loaded has to give the same bytes, so repeated starts do not alter the
    // file.
    ASSERT_TRUE(GameSettings::save_settings());
    EXPECT_EQ(user_.read("settings.cfg"), text);
}

TEST_F(GameSettingsTest, AFailedSaveIsReportedAndTheValuesStay) {
    // The parent of the path is made an ordinary file, so the save fails whatever rights the user
    // has.
    GameSettings::save_path = user_.file("blocker/settings.cfg");
    user_.write("blocker", "a file where the folder should be");
    GameSettings::master = 0.3;
    ConsoleCapture capture;
    EXPECT_FALSE(GameSettings::save_settings());
    EXPECT_EQ(capture.count_problems("settings.cfg"), 1);
    EXPECT_EQ(GameSettings::master, 0.3);
}

TEST_F(GameSettingsTest, ADamagedFileIsKeptBesideBeforeTheFirstSave) {
    struct Case {
        // A std::string keeps the zero bytes of the first case, at which a C string would end.
        std::string text;
        double master_after;  // what could still be read stays in force
    };
    // When the file is not text nothing is taken from it, and master stays at 0.9. In the other
    // rows the good line before the damage still counts, which gives 0.4.
    const Case cases[] = {
        {"[audio]\nmaster=0.4\n" + std::string("\0\x01\xff\0", 4), 0.9},  // not text
        {"[audio]\nmaster=0.4\nmusic=0.5 0.6\n", 0.4},                  // broken line
        {"[audio]\nmaster=0.4\n[video]\nfullscreen=\"yes\"\n", 0.4},     // mistyped value
        {"[audio]\nmaster=0.4\n[video]\nresolution=[1600]\n", 0.4},      // not a pair
    };
    for (const auto& c : cases) {
        reset_app_services_for_tests();
        // Files left from the case before would spoil the count of kept copies, which must be
        // exactly one.
        for (const auto& e : fs::directory_iterator(user_.path())) fs::remove_all(e.path());
        ConsoleCapture capture;
        load(c.text);
        EXPECT_EQ(GameSettings::master, c.master_after) << c.text;
        // The file is moved during the load, so a later save cannot reach it.
        EXPECT_FALSE(fs::exists(user_.file("settings.cfg"))) << c.text;
        EXPECT_EQ(capture.count_problems("moved aside"), 1) << c.text;

        // The first change writes a fresh file; the damaged one stays beside it as it was.
        GameSettings::music = 0.2;
        ASSERT_TRUE(GameSettings::save_settings()) << c.text;
        std::vector<fs::path> kept;
        for (const auto& e : fs::directory_iterator(user_.path())) {
            if (e.path().filename().string().rfind("settings.cfg.corrupt-", 0) == 0) kept.push_back(e.path());
        }
        ASSERT_EQ(kept.size(), 1u) << c.text;
        EXPECT_EQ(UserFileStore::read_text(kept[0]), c.text);
        EXPECT_NE(user_.read("settings.cfg").find("music=0.2\n"), std::string::npos) << c.text;
    }

    // Values out of their ranges are only normalised: such a file is the player's, not damage.
    reset_app_services_for_tests();
    for (const auto& e : fs::directory_iterator(user_.path())) fs::remove_all(e.path());
    load("[video]\nmsaa=8\nscreen=-3\nwindow_mode=\"kiosk\"\n");
    EXPECT_TRUE(fs::exists(user_.file("settings.cfg")));
    // One entry in the folder means that no copy was set aside.
    EXPECT_EQ(std::distance(fs::directory_iterator(user_.path()), fs::directory_iterator()), 1);
}

// The name already has 244 characters. Adding .corrupt- makes 253, and a date with time goes
// beyond the 255 that common file systems allow, so the move fails. The damaged file then stays at
// the save path, and saving has to refuse instead of overwriting it.
TEST_F(GameSettingsTest, ADamagedFileThatCannotBeMovedAsideIsNeverSavedOver) {
    // A name so long that the ".corrupt-<date-time>" one exceeds what the file system allows.
    GameSettings::save_path = user_.file(std::string(240, 's') + ".cfg");
    const std::string garbage("\0\x01\x02 garbage", 12);
    user_.write(GameSettings::save_path.filename().string(), garbage);
    ConsoleCapture capture;
    GameSettings::load_settings();
    GameSettings::master = 0.2;
    EXPECT_FALSE(GameSettings::save_settings());
    EXPECT_EQ(UserFileStore::read_text(GameSettings::save_path), garbage);
    EXPECT_GE(capture.errors().size(), 2u);
}

TEST_F(GameSettingsTest, SafeStartSavesToTheRecoveryFileAndLeavesSettingsUntouched) {
    // Holds values that a safe start overrides, such as fullscreen and quality, next to ones it
    // leaves alone, the volume and a key.
    const std::string own =
        "[audio]\nmaster=0.4\n[video]\nfullscreen=true\ngraphics_quality=\"high\"\n"
        "animated_menu_heroes=true\n[input]\nbuy1=90\n";
    load(own);
    FakeDisplay display;
    DisplayBackend::install(&display);
    GameSettings::apply_launch_options({"--ui", "lobby", "--safe-start"});

    EXPECT_EQ(GameSettings::master, 0.4);          // kept from settings.cfg
    EXPECT_EQ(GameSettings::keybind("buy1"), 90);  // kept from settings.cfg
    EXPECT_FALSE(GameSettings::fullscreen);
    EXPECT_EQ(GameSettings::window_mode, "windowed");
    EXPECT_TRUE(GameSettings::custom_resolution);
    EXPECT_EQ(GameSettings::window_resolution, QSize(1280, 720));
    EXPECT_EQ(GameSettings::graphics_quality, "low");
    EXPECT_EQ(GameSettings::graphics_msaa, 0);
    EXPECT_FALSE(GameSettings::graphics_shadows);
    EXPECT_EQ(GameSettings::graphics_shadow_size, 1024);
    EXPECT_EQ(GameSettings::graphics_weather, 0.35);
    EXPECT_FALSE(GameSettings::animated_menu_heroes);
    EXPECT_EQ(display.fps, 60);
    // Match and hero normally keep the gameplay limit; here that limit is itself 60, so all three
    // screens get 60.
    for (const char* screen : {"lobby", "match", "hero"}) {
        EXPECT_EQ(GameSettings::frame_limit_for_screen(screen, display.fps), 60) << screen;
    }

    GameSettings::music = 0.1;
    ASSERT_TRUE(GameSettings::save_settings());
    EXPECT_EQ(user_.read("settings.cfg"), own);
    EXPECT_NE(user_.read("recovery_settings.cfg").find("music=0.1\n"), std::string::npos);

    // A normal start finds the player's own file again and never reads the recovery file.
    reset_app_services_for_tests();
    GameSettings::load_settings();
    // Neither argument is the exact option, so both are ignored: the name must match as a whole.
    GameSettings::apply_launch_options({"--safe-startup", "safe-start"});
    // The player's file has no music line, so the default comes back; 0.1 would mean the recovery
    // file had been read.
    EXPECT_EQ(GameSettings::music, 0.7);
    EXPECT_EQ(GameSettings::graphics_quality, "high");
    EXPECT_EQ(GameSettings::current_path(), user_.file("settings.cfg"));
}

// A gameplay limit of 0 means no limit. Match and hero return it unchanged, so 0 stays 0; the
// other screens get the smaller of the limit and 60, with 0 giving 60. A lobby at 30 thus stays at
// 30.
TEST(GameSettingsFrameCap, MenusAreCappedAtSixtyGameplayKeepsItsLimit) {
    struct Case {
        const char* screen;
        int gameplay;
        int expected;
    };
    const Case cases[] = {{"lobby", 0, 60},      {"lobby", 144, 60}, {"lobby", 30, 30},
                          {"match", 0, 0},       {"hero", 144, 144}, {"loading", 0, 60},
                          {"settings", 240, 60}, {"match", 30, 30}};
    for (const auto& c : cases) {
        EXPECT_EQ(GameSettings::frame_limit_for_screen(c.screen, c.gameplay), c.expected)
            << c.screen << " " << c.gameplay;
    }
}

TEST_F(GameSettingsTest, KeyBindingsAreSavedLoadedAndReset) {
    // The settings screen's swap: buy1 takes reroll's key, reroll takes buy1's old one.
    const int old_buy1 = GameSettings::keybind("buy1");
    GameSettings::set_bind("reroll", old_buy1);
    GameSettings::set_bind("buy1", 'R');
    GameSettings::set_bind("jump", 'J');  // not an action: ignored
    ASSERT_TRUE(GameSettings::save_settings());

    reset_app_services_for_tests();
    GameSettings::load_settings();
    EXPECT_EQ(GameSettings::keybind("buy1"), 'R');
    EXPECT_EQ(GameSettings::keybind("reroll"), 'Q');
    EXPECT_EQ(GameSettings::keybind("jump"), 0);

    // Only the actions in the file are replaced.
    reset_app_services_for_tests();
    ConsoleCapture quiet;
    load("[input]\nshop=112\ntalent=\"T\"\n");
    EXPECT_EQ(GameSettings::keybind("shop"), 112);
    EXPECT_EQ(GameSettings::keybind("talent"), 'T');
    EXPECT_EQ(GameSettings::keybind("buy1"), 'Q');

    GameSettings::reset_binds();
    ASSERT_TRUE(GameSettings::save_settings());
    EXPECT_NE(user_.read("settings.cfg")
                  .find("[input]\nbuy1=81\nbuy2=87\nbuy3=69\nreroll=82\n"
                        "shop=83\ntalent=84\nbuild=73\n"),
              std::string::npos);
}

TEST_F(GameSettingsTest, WindowIsSizedToTheUsableAreaAndTheCursorRestoredOnce) {
    FakeDisplay display;
    DisplayBackend::install(&display);
    display.mouse = QPoint(5000, 5000);  // outside the window after the change

    // A custom size larger than the screen: usable size less 16 x 40, centred.
    GameSettings::custom_resolution = true;
    GameSettings::window_resolution = QSize(3840, 2160);
    GameSettings::apply_video();
    // 1920 - 16 = 1904 and 1040 - 40 = 1000. Half of what is left over gives the position, (8,
    // 20).
    EXPECT_EQ(display.size, QSize(1904, 1000));
    EXPECT_EQ(display.position, QPoint(8, 20));

    // Borderless fills the usable area; leaving it for windowed without a custom size goes
    // back to the stored resolution, centred.
    GameSettings::custom_resolution = false;
    GameSettings::window_resolution = QSize(1280, 720);
    GameSettings::window_mode = "borderless";
    GameSettings::apply_video();
    EXPECT_TRUE(display.no_border);
    EXPECT_EQ(display.size, QSize(1920, 1040));
    GameSettings::window_mode = "windowed";
    GameSettings::apply_video();
    EXPECT_FALSE(display.no_border);
    EXPECT_EQ(display.size, QSize(1280, 720));
    // (1920 - 1280) / 2 = 320 and (1040 - 720) / 2 = 160: centring uses the usable area, not the
    // whole screen, which would give 180.
    EXPECT_EQ(display.position, QPoint(320, 160));

    // Staying windowed without a custom size: nothing moves, no restore is started.
    const auto pending = display.scheduled.size();
    // A position that centring would not produce shows whether the window was touched.
    display.position = QPoint(3, 4);
    GameSettings::apply_video();
    EXPECT_EQ(display.position, QPoint(3, 4));
    EXPECT_EQ(display.scheduled.size(), pending);

    // Three quick changes: only the newest restore touches the cursor.
    EXPECT_EQ(display.scheduled.size(), 3u);
    display.run_scheduled();
    EXPECT_EQ(display.warps, 1);
    EXPECT_EQ(display.cursor_resets, 2);
    // The revision rose once for each of the three window changes and not for the fourth apply,
    // which moved nothing.
    EXPECT_EQ(GameSettings::_display_revision, 3);

    // A screen index beyond the screens present goes to the last screen.
    display.areas.push_back(QRect(1920, 0, 2560, 1400));
    // The index is limited when used, not when stored: 7 selects the last screen, number 1, and
    // stays 7 in the settings.
    GameSettings::screen_index = 7;
    GameSettings::apply_video();
    EXPECT_EQ(display.screen, 1);
    EXPECT_EQ(GameSettings::screen_index, 7);
}

TEST_F(GameSettingsTest, HeadlessDisplayKeepsTheWindowButAppliesTheGraphics) {
    FakeDisplay display;
    display.headless = true;
    DisplayBackend::install(&display);
    GameSettings::custom_resolution = true;
    GameSettings::window_resolution = QSize(800, 600);
    GameSettings::apply_video();
    // The window keeps the fake's start size, whereas the shadow size moves from 0 to 2048, which
    // shows that the graphics part ran.
    EXPECT_EQ(display.size, QSize(1280, 720));
    EXPECT_TRUE(display.scheduled.empty());
    EXPECT_EQ(display.shadow_size, 2048);
}

TEST_F(GameSettingsTest, PresetsAndTheGraphicsReset) {
    GameSettings::dim_menu = true;
    GameSettings::graphics_advanced = true;
    GameSettings::use_preset("high");
    EXPECT_EQ(GameSettings::graphics_model_quality, "high");
    EXPECT_EQ(GameSettings::graphics_msaa, 4);
    EXPECT_EQ(GameSettings::graphics_shadow_size, 4096);
    EXPECT_TRUE(GameSettings::graphics_glow);
    EXPECT_TRUE(GameSettings::graphics_advanced);  // presets leave the mode alone

    GameSettings::use_preset("nonsense");  // "auto" copies the medium row
    EXPECT_EQ(GameSettings::graphics_quality, "auto");
    EXPECT_EQ(GameSettings::graphics_model_quality, "medium");
    EXPECT_EQ(GameSettings::graphics_scale, 0.85);

    // The low preset moves the values off their defaults, so the reset has something to undo.
    GameSettings::use_preset("low");
    GameSettings::reset_graphics();
    EXPECT_EQ(GameSettings::graphics_quality, "auto");
    EXPECT_FALSE(GameSettings::graphics_advanced);
    EXPECT_EQ(GameSettings::graphics_msaa, 2);
    // The reset turns dim_menu off, although a file saved from the defaults has it on, so a reset
    // is not the same as starting afresh.
    EXPECT_FALSE(GameSettings::dim_menu);
}
