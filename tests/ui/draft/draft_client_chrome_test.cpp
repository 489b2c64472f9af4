/*
 * Tests the draft's header and footer: texts, phase tabs, countdown easing, menu buttons and
 * layout. The two static text functions are called without a window; the other tests share a
 * fixture whose open() builds the harness, a scaled stage and the chrome, and has to run before
 * the fixture's pointers are used. A test then drives the chrome with set_phase, set_timer or fit,
 * steps frames where something moves over time, and reads the result from members, named controls
 * or rectangles in stage units.
 */
#include "ui/draft/draft_client_chrome.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/stage.h"
#include "ui/kit/slanted_tab.h"

namespace {

// name is the file's stem in the shared temp directory as well as the failure message, so it has
// to differ from row to row.
struct BuildFileRow {
    const char* name;
    const char* contents;  // nullptr: no file
    const char* label;
};

TEST(DraftClientChromeBuildLabel, FallsBackToDevLocal) {
    const BuildFileRow rows[] = {
        {"missing", nullptr, "СБОРКА dev · local"},
        {"array", "[\"1.2\", \"abc\"]", "СБОРКА dev · local"},
        {"broken", "{\"version\": \"1.2\",", "СБОРКА dev · local"},
        {"version only", "{\"version\": \"0.9.4\"}", "СБОРКА 0.9.4 · local"},
        {"both", "{\"version\": \"1.0\", \"revision\": \"3f2a9c1\", \"x\": 1}", "СБОРКА 1.0 · 3f2a9c1"},
        {"number", "{\"version\": 2, \"revision\": \"r\"}", "СБОРКА 2 · r"},
    };
    TempDir dir;
    for (const BuildFileRow& row : rows) {
        const std::filesystem::path path = dir.file(std::string(row.name) + ".json");
        if (row.contents) dir.write(path.filename().string(), row.contents);
        EXPECT_EQ(DraftClientChrome::build_label_text(path), QString::fromUtf8(row.label)) << row.name;
    }
}

// Seconds stop at zero and are rounded up before they are split, so 59.2 becomes 60 and carries
// over to 01:00, and 599.5 becomes 600, shown as 10:00. Minutes are not folded into hours: 6000 /
// 60 gives 100:00.
TEST(DraftClientChromeCountdown, RoundsUpToWholeSeconds) {
    const std::pair<double, const char*> rows[] = {
        {-1, "00:00"},  {0, "00:00"},    {0.2, "00:01"},   {1, "00:01"},
        {59.2, "01:00"}, {61, "01:01"}, {599.5, "10:00"}, {6000, "100:00"}};
    for (const auto& [seconds, text] : rows)
        EXPECT_EQ(DraftClientChrome::countdown_text(seconds), QString::fromUtf8(text)) << seconds;
}

class DraftClientChromeTest : public ::testing::Test {
  protected:
    // Builds the tree from the outside in: physical stage, scaled control, chrome. fit() takes
    // stage units, not window pixels, and the frames after it give the layout time to follow
    // before a test reads it.
    void open(QSize window) {
        harness_ = std::make_unique<UiHarness>(window);
        // The draft's stage: the window's pixels scaled by u, its extent the window over u.
        Stage* physical = harness_->add_stage(QSizeF(), Stage::Fit::Physical, 0.1, 1);
        harness_->step();
        const double u = Stage::scale_for(QSizeF(window), QSizeF(1920, 1080), 0.78);
        stage_ = new Control;
        // This control covers the whole window, so it must not take the pointer itself; clicks are
        // meant for the buttons in the chrome below it in the tree.
        stage_->set_mouse_filter(Control::MouseFilter::Ignore);
        stage_->setScale(u);
        stage_->set_size(QSizeF(window) / u);
        physical->add_child(stage_);
        chrome_ = new DraftClientChrome;
        stage_->add_child(chrome_);
        harness_->step();
        chrome_->fit(stage_->size());
        harness_->step(2);
    }
    // Maps into stage_ coordinates, so the scale u drops out and the results compare directly with
    // layout units. An unknown name gives an empty rectangle instead of a null dereference.
    QRectF stage_rect(const QString& name) {
        Control* control = harness_->find(name);
        if (!control) return {};
        return QRectF(control->mapToItem(stage_, QPointF(0, 0)), control->size());
    }
    std::unique_ptr<UiHarness> harness_;
    // Both raw pointers lead into the harness's tree and stay null until open() has run.
    Control* stage_ = nullptr;
    DraftClientChrome* chrome_ = nullptr;
};

TEST_F(DraftClientChromeTest, StartsOnThePickWithItsMembersFilled) {
    open(QSize(1920, 1080));
    EXPECT_TRUE(chrome_->meta(QStringLiteral("suppress_hover_tooltips")).toBool());
    EXPECT_EQ(chrome_->mode_label->text(), "Обычная игра");
    EXPECT_EQ(chrome_->coin_label->text(), "100");
    EXPECT_EQ(chrome_->timer->text(), "00:30");
    EXPECT_EQ(chrome_->timer_caption->text(), "ДО КОНЦА ВЫБОРА");
    EXPECT_TRUE(chrome_->wallet->isVisible());
    EXPECT_EQ(chrome_->phase_labels[0]->text(), "ВЫБОР ГЕРОЯ");
    EXPECT_EQ(chrome_->phase_labels[1]->text(), "ПОДГОТОВКА");
    EXPECT_EQ(chrome_->phase_labels[2]->text(), "БОЙ");
    EXPECT_FALSE(harness_->find("WaitingStatus")->isVisible());
    EXPECT_EQ(harness_->find_as<Button>("HomeLogo")->tooltip_text(), "Главное меню");
    EXPECT_EQ(harness_->find_as<Button>("ReturnToMenu")->tooltip_text(), "Главное меню");
    EXPECT_TRUE(harness_->find_as<SlantedTab>("BrandTab")->bronze);
    EXPECT_TRUE(harness_->find_as<SlantedTab>("BrandTab")->active);
}

struct PhaseRow {
    const char* phase;
    const char* shown;
    const char* next;
    const char* caption;
    const char* title;
    const char* copy;
};

// The rows run on one chrome, so each also shows that the texts of the row before are replaced:
// pick empties the copy that ban had set. An empty name falls back to pick, and so does "Ban",
// because the case of a name counts.
TEST_F(DraftClientChromeTest, EachPhaseSetsItsTexts) {
    open(QSize(1920, 1080));
    const PhaseRow rows[] = {
        {"ban", "ban", "Выбор гладиатора", "ДО КОНЦА БАНА", "Выберите героя для бана",
         "Этот гладиатор не появится в предложениях"},
        {"pick", "pick", "Подготовка к бою", "ДО КОНЦА ВЫБОРА", "Ожидание твоего выбора", ""},
        {"waiting", "waiting", "Подготовка к бою", "ДО КОНЦА ВЫБОРА", "Арена ждёт остальных",
         "Остальные гладиаторы ещё выбирают героя"},
        {"", "pick", "Подготовка к бою", "ДО КОНЦА ВЫБОРА", "Ожидание твоего выбора", ""},
        {"Ban", "pick", "Подготовка к бою", "ДО КОНЦА ВЫБОРА", "Ожидание твоего выбора", ""},
    };
    for (const PhaseRow& row : rows) {
        chrome_->set_phase(QString::fromUtf8(row.phase));
        EXPECT_EQ(chrome_->phase(), QString::fromUtf8(row.shown)) << row.phase;
        EXPECT_EQ(harness_->find_as<Label>("NextStepValue")->text(), QString::fromUtf8(row.next));
        EXPECT_EQ(chrome_->timer_caption->text(), QString::fromUtf8(row.caption));
        EXPECT_EQ(chrome_->footer_title->text(), QString::fromUtf8(row.title));
        EXPECT_EQ(chrome_->footer_copy->text(), QString::fromUtf8(row.copy));
    }
}

struct TabRow {
    const char* phase;
    double seconds;
    int active;
    bool complete;
};

// The second tab needs both the waiting phase and a time at or below zero: 0.2 is still waiting, 0
// and -3 are over, and ban or pick at 0 keep the first tab lit. The rows after the finished ones
// show that completion does not stick.
TEST_F(DraftClientChromeTest, ThePreparationTabLightsOnlyWhenTheWaitIsOver) {
    open(QSize(1920, 1080));
    const TabRow rows[] = {{"waiting", 5, 0, false}, {"waiting", 0, 1, true},
                           {"waiting", -3, 1, true}, {"ban", 0, 0, false},
                           {"pick", 0, 0, false},    {"waiting", 0.2, 0, false}};
    for (const TabRow& row : rows) {
        // Both calls come before any check, because phase and time decide the tab together; in
        // between, the new phase would be paired with the previous row's time.
        chrome_->set_phase(QString::fromUtf8(row.phase));
        chrome_->set_timer(row.seconds, 0.5);
        EXPECT_EQ(chrome_->active_tab(), row.active) << row.phase << " " << row.seconds;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(harness_->find_as<SlantedTab>(QStringLiteral("Phase%1").arg(i + 1))->active,
                      i == row.active);
        EXPECT_EQ(chrome_->orbit()->completed(), row.complete);
        const QColor first = chrome_->phase_labels[0]->style().color;
        const QColor third = chrome_->phase_labels[2]->style().color;
        if (row.complete) {
            // The finished stage has a colour of its own.
            EXPECT_NE(first, chrome_->phase_labels[1]->style().color);
            EXPECT_NE(first, third);
        }
        // The underline lies under the active tab, 12 units in from both ends.
        const QRectF tab = harness_->find(QStringLiteral("Phase%1").arg(row.active + 1))->rect();
        const QRectF line = chrome_->underline_rect();
        EXPECT_DOUBLE_EQ(line.left(), tab.left() + 12);
        EXPECT_DOUBLE_EQ(line.right(), tab.right() - 12);
    }
}

// The text changes at once, but the ratio passes through steps: target_ratio is the clamped input,
// shown_ratio eases toward it frame by frame, and the ring follows at a limited speed. Hiding
// holds the last two still and leaves the text live.
TEST_F(DraftClientChromeTest, TheRatioClampsAndEasesOnlyWhileVisible) {
    open(QSize(1920, 1080));
    chrome_->set_timer(10, 1.4);
    EXPECT_EQ(chrome_->target_ratio(), 1.0);
    chrome_->set_timer(10, -0.5);
    EXPECT_EQ(chrome_->target_ratio(), 0.0);
    chrome_->set_timer(10, 1.0);
    harness_->step(60);
    // Asserted, not just expected, because the easing formula below takes 1.0 as its starting
    // value.
    ASSERT_NEAR(chrome_->shown_ratio(), 1.0, 1e-6);

    chrome_->hide();
    chrome_->set_timer(12, 0.4);
    EXPECT_EQ(chrome_->timer->text(), "00:12");
    harness_->step(30);
    EXPECT_NEAR(chrome_->shown_ratio(), 1.0, 1e-9);
    EXPECT_NEAR(chrome_->ring()->displayed(), 1.0, 1e-9);

    chrome_->show();
    harness_->step(1, 0.1);
    // One frame of 0.1 s at a rate of 9 a second closes 1 - exp(-0.9), about 0.593, of the gap:
    // 1.0 - 0.6 * 0.593 is about 0.644. Had the hidden frames counted, the ratio would already lie
    // nearer 0.4.
    const double eased = 1.0 + (0.4 - 1.0) * (1.0 - std::exp(-0.9));
    EXPECT_NEAR(chrome_->shown_ratio(), eased, 1e-9);
    EXPECT_NEAR(chrome_->timeline()->ratio, eased, 1e-9);
    // The ring moves at most 2.0 a second toward the shown ratio.
    const double before = chrome_->ring()->displayed();
    harness_->step(1, 0.05);
    // In 0.05 s the ring may cover at most 2.0 * 0.05 = 0.1.
    EXPECT_GE(chrome_->ring()->displayed(), before - 0.1 - 1e-9);
    harness_->step(120);
    EXPECT_NEAR(chrome_->ring()->displayed(), 0.4, 1e-6);

    // A text written straight into the timer stays until the next set_timer.
    chrome_->timer->set_text(QStringLiteral("7"));
    harness_->step(5);
    EXPECT_EQ(chrome_->timer->text(), "7");
    chrome_->set_timer(7);
    EXPECT_EQ(chrome_->timer->text(), "00:07");
}

TEST_F(DraftClientChromeTest, BothButtonsAskForTheMenu) {
    open(QSize(1280, 720));
    int asked = 0;
    QObject::connect(chrome_, &DraftClientChrome::menu_requested, [&] { ++asked; });
    harness_->click(UiHarness::window_point(harness_->find("HomeLogo")));
    harness_->step();
    harness_->click(UiHarness::window_point(harness_->find("ReturnToMenu")));
    harness_->step();
    EXPECT_EQ(asked, 2);
    // The footer lets the pointer through; nothing there asks for anything.
    harness_->click(UiHarness::window_point(harness_->find("Footer")));
    EXPECT_EQ(asked, 2);
}

struct LayoutRow {
    QSize window;
    const char* shot;
};

class DraftClientChromeLayout : public DraftClientChromeTest,
                                public ::testing::WithParamInterface<LayoutRow> {};

// Positions are in stage units, so both windows share the same fixed numbers and w and h alone
// vary. With the footer's top at h - 110 and a height of 85, 25 units remain under it for the
// build label.
TEST_P(DraftClientChromeLayout, HeaderAcrossTheTopFooterAlongTheBottom) {
    open(GetParam().window);
    const double u = Stage::scale_for(QSizeF(GetParam().window), QSizeF(1920, 1080), 0.78);
    const QSizeF extent = stage_->size();
    EXPECT_NEAR(extent.width(), GetParam().window.width() / u, 1.0);
    EXPECT_NEAR(extent.height(), GetParam().window.height() / u, 1.0);
    const double w = extent.width(), h = extent.height();

    EXPECT_EQ(stage_rect("Header"), QRectF(0, 0, w, 68));
    EXPECT_EQ(stage_rect("Footer"), QRectF(30, h - 110, w - 60, 85));
    const QRectF back = stage_rect("ReturnToMenu");
    EXPECT_DOUBLE_EQ(back.right(), w);
    EXPECT_DOUBLE_EQ(back.height(), 68);
    // Left to right: brand, the three tabs, the meta row, the back button.
    const QRectF brand = stage_rect("BrandTab");
    const QRectF tab1 = stage_rect("Phase1"), tab2 = stage_rect("Phase2"), tab3 = stage_rect("Phase3");
    const QRectF meta = stage_rect("MatchMeta");
    EXPECT_LE(brand.right(), tab1.left());
    EXPECT_LT(tab1.right(), tab2.left());
    EXPECT_LT(tab2.right(), tab3.left());
    EXPECT_LE(tab3.right(), meta.left());
    // A row collapsed to zero width could still pass the order checks around it, so its width is
    // checked too.
    EXPECT_GT(meta.width(), 200);
    EXPECT_LE(meta.right(), back.left());
    const QRectF wallet = stage_rect("RefreshWallet");
    EXPECT_TRUE(meta.contains(wallet)) << "wallet inside the meta row";
    EXPECT_GT(wallet.left(), stage_rect("MetaDivider").left());
    EXPECT_GT(stage_rect("MetaDivider").left(), stage_rect("GameMode").left());
    // The countdown at the footer's right, the next stage at its left, the timeline along
    // its bottom edge, the build label under it.
    const QRectF footer = stage_rect("Footer");
    EXPECT_TRUE(footer.contains(stage_rect("Countdown")));
    EXPECT_GT(stage_rect("Countdown").left(), footer.center().x());
    EXPECT_LT(stage_rect("NextStep").right(), footer.center().x());
    EXPECT_EQ(stage_rect("FooterTimeline"), QRectF(footer.left(), footer.bottom() - 1, footer.width(), 1));
    const QRectF build = stage_rect("BuildVersion");
    EXPECT_GE(build.top(), footer.bottom());
    EXPECT_LE(build.bottom(), h);

    chrome_->set_phase(QStringLiteral("pick"));
    chrome_->set_timer(21, 0.7);
    chrome_->coin_label->set_text(QStringLiteral("97"));
    chrome_->mode_label->set_text(QStringLiteral("Рейтинговая игра"));
    harness_->step(60);
    const QImage image = harness_->render();
    // Checks that saving returned a non-empty string; the picture itself is not compared with
    // anything here.
    EXPECT_FALSE(UiHarness::save(image, QString::fromUtf8(GetParam().shot)).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Windows, DraftClientChromeLayout,
                         ::testing::Values(LayoutRow{QSize(1280, 720), "draft_chrome_1280x720.png"},
                                           LayoutRow{QSize(1920, 1080), "draft_chrome_1920x1080.png"}),
                         [](const auto& info) {
                             // Googletest allows letters, digits and underscores in these names,
                             // so the suffix is built from the window size and not from the shot's
                             // file name with its dot.
                             return std::to_string(info.param.window.width()) + "x" +
                                    std::to_string(info.param.window.height());
                         });

// The inner pair says whether the meta row, then the footer, must be collapsed. The meta row gives
// way between 809 and 808. The footer is 60 narrower than the extent, so at 59 it would come out
// at -1 and has to be exactly 0 instead; the build label collapses with it.
TEST_F(DraftClientChromeTest, NarrowExtentsCollapseTheMetaRowAndTheFooter) {
    open(QSize(1280, 720));
    const std::pair<QSizeF, std::pair<bool, bool>> rows[] = {
        {QSizeF(808, 600), {true, false}}, {QSizeF(809, 600), {false, false}},
        {QSizeF(59, 400), {true, true}},   {QSizeF(0, 0), {true, true}}};
    for (const auto& [extent, collapsed] : rows) {
        chrome_->fit(extent);
        EXPECT_EQ(harness_->find("MatchMeta")->size().width() == 0, collapsed.first) << extent.width();
        EXPECT_EQ(harness_->find("Footer")->size().width() == 0, collapsed.second) << extent.width();
        EXPECT_EQ(harness_->find("BuildVersion")->size().width() == 0, collapsed.second);
    }
    harness_->step(3);
}

}  // namespace
