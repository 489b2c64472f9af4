// The real match screen under the real shell and engine: a staged battle launch, stepped by
// the frame clock, then the shop hotkeys in round 2's Shop.
#include <QCoreApplication>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <gtest/gtest.h>

#include "data/game_config.h"
#include "game/match_engine.h"
#include "main/shell_fixture.h"
#include "ui/controls/box_container.h"
#include "ui/controls/label.h"
#include "ui/controls/unhandled_keys.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"
#include "ui/screens/match_screen.h"

namespace {

class ShellMatchHudTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        parts_.match = {};  // the shell's own match screen
        UnhandledKeys::reset_for_tests();
    }
    void TearDown() override {
        UnhandledKeys::reset_for_tests();
        ShellTest::TearDown();
    }
    bool press(int key) {
        const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        return UnhandledKeys::dispatch(event);
    }
    // A left click at the centre of a control, sent through the scene as the window would.
    void click(Control* control) {
        const QPointF at = control->mapToScene(control->local_rect().center());
        for (QEvent::Type type : {QEvent::GraphicsSceneMousePress, QEvent::GraphicsSceneMouseRelease}) {
            QGraphicsSceneMouseEvent event(type);
            event.setScenePos(at);
            event.setButton(Qt::LeftButton);
            event.setButtons(type == QEvent::GraphicsSceneMousePress ? Qt::LeftButton : Qt::NoButton);
            QCoreApplication::sendEvent(&scene_, &event);
        }
    }
};

TEST_F(ShellMatchHudTest, BattleLaunchShowsTheHudAndShopKeysBuyInRoundTwo) {
    Shell& shell = start({"--ui", "battle"});
    ASSERT_TRUE(step_until([&] { return shell.launch_settled(); }));
    auto* match = screen<MatchScreen>("match");
    ASSERT_NE(match, nullptr);
    ASSERT_EQ(shell.current_screen(), "match");
    VhMatchHud* hud = match->hud();
    EXPECT_EQ(hud->phase_label()->text(), QString::fromUtf8("БОЙ"));
    EXPECT_EQ(hud->round_label()->text(), QString::fromUtf8("РАУНД 1"));
    EXPECT_TRUE(hud->clock_label()->text().startsWith(QString::fromUtf8("МАТЧ ")));

    // The HUD at 1280 x 720, the stage scaled and centred.
    {
        QImage image(1280, 720, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(0x16, 0x1c, 0x22));
        QPainter painter(&image);
        scene_.render(&painter, QRectF(0, 0, 1280, 720), QRectF(0, 0, 1920, 1080));
        painter.end();
        image.save(QString(VARNHOLT_BINARY_DIR) + "/screenshots/hud_720.png");
    }

    MatchEngine* engine = shell.engine();
    ASSERT_NE(engine, nullptr);
    ASSERT_TRUE(step_until([&] { return engine->round() == 2 && engine->get_phase() == "Shop"; }));
    step_until([&] { return !match->last_shop().empty() && match->shop_hotkeys(); }, 0.05, 40);
    ASSERT_TRUE(match->shop_hotkeys());
    ASSERT_FALSE(dict::get_bool(dict::get_array(match->last_shop(), "offers")[0], "purchased"));

    EXPECT_TRUE(press(Qt::Key_Q));
    EXPECT_TRUE(dict::get_bool(dict::get_array(match->last_shop(), "offers")[0], "purchased"));

    EXPECT_TRUE(press(Qt::Key_S));
    const Dict before = match->last_shop();
    EXPECT_FALSE(press(Qt::Key_W));
    EXPECT_EQ(match->last_shop(), before);

    // Open again: a click on the second offer card buys it.
    EXPECT_TRUE(press(Qt::Key_S));
    step_until([&] { return hud->shop_panel()->isVisible() && hud->shop_panel()->opacity() >= 1.0; }, 0.05, 40);
    const std::vector<Control*> cards = hud->offer_row()->child_controls();
    ASSERT_EQ(cards.size(), 3u);
    ASSERT_FALSE(cards[1]->meta("blocked").toBool());
    click(cards[1]);
    EXPECT_TRUE(dict::get_bool(dict::get_array(match->last_shop(), "offers")[1], "purchased"));
}

}  // namespace
