/*
 * Works the graphics tab of the settings window as a player would and compares the controls with
 * GameSettings, the settings file and a fake display. The tests set stored values first, then
 * rebuild the screen and open the tab. Display choices stay pending until "ApplyDisplay" is
 * clicked, while quality choices take effect at once and are saved. To prove a save, a test spoils
 * the value in memory and calls load_settings(), so the right value can come only from the file.
 * The last tests cover the drop-down lists, which live in the scene as proxies of popup windows.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QGraphicsProxyWidget>
#include <QComboBox>
#include <QSlider>

#include "app_core/display_backend.h"
#include "app_core/fake_display.h"
#include "app_core/game_settings.h"
#include "app_core/graphics_quality.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/slider_field.h"
#include "ui/kit/ui_kit.h"
#include "ui/kit/menu_skin.h"
#include "ui/screens/settings_screen_fixture.h"

namespace {

class SettingsGraphicsTest : public SettingsScreenTest {
  protected:
    // Tests install the address of a local FakeDisplay, which no longer exists when this runs, so
    // the backend is reset before the base class tears down.
    void TearDown() override {
        DisplayBackend::reset_for_tests();
        GraphicsQuality::reset_for_tests();
        SettingsScreenTest::TearDown();
    }
    void open() {
        screen_->select_tab(2);
        settle();
    }
    // Reports a missing box as a failure and returns null. checked() then gives false, so even an
    // EXPECT_FALSE on a missing box does not pass unnoticed.
    CheckField* box(const QString& name) {
        auto* field = harness_->find_as<CheckField>(name);
        EXPECT_TRUE(field) << name.toStdString();
        return field;
    }
    bool checked(const QString& name) { return box(name) && box(name)->is_checked(); }
    // A press on a check box as the player makes it; the tab may rebuild behind it.
    void toggle(const QString& name) {
        box(name)->check_box()->click();
        settle();
    }
    ComboField* combo(const QString& name) { return harness_->find_as<ComboField>(name); }
    QStringList entries(const QString& name) {
        QStringList out;
        ComboField* field = combo(name);
        // A missing field gives an empty list, because the loop tests the pointer before it asks
        // for the count.
        for (int i = 0; field && i < field->item_count(); ++i) out << field->item_text(i);
        return out;
    }
};

TEST_F(SettingsGraphicsTest, TheNearestAspectKeepsSixteenByNineUnlessAnotherIsStrictlyNearer) {
    // The indexes stand for 4:3, 16:10, 16:9 and 21:9. 1366 / 768 is 1.779, nearest to 16:9
    // (1.778); 2560 / 1080 is 2.37 and goes to 21:9. A square is nearest to 4:3, and a height of
    // zero has to give the widest without dividing into nonsense.
    const std::pair<QSize, int> rows[] = {
        {{2560, 1080}, 3}, {{1920, 1200}, 1}, {{1366, 768}, 2}, {{1024, 768}, 0},
        {{1920, 1080}, 2}, {{3440, 1440}, 3}, {{800, 0}, 3},    {{1000, 1000}, 0},
    };
    for (const auto& [size, aspect] : rows)
        EXPECT_EQ(SettingsScreen::nearest_aspect(size), aspect) << size.width() << "x" << size.height();
}

TEST_F(SettingsGraphicsTest, AStoredOddSizeIsAppendedAndSelected) {
    // This size counts as 16:9, so the tab lists the five sizes of that aspect and adds the stored
    // one at the end, at index 5.
    GameSettings::window_resolution = QSize(1366, 768);
    // The screen is made again because the setting was changed after it was built.
    rebuild();
    open();
    EXPECT_EQ(entries("GraphicsResolution"),
              QStringList({"1280 × 720", "1600 × 900", "1920 × 1080", "2560 × 1440", "3840 × 2160", "1366 × 768"}));
    EXPECT_EQ(combo("GraphicsResolution")->selected(), 5);
    EXPECT_TRUE(checked("CurrentResolution"));
    EXPECT_FALSE(checked("CustomResolution"));
    // While the screen's current resolution is in use the size list is locked, but the choice of
    // the screen stays open.
    EXPECT_TRUE(combo("GraphicsResolution")->is_disabled());
    EXPECT_FALSE(combo("GraphicsScreen")->is_disabled());
}

TEST_F(SettingsGraphicsTest, DisplayChoicesWaitForApply) {
    FakeDisplay display;
    // Added to the one screen the fake starts with, so the list offers two.
    display.areas.push_back(QRect(1920, 0, 2560, 1400));
    display.size = QSize(1920, 1080);  // the screen's own size: no size of the window's own
    DisplayBackend::install(&display);
    rebuild();
    open();
    EXPECT_EQ(entries("GraphicsScreen"), QStringList({"Экран 1", "Экран 2"}));

    // Pressing the already checked round box keeps it checked.
    toggle("CurrentResolution");
    EXPECT_TRUE(checked("CurrentResolution"));
    toggle("CustomResolution");
    ASSERT_TRUE(checked("CustomResolution"));
    // Changing the aspect refills the size list with 4:3 sizes. The entry then selected, 1600 ×
    // 1200, is the one that Apply stores further down.
    click("Aspect_0");
    EXPECT_EQ(entries("GraphicsResolution"), QStringList({"1024 × 768", "1280 × 960", "1600 × 1200"}));
    EXPECT_EQ(combo("GraphicsResolution")->selected(), 2);
    ComboField* mode = combo("GraphicsWindowMode");
    mode->combo()->setCurrentIndex(1);
    // QComboBox emits activated just for a choice made by the user, not for setCurrentIndex(), so
    // the test sends it by hand.
    emit mode->combo()->activated(1);
    ComboField* screen = combo("GraphicsScreen");
    screen->combo()->setCurrentIndex(1);
    emit screen->combo()->activated(1);

    // Nothing has reached the window or the settings; a round trip through another tab keeps it.
    EXPECT_EQ(display.size, QSize(1920, 1080));
    EXPECT_EQ(display.screen, 0);
    EXPECT_FALSE(GameSettings::custom_resolution);
    EXPECT_EQ(GameSettings::window_resolution, QSize(1920, 1080));
    // No settings file exists yet, which shows that the pending choices were not written either.
    EXPECT_FALSE(std::filesystem::exists(GameSettings::current_path()));
    screen_->select_tab(0);
    open();
    EXPECT_EQ(combo("GraphicsResolution")->selected(), 2);
    EXPECT_EQ(combo("GraphicsScreen")->selected(), 1);

    // One press stores the size, the window mode and the screen together, moves the window to the
    // second screen and writes the file.
    click("ApplyDisplay");
    EXPECT_TRUE(GameSettings::custom_resolution);
    EXPECT_EQ(GameSettings::window_resolution, QSize(1600, 1200));
    EXPECT_EQ(GameSettings::window_mode, "borderless");
    EXPECT_FALSE(GameSettings::fullscreen);
    EXPECT_EQ(GameSettings::screen_index, 1);
    EXPECT_EQ(display.screen, 1);
    EXPECT_TRUE(std::filesystem::exists(GameSettings::current_path()));
}

// Beside "Текущее разрешение экрана" stands the pending screen's whole size, not the part of it
// that task bars leave.
TEST_F(SettingsGraphicsTest, TheScreensResolutionIsItsWholeSize) {
    FakeDisplay display;
    // The areas are 40 pixels lower than the sizes, so a tab that read the wrong one would show
    // 1040 or 1400 and not 1080 or 1440.
    display.areas = {QRect(0, 0, 1920, 1040), QRect(1920, 0, 2560, 1400)};
    display.sizes = {QSize(1920, 1080), QSize(2560, 1440)};
    display.no_border = true;
    display.size = QSize(1920, 1040);
    DisplayBackend::install(&display);
    for (const auto& [screen, shown] : {std::pair{0, "1920 × 1080"}, std::pair{1, "2560 × 1440"}}) {
        GameSettings::screen_index = screen;
        rebuild();
        open();
        EXPECT_TRUE(checked("CurrentResolution")) << screen;
        EXPECT_EQ(text_of("CurrentSize"), shown) << screen;
    }
}

// The tab shows the stored display choices whatever size the window has, so "ПРИМЕНИТЬ"
// pressed without a touch stores what was stored and leaves the window as it is.
TEST_F(SettingsGraphicsTest, TheDisplayChoicesAreTheStoredOnesWhateverTheWindowsSize) {
    FakeDisplay display;
    // The window differs from both stored sizes, so a tab that showed the window's size would be
    // found out.
    display.size = QSize(1280, 720);
    DisplayBackend::install(&display);
    const struct {
        bool custom;
        QSize stored;
        const char* shown;
    } rows[] = {{false, {1920, 1080}, "1920 × 1080"}, {true, {1600, 900}, "1600 × 900"}};
    // The order of the rows matters because they share one display: the row without a custom size
    // expects the window still at 1280x720, and the custom row then resizes it to 1600x900.
    for (const auto& row : rows) {
        GameSettings::custom_resolution = row.custom;
        GameSettings::window_resolution = row.stored;
        rebuild();
        open();
        EXPECT_EQ(checked("CustomResolution"), row.custom) << row.shown;
        EXPECT_EQ(checked("CurrentResolution"), !row.custom) << row.shown;
        ComboField* sizes = combo("GraphicsResolution");
        EXPECT_EQ(sizes->item_text(sizes->selected()), row.shown);
        EXPECT_EQ(combo("GraphicsWindowMode")->selected(), 0);
        click("ApplyDisplay");
        EXPECT_EQ(GameSettings::custom_resolution, row.custom) << row.shown;
        EXPECT_EQ(GameSettings::window_resolution, row.stored) << row.shown;
        // Without a custom size a plain window keeps the size it has.
        EXPECT_EQ(display.size, row.custom ? row.stored : QSize(1280, 720)) << row.shown;
        // Both settings are made wrong in memory, so the values read after load_settings() must
        // come from the file that Apply wrote.
        GameSettings::custom_resolution = !row.custom;
        GameSettings::window_resolution = QSize(800, 600);
        GameSettings::load_settings();
        EXPECT_EQ(GameSettings::custom_resolution, row.custom) << "saved, " << row.shown;
        EXPECT_EQ(GameSettings::window_resolution, row.stored) << "saved, " << row.shown;
    }
}

TEST_F(SettingsGraphicsTest, PresetsFillTheAdvancedBlockAndSimpleModeBringsThemBack) {
    open();
    EXPECT_EQ(text_of("ProfileNote"),
              "Авто: среднее качество на ПК. Разрешение 3D — 85%. Динамические тени. Сглаживание 2×.");
    EXPECT_EQ(text_of("GraphicsPresetName"), "Авто");
    // In simple mode the advanced controls show what the preset gives but cannot be changed.
    EXPECT_TRUE(box("Glow")->is_disabled());
    EXPECT_TRUE(harness_->find_as<SliderField>("RenderScale")->is_disabled());

    // The slider's steps are the presets in order: 0 auto, 1 low, 2 medium, 3 high.
    harness_->find_as<SliderField>("GraphicsPreset")->slider()->setValue(3);
    settle();
    EXPECT_EQ(GameSettings::graphics_quality, "high");
    EXPECT_EQ(text_of("GraphicsPresetName"), "Высокое");
    for (const char* name : {"ModelQuality_2", "Msaa_2", "ShadowQuality_2", "Glow", "DynamicShadows"})
        EXPECT_TRUE(checked(name)) << name;
    EXPECT_EQ(text_of("RenderScaleReadout"), "100%");
    EXPECT_EQ(text_of("WeatherDensityReadout"), "100%");
    EXPECT_EQ(text_of("ProfileNote"), "Разрешение 3D — 100%. Динамические тени. Сглаживание 4×.");

    // The advanced mode frees the single values and in return locks the preset slider, whose name
    // changes to "Вручную".
    toggle("AdvancedGraphics");
    EXPECT_TRUE(GameSettings::graphics_advanced);
    EXPECT_EQ(text_of("GraphicsPresetName"), "Вручную");
    EXPECT_EQ(text_of("ProfileNote"), "Параметры задаются отдельно.");
    EXPECT_TRUE(harness_->find_as<SliderField>("GraphicsPreset")->is_disabled());
    toggle("Msaa_0");
    EXPECT_TRUE(checked("Msaa_0"));
    EXPECT_FALSE(checked("Msaa_2"));
    EXPECT_EQ(GameSettings::graphics_msaa, 0);
    harness_->find_as<SliderField>("RenderScale")->slider()->setValue(3);  // 0.5 + 3 steps of 0.05
    // The comparison is exact, so the stored value has to be the double 0.65 itself, with nothing
    // left over from adding up steps.
    EXPECT_EQ(GameSettings::graphics_scale, 0.65);
    EXPECT_EQ(text_of("RenderScaleReadout"), "65%");

    // Going back to simple mode drops the values set by hand and restores those of the preset
    // still chosen, high: "Msaa_2", which is stored as 4, and a scale of 1.0.
    toggle("SimpleGraphics");
    EXPECT_FALSE(GameSettings::graphics_advanced);
    EXPECT_TRUE(checked("Msaa_2"));
    EXPECT_EQ(GameSettings::graphics_scale, 1.0);
    // -1 is none of the values used here, so the 4 below can come only from the file.
    GameSettings::graphics_msaa = -1;
    GameSettings::load_settings();
    EXPECT_EQ(GameSettings::graphics_msaa, 4) << "the last change was not saved";
}

// A drag of the preset slider with the mouse goes on through every step to where it is let go,
// though each step applies its preset; the tab then shows the preset it ends on.
TEST_F(SettingsGraphicsTest, ThePresetSliderDragsAcrossEveryPresetToWhereItIsReleased) {
    open();
    click("ProcessingLink");
    // A longer wait, so the scroll to the section is over before the slider's place is measured.
    settle(30);
    auto* preset = harness_->find_as<SliderField>("GraphicsPreset");
    ASSERT_TRUE(preset);
    const double width = preset->size().width();
    const double middle = preset->size().height() / 2.0;
    // The path in window pixels, taken before the drag: the tab may rebuild under it.
    std::vector<QPointF> path;
    // 21 points from 9 units inside the left end to 9 units inside the right end; step 10 falls on
    // the middle of the slider.
    for (int step = 0; step <= 20; ++step)
        path.push_back(UiHarness::window_point(preset, QPointF(9 + (width - 18) * step / 20.0, middle)));
    harness_->press(path.front());
    std::vector<std::string> passed;
    for (int step = 1; step <= 20; ++step) {
        harness_->move(path[step]);
        // One settle after each move lets the preset apply, and the tab rebuild, while the button
        // is still held. This is the moment at which a drag could be lost.
        settle(1);
        // A preset is noted just when it differs from the last one, so the list shows the order
        // passed and a step back would appear as an extra entry.
        if (passed.empty() || passed.back() != GameSettings::graphics_quality)
            passed.push_back(GameSettings::graphics_quality);
    }
    EXPECT_EQ(passed, (std::vector<std::string>{"auto", "low", "medium", "high"})) << "every step is applied as it is passed";
    EXPECT_EQ(text_of("GraphicsPresetName"), "Высокое") << "the name follows the drag";
    harness_->release(path.back());
    settle();
    EXPECT_EQ(GameSettings::graphics_quality, "high");
    // Found again because the pointer from before the drag may belong to a slider that a rebuild
    // replaced.
    preset = harness_->find_as<SliderField>("GraphicsPreset");
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->value(), 3.0);
    // The slider must know that the mouse was released, or it would go on following the pointer.
    EXPECT_FALSE(preset->slider()->isSliderDown());
    EXPECT_EQ(text_of("GraphicsPresetName"), "Высокое");
    EXPECT_TRUE(checked("ModelQuality_2"));
    GameSettings::graphics_quality = "auto";
    GameSettings::load_settings();
    EXPECT_EQ(GameSettings::graphics_quality, "high") << "the preset was not saved";
}

TEST_F(SettingsGraphicsTest, ResetKeepsTheDisplayAndTheStatsLineAndTurnsTheDimmingOff) {
    GameSettings::window_resolution = QSize(2560, 1080);
    GameSettings::custom_resolution = true;
    rebuild();
    open();
    EXPECT_TRUE(checked("DimMenu"));
    toggle("ShowPerformanceStats");
    EXPECT_TRUE(GameSettings::show_performance_stats);
    // Turned off in memory so that the load proves the click had saved it.
    GameSettings::show_performance_stats = false;
    GameSettings::load_settings();
    EXPECT_TRUE(GameSettings::show_performance_stats) << "the stats line was not saved";

    // The stored 2560x1080 belongs to 21:9; this picks 16:9 without applying it. After the reset
    // the stored size must be unchanged and the pending 1920 × 1080 still selected.
    click("Aspect_2");  // pending only
    click("ResetGraphics");
    EXPECT_FALSE(GameSettings::dim_menu);
    EXPECT_FALSE(checked("DimMenu"));
    EXPECT_TRUE(checked("ShowPerformanceStats"));
    EXPECT_EQ(GameSettings::window_resolution, QSize(2560, 1080));
    EXPECT_TRUE(GameSettings::custom_resolution);
    EXPECT_EQ(combo("GraphicsResolution")->item_text(combo("GraphicsResolution")->selected()), "1920 × 1080");
}

TEST_F(SettingsGraphicsTest, LinksScrollToTheSectionsAndTheScreenshotShowsBoth) {
    harness_->resize(QSize(1920, 1080));
    open();
    click("ProcessingLink");
    EXPECT_EQ(screen_->body()->scroll_v(), 672);
    // Back to the top, so the next link has to scroll from a known place and not from the section
    // just visited.
    screen_->body()->set_scroll_v(0);
    settle();
    click("DisplayLink");
    EXPECT_EQ(screen_->body()->scroll_v(), 118);
    settle(30);
    EXPECT_FALSE(UiHarness::save(harness_->render(), "settings_graphics.png").isEmpty());
    screen_->body()->set_scroll_v(672);
    settle(30);
    EXPECT_FALSE(UiHarness::save(harness_->render(), "settings_graphics_processing.png").isEmpty());
}

// The size list opens over the window mode field below it: every entry shows and takes its
// click, the last one too, and once the list closes the fields stack as before.
TEST_F(SettingsGraphicsTest, AnOpenListLiesOverTheFieldsBelowIt) {
    harness_->resize(QSize(1920, 1080));
    open();
    // Without a custom resolution the size list is disabled and would not open.
    toggle("CustomResolution");
    ComboField* sizes = combo("GraphicsResolution");
    ComboField* mode = combo("GraphicsWindowMode");
    // The stacking values are noted before the list opens, as opening may raise a field, and are
    // compared again once it has closed.
    const double mode_z = mode->zValue();
    const double sizes_z = sizes->zValue();
    harness_->click(UiHarness::window_point(sizes));
    settle(2);
    QAbstractItemView* list = sizes->combo()->view();
    QWidget* popup = list->window();
    ASSERT_TRUE(list->isVisible());
    // The popup is embedded in the scene through a proxy, so its entries are covered or clicked as
    // parts of the scene, not as a separate window.
    QGraphicsProxyWidget* proxy = popup->graphicsProxyWidget();
    ASSERT_TRUE(proxy);
    const QRectF mode_rect = mode->mapRectToScene(mode->local_rect());
    QPointF last;
    bool over_mode = false;
    for (int row = 0; row < sizes->item_count(); ++row) {
        // The centre of an entry goes from the list's viewport to the popup and then through the
        // proxy to the scene.
        const QPoint at = list->viewport()->mapTo(popup, list->visualRect(list->model()->index(row, 0)).center());
        const QPointF scene = proxy->mapToScene(QPointF(at));
        over_mode = over_mode || mode_rect.contains(scene);
        // The topmost item at the entry's centre must be the list's proxy; a field lying above it
        // would be returned instead and would take the click.
        QGraphicsItem* top = harness_->view().scene()->itemAt(scene, QTransform());
        EXPECT_EQ(top, proxy) << "entry " << row << " is covered";
        last = scene;
    }
    ASSERT_TRUE(over_mode) << "the list no longer reaches the field below; the case is gone";
    // After the loop this is the centre of the last entry, the one farthest down the list.
    harness_->click(last);
    settle(2);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(sizes->selected(), sizes->item_count() - 1);
    EXPECT_EQ(mode->zValue(), mode_z);
    EXPECT_EQ(sizes->zValue(), sizes_z);
}

// Escape in an open list closes the list and nothing else; the next Escape closes the window.
TEST_F(SettingsGraphicsTest, EscapeInAnOpenListClosesOnlyTheList) {
    open();
    int closings = 0;
    QObject::connect(screen_, &SettingsScreen::closed, [&closings] { ++closings; });
    ComboField* screens = combo("GraphicsScreen");
    // This list is enabled without a custom resolution, so no box has to be ticked first.
    harness_->click(UiHarness::window_point(screens));
    settle(2);
    QAbstractItemView* list = screens->combo()->view();
    ASSERT_TRUE(list->isVisible());
    harness_->key(Qt::Key_Escape);
    settle(2);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(closings, 0) << "the window closed with the list";
    harness_->key(Qt::Key_Escape);
    EXPECT_EQ(closings, 1);
}

// Under the game's theme an open list is the menu's dark panel with a lit row under the
// pointer, and its value and entries read at the size of the captions beside them (14), at
// the small window as at the large one.
TEST_F(SettingsGraphicsTest, AnOpenListWearsTheMenuLookAndReadsAsTheCaptionsBesideIt) {
    // Installed before rebuild(), so the controls measured below are made under the theme.
    UiKit::theme().install();
    for (const QSize window : {QSize(1280, 720), QSize(1920, 1080)}) {
        harness_->resize(window);
        rebuild();
        open();
        toggle("CustomResolution");
        ComboField* sizes = combo("GraphicsResolution");
        EXPECT_EQ(sizes->combo()->font().pixelSize(), 14) << "the value";
        harness_->click(UiHarness::window_point(sizes));
        settle(2);
        QAbstractItemView* list = sizes->combo()->view();
        ASSERT_TRUE(list->isVisible());
        EXPECT_EQ(list->font().pixelSize(), 14) << "the entries";
        const QImage picture = harness_->render();
        UiHarness::save(picture, QString("settings_list_%1x%2.png").arg(window.width()).arg(window.height()));

        QGraphicsProxyWidget* proxy = list->window()->graphicsProxyWidget();
        ASSERT_TRUE(proxy);
        // Turns a point of the list's viewport into a scene point, which is then used as a pixel
        // of the rendered picture.
        const auto at = [&](QPoint in_view) {
            return proxy->mapToScene(QPointF(list->viewport()->mapTo(list->window(), in_view))).toPoint();
        };
        // Adds up the differences of the three channels and accepts less than 24 in total, which
        // leaves room for blending.
        const auto near = [](QColor a, QColor b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 24;
        };
        // The row under the pointer, the list's current one, is lit; another shows the panel.
        const int lit_row = list->currentIndex().row();
        // A list without a current entry gives row -1, and the rectangles below would then be
        // empty.
        ASSERT_GE(lit_row, 0);
        const int quiet_row = lit_row == 0 ? 1 : 0;
        const QRect quiet = list->visualRect(list->model()->index(quiet_row, 0));
        // Sampled two pixels from the left edge, to meet the row's background and not its letters.
        EXPECT_TRUE(near(picture.pixelColor(at(QPoint(quiet.left() + 2, quiet.center().y()))), MenuSkin::PANEL))
            << picture.pixelColor(at(QPoint(quiet.left() + 2, quiet.center().y()))).name().toStdString();
        const QRect current = list->visualRect(list->model()->index(lit_row, 0));
        const QColor lit = picture.pixelColor(at(QPoint(current.left() + 2, current.center().y())));
        EXPECT_FALSE(near(lit, MenuSkin::PANEL)) << "the chosen row is not lit";
        // Differing from the panel is not enough, as a black bar would too: the three channels
        // must add up to more than 72, which is brighter than the grey 0x18, 0x18, 0x18.
        EXPECT_GT(lit.red() + lit.green() + lit.blue(), 3 * 0x18) << "the chosen row is a black bar";
        // The row's height is scaled to window pixels in whole numbers. In the 720 window a row of
        // 30 gives exactly 20, and one of 29 gives 19 and fails.
        EXPECT_GE(quiet.height() * window.height() / 1080, 20) << "rows of " << quiet.height();
        // Closed by the program before the next pass rebuilds the screen that owns the list.
        sizes->combo()->hidePopup();
        settle(2);
    }
}

// Each drop-down makes its list's window on the first opening and opens that same one again:
// a hundred openings, closed by a choice or by the program, leave as many windows as one, and
// a rebuild of the tab takes its fields' windows with it.
TEST_F(SettingsGraphicsTest, ADropDownOpenedAHundredTimesMakesNoNewWindows) {
    open();
    toggle("CustomResolution");
    const auto windows = [] { return QGuiApplication::topLevelWindows().size(); };
    const auto widgets = [] { return QApplication::topLevelWidgets().size(); };
    const auto choose = [this](ComboField* field, int row) {
        harness_->click(UiHarness::window_point(field));
        settle(2);
        QAbstractItemView* list = field->combo()->view();
        QWidget* popup = list->window();
        // An ASSERT inside a lambda leaves just the lambda, so the loop below checks the selection
        // itself.
        ASSERT_TRUE(list->isVisible());
        ASSERT_TRUE(popup->graphicsProxyWidget());
        // Off the row's centre: the list opens with the chosen row over the field, and a
        // release where the opening press was is taken as the end of that press.
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        const QPoint at = list->viewport()->mapTo(popup, QPoint(rect.left() + rect.width() / 5, rect.center().y()));
        harness_->click(popup->graphicsProxyWidget()->mapToScene(QPointF(at)));
        settle(2);
        EXPECT_FALSE(list->isVisible());
    };
    // Opens each of the three lists once, so their windows already exist when the counts are
    // taken; from then on no opening may add one.
    for (const char* name : {"GraphicsScreen", "GraphicsResolution", "GraphicsWindowMode"}) choose(combo(name), 0);
    const qsizetype before_windows = windows();
    const qsizetype before_widgets = widgets();
    for (int round = 0; round < 100; ++round) {
        ComboField* mode = combo("GraphicsWindowMode");
        // The rows go round 0, 1, 2. Round 0 picks the row that is already chosen, which must
        // close the list just the same.
        choose(mode, round % 3);
        ASSERT_EQ(mode->selected(), round % 3) << round;
        ComboField* size = combo("GraphicsResolution");
        // The second way of closing: opened and hidden by the program, with no choice made.
        size->combo()->showPopup();
        settle(2);
        size->combo()->hidePopup();
        settle(2);
        ASSERT_EQ(windows(), before_windows) << round;
        ASSERT_EQ(widgets(), before_widgets) << round;
    }
    screen_->select_tab(0);
    settle();
    // More than three windows must go, because the fields have windows of their own besides the
    // three lists.
    EXPECT_LT(windows(), before_windows - 3) << "the tab's fields and lists stayed";
    open();
    // The rebuilt fields have their windows again, but the three lists get theirs on first
    // opening, so the count is exactly three lower.
    EXPECT_EQ(windows(), before_windows - 3) << "the lists, not yet opened, have no windows";
}

}  // namespace
