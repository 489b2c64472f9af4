// The real screens under the shell in windows of several shapes: the interface root covers the
// window, the full-bleed screens fill it edge to edge, the letterboxed ones keep their stage
// centred, and a resize or a new window size from the settings re-lays every screen at once.

#include <gtest/gtest.h>

#include <QGraphicsItem>
#include <QImage>
#include <algorithm>
#include <memory>
#include <ostream>

#include "app_core/display_backend.h"
#include "app_core/fake_display.h"
#include "app_core/game_settings.h"
#include "data/game_config.h"
#include "main/shell_fixture.h"
#include "support/ui_harness.h"
#include "ui/draft/arena_draft_screen.h"
#include "ui/match_hud/hud_popup.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/screens/loading_screen.h"
#include "ui/screens/match_screen.h"
#include "ui/screens/profile_screen.h"

// The window sizes by name in the test list.
static void PrintTo(const QSize& size, std::ostream* out) { *out << size.width() << "x" << size.height(); }

namespace {

// The scene's coordinates are the window's pixels.
QRectF window_rect(const QGraphicsItem* item) {
    const auto* control = dynamic_cast<const Control*>(item);
    return item->mapRectToScene(control ? control->local_rect() : item->boundingRect());
}

Control* find_in(QGraphicsItem* root, const QString& name) {
    for (QGraphicsItem* child : root->childItems()) {
        if (auto* control = dynamic_cast<Control*>(child); control && control->objectName() == name)
            return control;
        if (Control* found = find_in(child, name)) return found;
    }
    return nullptr;
}

// The window itself: a display whose window is the bench's view.
class BenchDisplay : public FakeDisplay {
  public:
    explicit BenchDisplay(UiHarness* bench) : bench_(bench) { size = bench->window(); }
    void set_window_size(QSize s) override {
        FakeDisplay::set_window_size(s);
        bench_->resize(s);
    }

  private:
    UiHarness* bench_;
};

class ShellWindowTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The shell's own screens, the draft included.
        parts_.loading = {};
        parts_.lobby = {};
        parts_.queue = {};
        parts_.mode = {};
        parts_.result = {};
        parts_.match = {};
        parts_.hero = [] { return new ArenaDraftScreen; };
    }
    void TearDown() override {
        DisplayBackend::reset_for_tests();
        ShellTest::TearDown();
        bench_.reset();
    }
    // The window, its interface stage as main() builds it, and the shell up to the lobby.
    Shell& open(QSize window) {
        bench_ = std::make_unique<UiHarness>(window);
        ui_stage_ = bench_->add_stage(QSizeF(1920, 1080), Stage::Fit::Widen);
        Shell& shell = start();
        EXPECT_TRUE(step_until([&] { return shell.launch_settled(); }));
        return shell;
    }
    void show(const std::string& name) {
        shell_->_show_screen(name);
        step_until([] { return false; }, 0.05, 12);  // past the fade-in
    }
    Control* named(const std::string& screen_name, const QString& name) {
        return find_in(shell_->screen(screen_name), name);
    }
    // The logical stage inside a menu screen's stage layer.
    Control* settings_stage() { return find_in(named("settings", "SettingsStage"), "stage"); }
    QRectF whole() const { return QRectF(QPointF(0, 0), QSizeF(bench_->window())); }

    void expect_fills(const QRectF& r, const std::string& what) {
        const QRectF w = whole();
        EXPECT_NEAR(r.left(), w.left(), 0.5) << what;
        EXPECT_NEAR(r.top(), w.top(), 0.5) << what;
        EXPECT_NEAR(r.right(), w.right(), 0.5) << what;
        EXPECT_NEAR(r.bottom(), w.bottom(), 0.5) << what;
    }
    // A stage of that base size, scaled to fit and centred, bands on two sides.
    void expect_centred(const QRectF& r, QSizeF base, const std::string& what) {
        const QSizeF w = whole().size();
        const double f = std::max(std::min(w.width() / base.width(), w.height() / base.height()), 0.1);
        EXPECT_NEAR(r.width(), base.width() * f, 0.5) << what;
        EXPECT_NEAR(r.height(), base.height() * f, 0.5) << what;
        EXPECT_NEAR(r.left(), (w.width() - base.width() * f) / 2, 0.5) << what;
        EXPECT_NEAR(r.top(), (w.height() - base.height() * f) / 2, 0.5) << what;
    }
    void keep_picture(const std::string& screen_name) {
        const QSize w = bench_->window();
        const QString file = QString("shell_%1_%2x%3.png")
                                 .arg(QString::fromStdString(screen_name))
                                 .arg(w.width())
                                 .arg(w.height());
        UiHarness::save(bench_->render(QColor(0x10, 0x12, 0x14)), file);
    }

    std::unique_ptr<UiHarness> bench_;
};

class ShellWindowShapes : public ShellWindowTest, public ::testing::WithParamInterface<QSize> {};

}  // namespace

TEST_P(ShellWindowShapes, FullBleedScreensFillTheWindowAndLetterboxedOnesAreCentred) {
    const QSize window = GetParam();
    const bool pictures = window == QSize(2560, 1080) || window == QSize(1920, 1200);
    Shell& shell = open(window);
    ASSERT_EQ(shell.current_screen(), "lobby");
    expect_fills(window_rect(shell.ui_root()), "interface root");

    // The menu client, the play drawer and the profile: full bleed.
    const struct {
        const char* screen;
        const char* stage;
    } bleeding[] = {{"lobby", "stage"}, {"mode", "stage"}, {"profile", "stage"}};
    for (const auto& row : bleeding) {
        show(row.screen);
        Control* stage = named(row.screen, row.stage);
        ASSERT_NE(stage, nullptr) << row.screen;
        expect_fills(window_rect(stage), row.screen);
        if (pictures) keep_picture(row.screen);
    }
    expect_fills(window_rect(named("mode", "PlayShade")), "drawer shade");
    expect_fills(window_rect(named("profile", "ProfileShade")), "profile shade");
    // The menu's header runs to both edges: no band beside it.
    show("lobby");
    {
        const QImage image = bench_->render(QColor(255, 0, 255));
        for (const int x : {1, window.width() - 2})
            EXPECT_NE(image.pixelColor(x, 8), QColor(255, 0, 255)) << "header at x " << x;
    }

    // Settings: letterboxed over a backdrop that covers the window.
    show("settings");
    expect_centred(window_rect(settings_stage()), QSizeF(1920, 1080), "settings");
    expect_fills(window_rect(named("settings", "SettingsBackdrop")), "settings backdrop");
    shell._close_settings();

    // The loading screen draws in window pixels; the other screens cover the window and
    // centre their cards on it.
    expect_fills(window_rect(static_cast<LoadingScreen*>(shell.screen("loading"))->canvas()), "loading");
    for (const char* name : {"queue", "training", "room", "result", "editor", "hero_editor"})
        expect_fills(window_rect(shell.screen(name)), name);

    // The draft: a stage widened to the window, the roster at its right edge.
    GameConfig::HERO_SELECT_SECONDS = 2.0;
    shell._begin_match(Dict{{"mode", "training"}});
    ASSERT_TRUE(step_until([&] { return shell.current_screen() == "hero"; }));
    step_until([] { return false; }, 0.05, 12);
    auto* draft = screen<ArenaDraftScreen>("hero");
    const double u = std::max(std::min(window.width() / 1920.0, window.height() / 1080.0), 0.78);
    EXPECT_NEAR(draft->ui_scale(), u, 1e-6);
    expect_fills(window_rect(named("hero", "DraftStage")), "draft stage");
    expect_fills(window_rect(draft->physical_layer()), "draft layer");
    const QRectF roster = window_rect(named("hero", "RosterPanel"));
    EXPECT_NEAR(roster.width(), 310 * u, 0.5);
    EXPECT_NEAR(roster.right(), window.width() - 30 * u, 0.5);
    if (pictures) keep_picture("hero");

    // The match: the canvas and the popup's backdrop fill, the arena HUD stays letterboxed.
    ASSERT_TRUE(step_until([&] { return shell.current_phase() == "Shop" && shell.current_screen() == "match"; }));
    step_until([] { return false; }, 0.05, 12);
    auto* match = screen<MatchScreen>("match");
    expect_fills(window_rect(match->canvas()), "match canvas");
    expect_centred(window_rect(match->hud()->stage()), QSizeF(1920, 1080), "arena HUD");
    ASSERT_NE(match->popup()->_backdrop(), nullptr);
    expect_fills(window_rect(match->popup()->_backdrop()), "popup backdrop");
    if (pictures) keep_picture("match");
}

INSTANTIATE_TEST_SUITE_P(Windows, ShellWindowShapes,
                         ::testing::Values(QSize(1280, 720), QSize(1920, 1080), QSize(2560, 1080),
                                           QSize(1800, 700), QSize(1920, 1200)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

// A resize, and a window size the settings apply, re-lay the shown screen and the hidden ones
// before the next frame.
TEST_F(ShellWindowTest, EveryScreenFollowsANewWindowSizeAtOnce) {
    Shell& shell = open(QSize(1920, 1080));
    bench_->resize(QSize(2560, 1080));
    expect_fills(window_rect(named("lobby", "stage")), "lobby");
    expect_fills(window_rect(named("profile", "stage")), "hidden profile");
    expect_fills(window_rect(named("hero", "DraftStage")), "hidden draft");
    expect_fills(window_rect(screen<MatchScreen>("match")->canvas()), "hidden match canvas");
    expect_centred(window_rect(settings_stage()), QSizeF(1920, 1080), "hidden settings");

    BenchDisplay display(bench_.get());
    display.areas = {QRect(0, 0, 2560, 1440)};
    display.sizes = {QSize(2560, 1440)};
    DisplayBackend::install(&display);
    GameSettings::custom_resolution = true;
    GameSettings::window_resolution = QSize(1920, 1200);
    GameSettings::apply_video();
    ASSERT_EQ(bench_->window(), QSize(1920, 1200));
    expect_fills(window_rect(named("lobby", "stage")), "lobby at 1920x1200");
    expect_fills(window_rect(named("mode", "stage")), "hidden drawer at 1920x1200");
    expect_centred(window_rect(settings_stage()), QSizeF(1920, 1080),
                   "hidden settings at 1920x1200");
    EXPECT_EQ(shell.current_screen(), "lobby");
}
