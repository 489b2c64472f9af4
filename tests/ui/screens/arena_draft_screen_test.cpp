/*
 * Plays the draft screen through a simulated window, with real clicks, stepped frames and a clock
 * that the test moves by hand. Each test resets the screen for a match mode, then reads the phase,
 * timer and visible parts back from the chrome and the named controls. Signals from the screen
 * show what a click sent out.
 */
#include "ui/screens/arena_draft_screen.h"

#include <gtest/gtest.h>

#include "data/hero_db.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/screens/draft_client_chrome.h"

namespace {

// Gives each test a new screen, with hero data saved in the test's own directory. The draws are
// seeded before the screen exists, so its offers can be repeated. The harness goes before the hero
// data is reset, so no screen is left on its stage by then.
class ArenaDraftScreenTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        HeroDB::reset_for_tests();
        HeroDB::set_save_path(user_.file("heroes.json"));
        HeroSelectScreen::seed_draws_for_tests(11);
        harness_ = std::make_unique<UiHarness>(QSize(1280, 720));
        screen_ = new ArenaDraftScreen;
        screen_->set_clock([this] { return now_ms_; });
        harness_->stage()->add_child(screen_);
        harness_->step(3);
    }
    void TearDown() override {
        harness_.reset();
        HeroDB::reset_for_tests();
        UserDirTest::TearDown();
    }
    std::unique_ptr<UiHarness> harness_;
    ArenaDraftScreen* screen_ = nullptr;
    // The screen reads this through its clock callback. Stepping frames does not move it; a test
    // has to add to it.
    double now_ms_ = 500.0;
};

TEST_F(ArenaDraftScreenTest, ThreeOffersOnTheChromeAndAClickPicksOnce) {
    screen_->reset_for_match("casual");
    screen_->set_timer_text("24s");
    harness_->step(30);
    DraftClientChrome* chrome = screen_->chrome();
    EXPECT_EQ(chrome->phase(), "pick");
    EXPECT_EQ(chrome->timer->text(), "00:24");
    EXPECT_TRUE(chrome->wallet->isVisible());
    // The stage is the window over u = max(min(1280 / 1920, 720 / 1080), 0.78).
    EXPECT_NEAR(chrome->size().width(), 1280 / 0.78, 0.5);
    for (int slot = 0; slot < 3; ++slot) {
        ASSERT_TRUE(harness_->find(QStringLiteral("Offer%1").arg(slot))) << slot;
        EXPECT_EQ(harness_->find_as<Button>(QStringLiteral("Reroll%1").arg(slot))->text(),
                  "ОБНОВИТЬ · БЕСПЛАТНО");
    }
    UiHarness::save(harness_->render(), "draft_screen_1280x720.png");

    std::vector<QString> picks;
    QObject::connect(screen_, &DraftScreenSeam::gladiator_selected,
                     [&](const QString& id) { picks.push_back(id); });
    harness_->click(UiHarness::window_point(harness_->find("Offer1")));
    harness_->step(2);
    // The second click lands on the same spot after the phase has left picking, and must not send
    // another id.
    harness_->click(UiHarness::window_point(harness_->find("Offer1")));
    harness_->step(2);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(chrome->phase(), "waiting");
    EXPECT_FALSE(chrome->wallet->isVisible());
    EXPECT_TRUE(harness_->find("PickedHero")->isVisible());
}

TEST_F(ArenaDraftScreenTest, TheRankedBanPhaseShowsTheStripAndRefusesPicks) {
    screen_->reset_for_match("ranked");
    harness_->step(5);
    DraftClientChrome* chrome = screen_->chrome();
    EXPECT_EQ(chrome->phase(), "ban");
    EXPECT_FALSE(chrome->wallet->isVisible());
    EXPECT_EQ(chrome->timer->text(), "00:06");
    EXPECT_TRUE(harness_->find("BanPanel")->isVisible());
    EXPECT_FALSE(harness_->find("DraftBoard")->isVisible());
    UiHarness::save(harness_->render(), "draft_screen_ban_1280x720.png");
    int menu = 0;
    QObject::connect(screen_, &DraftScreenSeam::menu_requested, [&] { ++menu; });
    harness_->click(UiHarness::window_point(harness_->find("ReturnToMenu")));
    EXPECT_EQ(menu, 1);
    // One millisecond past the six seconds on the timer. The step after it lets the screen notice
    // the new time.
    now_ms_ += 6001;
    harness_->step();
    EXPECT_EQ(chrome->phase(), "pick");
    EXPECT_TRUE(harness_->find("DraftBoard")->isVisible());
}

}  // namespace
