/*
 * Drives the settings screen with synthetic clicks and key presses, then checks its controls, the
 * static GameSettings values, the audio mixer and the saved file. click() runs frames after the
 * press, but a bare harness key press does not, so settle() follows where the outcome may need
 * frames to appear. To tell a saved value from one still in memory, the cases overwrite the memory
 * and load the file again.
 */
#include "ui/screens/settings_screen.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QSlider>

#include "app_core/audio_mixer.h"
#include "app_core/game_audio.h"
#include "app_core/game_settings.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/slider_field.h"
#include "ui/screens/settings_screen_fixture.h"

namespace {

TEST_F(SettingsScreenTest, TabsSwitchWithOneGoldRuleAndTheShownTabIsNotRebuilt) {
    EXPECT_EQ(screen_->active_tab, 0);
    // Starts away from tab 0 and ends on it, so each click is a real switch and the key rows are
    // back for the capture below.
    for (int tab : {1, 2, 3, 0}) {
        click(QString("SettingsTab_%1").arg(tab));
        EXPECT_EQ(screen_->active_tab, tab);
        for (int i = 0; i < SettingsScreen::TAB_COUNT; ++i) {
            // Looked up inside the tab's own button, because each tab has a child of this name.
            Control* rule = harness_->find(QString("SettingsTab_%1").arg(i))->find("ActiveRule");
            EXPECT_EQ(rule->isVisible(), i == tab) << "tab " << tab << " rule " << i;
        }
    }
    // The slider of tab 1 is gone, not hidden, so a pointer to a tab's control must not be kept
    // across a switch.
    EXPECT_TRUE(harness_->find("MasterVolume") == nullptr);

    // A capture goes on through a press of the shown tab and a search that points at it.
    click("Key_buy1");
    // Kept for its address: a rebuild of the tab would put a different button under this name.
    Control* button = harness_->find("Key_buy1");
    screen_->body()->set_scroll_v(40);
    click("SettingsTab_0");
    screen_->_find_setting("клав");
    settle();
    EXPECT_EQ(screen_->capturing(), "buy1");
    EXPECT_EQ(harness_->find("Key_buy1"), button);
    EXPECT_EQ(text_of("Key_buy1"), "…");
}

TEST_F(SettingsScreenTest, SearchFindsTheTabOfAWordOrAPartOfOne) {
    struct Row {
        const char* query;
        int tab;
        bool top;
    };
    // Tab -1 means no match. "  Пинг " has blanks and a capital and still finds tab 2, so queries
    // are trimmed and matched without regard to case.
    const Row rows[] = {
        {"к", 0, false},     {"э", 1, false},     {"т", 1, false},      {"FPS", 2, true},
        {"тени", 2, false},  {"  Пинг ", 2, true}, {"громкость", 1, false}, {"редактор карт", 3, false},
        {"   ", -1, false},  {"", -1, false},     {"zzz", -1, false},
    };
    for (const Row& row : rows) {
        // Seeded with the wrong answer, so the check passes only if search_tab() writes the flag.
        // For "zzz" it starts true and must come back false, though no tab matched.
        bool top = !row.top;
        EXPECT_EQ(SettingsScreen::search_tab(QString::fromUtf8(row.query), &top), row.tab) << row.query;
        EXPECT_EQ(top, row.top) << row.query;
    }

    // Through the field ("ф" is in "эффект" before "граф"): typing selects; blanks and unknown words leave the tab alone.
    harness_->find_as<LineEditField>("SettingsSearch")->grab_focus();
    // The field takes the event's text, not its key code, so P need not fit the letter.
    harness_->key(Qt::Key_P, QString::fromUtf8("ф"));
    EXPECT_EQ(harness_->find_as<LineEditField>("SettingsSearch")->text().toStdString(), "ф");
    settle();
    EXPECT_EQ(screen_->active_tab, 1);
    screen_->_find_setting("   ");
    screen_->_find_setting("zzz");
    EXPECT_EQ(screen_->active_tab, 1);

    // "пинг" on the graphics tab scrolled down goes back to its top.
    screen_->select_tab(2);
    settle();
    screen_->body()->set_scroll_v(500);
    settle();
    // Without a real scroll here, the final 0 would prove nothing.
    ASSERT_GT(screen_->body()->scroll_v(), 0);
    screen_->_find_setting(QString::fromUtf8("пинг"));
    settle();
    EXPECT_EQ(screen_->body()->scroll_v(), 0);
}

TEST_F(SettingsScreenTest, KeyCaptureSwapsCancelsAndSurvivesHidingTheScreen) {
    int closed = 0;
    QObject::connect(screen_, &SettingsScreenSeam::closed, screen_, [&closed] { ++closed; });
    // One letter per action in BIND_ACTIONS order: buy1 has Q, buy2 has W, and the sixth, T,
    // belongs to talent.
    EXPECT_EQ(shown_keys(), "QWERSTI");
    EXPECT_FALSE(saved());

    // Binding W to buy1 gives buy2 the Q, and both reach the file.
    click("Key_buy1");
    EXPECT_EQ(text_of("Key_buy1"), "…");
    EXPECT_EQ(text_of("CaptureHint"), "Нажми новую клавишу для «Покупка скилла 1».");
    harness_->key(Qt::Key_W, "w");
    settle();
    EXPECT_EQ(screen_->capturing(), "");
    EXPECT_EQ(shown_keys(), "WQERSTI");
    EXPECT_EQ(text_of("QuickKey_buy1"), "W");
    // saved_keys() resets the bindings before loading, so a swap held only in memory would read
    // back as QWERSTI.
    EXPECT_EQ(saved_keys(), "WQERSTI");

    // A capture started from a quick-buy key marks the row; Escape cancels and keeps the window.
    click("QuickKey_reroll");
    EXPECT_EQ(text_of("Key_reroll"), "…");
    harness_->key(Qt::Key_Escape);
    settle();
    EXPECT_EQ(screen_->capturing(), "");
    EXPECT_EQ(shown_keys(), "WQERSTI");
    EXPECT_EQ(closed, 0);

    // Auto-repeated presses and releases bind nothing.
    click("Key_shop");
    // The last argument marks an auto-repeat. Both events go straight to _handle_key() so its
    // result can be checked: false means the key was not taken.
    const QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "y", true);
    const QKeyEvent release(QEvent::KeyRelease, Qt::Key_Y, Qt::NoModifier, "y");
    EXPECT_FALSE(screen_->_handle_key(repeat));
    EXPECT_FALSE(screen_->_handle_key(release));
    EXPECT_EQ(screen_->capturing(), "shop");
    harness_->key(Qt::Key_Escape);
    settle();

    // A capture left running while hidden binds on the next press after showing again.
    click("Key_talent");
    screen_->hide();
    harness_->key(Qt::Key_X, "x");
    settle();
    EXPECT_EQ(screen_->capturing(), "talent") << "a hidden screen took a key";
    screen_->show();
    harness_->key(Qt::Key_X, "x");
    settle();
    // X was free, so nothing swaps and only talent's letter changes, T to X.
    EXPECT_EQ(shown_keys(), "WQERSXI");

    // Escape without a capture closes.
    harness_->key(Qt::Key_Escape);
    EXPECT_EQ(closed, 1);

    click("ResetKeys");
    EXPECT_EQ(shown_keys(), "QWERSTI");
    EXPECT_EQ(saved_keys(), "QWERSTI");
}

TEST_F(SettingsScreenTest, VolumeSlidersApplyAndSaveEveryStep) {
    click("SettingsTab_1");
    EXPECT_FALSE(saved()) << "building the sliders at their values changed something";
    struct Row {
        const char* slider;
        // Points at the live setting, so the test can read and overwrite what the slider changes.
        double* setting;
        const char* bus;
        const char* start;
    };
    const Row rows[] = {
        {"MasterVolume", &GameSettings::master, "Master", "90%"},
        {"MusicVolume", &GameSettings::music, "Music", "70%"},
        {"EffectsVolume", &GameSettings::sfx, "SFX", "85%"},
    };
    for (const Row& row : rows) {
        auto* slider = harness_->find_as<SliderField>(row.slider);
        ASSERT_TRUE(slider) << row.slider;
        const QString readout = QString(row.slider) + "Readout";
        EXPECT_EQ(text_of(readout), row.start);
        // The slider counts whole percents and the setting holds a fraction: 42 becomes 0.42.
        slider->slider()->setValue(42);
        EXPECT_EQ(text_of(readout), "42%");
        EXPECT_DOUBLE_EQ(*row.setting, 0.42);
        EXPECT_FALSE(GameAudio::mixer().bus(row.bus)->mute);
        slider->slider()->setValue(0);
        EXPECT_EQ(text_of(readout), "0%");
        EXPECT_TRUE(GameAudio::mixer().bus(row.bus)->mute) << row.bus;
        *row.setting = 0.5;
        // Memory was just set to 0.5, so 0.0 can only come from the file. Had only the earlier
        // step been saved, this would load 0.42.
        GameSettings::load_settings();
        EXPECT_EQ(*row.setting, 0.0) << row.slider << " was not saved";
    }
}

TEST_F(SettingsScreenTest, LeaveIsShownOnlyInAMatchAndArmedByTheFirstPress) {
    int leave = 0;
    QObject::connect(screen_, &SettingsScreenSeam::leave_match_requested, screen_, [&leave] { ++leave; });
    EXPECT_FALSE(harness_->find("SettingsLeave")->isVisible());
    screen_->set_in_match(true);
    ASSERT_TRUE(harness_->find("SettingsLeave")->isVisible());
    click("SettingsLeave");
    EXPECT_EQ(text_of("SettingsLeave"), "Подтвердить выход");
    EXPECT_EQ(leave, 0);
    // Reopening during the match disarms.
    screen_->set_in_match(true);
    // The state was already true, so set_in_match() has to disarm even when its value does not
    // change.
    EXPECT_EQ(text_of("SettingsLeave"), "Выйти из матча");
    click("SettingsLeave");
    EXPECT_EQ(leave, 0);
    click("SettingsLeave");
    EXPECT_EQ(leave, 1);
    screen_->set_in_match(false);
    EXPECT_FALSE(harness_->find("SettingsLeave")->isVisible());
}

TEST_F(SettingsScreenTest, ButtonsEmitTheirSignals) {
    int closed = 0;
    QObject::connect(screen_, &SettingsScreenSeam::closed, screen_, [&closed] { ++closed; });
    int cards = 0;
    QObject::connect(screen_, &SettingsScreenSeam::editor_requested, screen_, [&cards] { ++cards; });
    int heroes = 0;
    QObject::connect(screen_, &SettingsScreenSeam::hero_editor_requested, screen_, [&heroes] { ++heroes; });
    click("SettingsClose");
    // This click still lands after the first one, so the screen does not hide itself on closed;
    // that is left to the listener.
    click("SettingsDone");
    EXPECT_EQ(closed, 2);
    click("SettingsTab_3");
    click("CardEditorButton");
    click("HeroEditorButton");
    EXPECT_EQ(cards, 1);
    EXPECT_EQ(heroes, 1);
    EXPECT_EQ(closed, 2);
}

TEST_F(SettingsScreenTest, ScreenshotsOfEveryTab) {
    // Indexed by tab number, so it needs a name for each of the TAB_COUNT tabs, in tab order.
    const char* names[] = {"controls", "sound", "graphics_top", "development"};
    for (QSize window : {QSize(1280, 720), QSize(1920, 1080)}) {
        harness_->resize(window);
        settle();
        screen_->set_in_match(window.width() == 1920);
        for (int tab = 0; tab < SettingsScreen::TAB_COUNT; ++tab) {
            screen_->select_tab(tab);
            settle(30);
            const QImage image = harness_->render();
            const QString suffix = window.width() == 1920 ? "" : "_720";
            // Only a returned path is checked; the picture is not compared with a reference.
            EXPECT_FALSE(UiHarness::save(image, QString("settings_%1%2.png").arg(names[tab], suffix)).isEmpty());
        }
    }
}

}  // namespace

TEST_F(SettingsScreenTest, BackdropBlursTheFrameBehindOnlyWhereADisplayExists) {
    // No source: the dark tone alone.
    screen_->setVisible(false);
    screen_->setVisible(true);
    EXPECT_TRUE(screen_->backdrop_image().isNull());

    // A frame of hard stripes comes back soft: neighbouring columns no longer jump.
    QImage frame(200, 100, QImage::Format_RGB32);
    // Stripes are ten columns wide: 0 to 9 black, 10 to 19 white, and so on.
    for (int x = 0; x < frame.width(); ++x)
        for (int y = 0; y < frame.height(); ++y)
            frame.setPixel(x, y, (x / 10) % 2 ? 0xffffffff : 0xff000000);
    int reads = 0;
    screen_->set_backdrop_source([&] {
        ++reads;
        return frame;
    });
    screen_->setVisible(false);
    screen_->setVisible(true);
    const QImage blurred = screen_->backdrop_image();
    ASSERT_EQ(blurred.size(), frame.size());
    // Setting the source and hiding the screen read nothing; the one read comes from showing it.
    EXPECT_EQ(reads, 1);
    // Columns 9 and 10 lie on either side of the first stripe edge. The raw frame jumps there from
    // 0 to 255, and the blur must bring that down to 127 or less.
    const int step = std::abs(qGray(blurred.pixel(10, 50)) - qGray(blurred.pixel(9, 50)));
    EXPECT_LT(step, 128);
    // Shown again over another screen, it reads the frame again.
    screen_->setVisible(false);
    screen_->setVisible(true);
    EXPECT_EQ(reads, 2);
}
