// The match screen's HUD drawn through the GL paint engine, as the game draws it, over the
// world's plain dusk clear: build/screenshots/match_hud_gl.png. What the HUD keeps between
// frames (laid out texts, outline paths, portrait layers, the paint engine's tessellations)
// must leave the picture steady from frame to frame.
#include <gtest/gtest.h>

#include <QGraphicsScene>

#include "support/console_capture.h"
#include "support/gl_harness.h"
#include "support/match_payloads.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/stage.h"
#include "ui/controls/stage_view.h"
#include "ui/screens/match_screen.h"
#include "world/world_renderer.h"

namespace {

TEST(MatchHudImage, SteadyFromFrameToFrame) {
    GL_HARNESS_OR_SKIP(harness, QSize(1280, 720));
    ConsoleCapture console;
    FrameClock::reset_for_tests();
    WorldRenderer renderer;
    StageView view(nullptr, StageView::Viewport::Raster);
    view.resize(harness.size());
    view.show();
    auto* screen = new MatchScreen();
    view.stage()->add_child(screen);
    screen->set_human_id(QString::fromLatin1(MatchPayloads::VIEWER));
    screen->set_training(false, false);
    screen->show_shop(false);
    screen->update_match_state(MatchPayloads::combat());
    screen->update_frame(MatchPayloads::combat_frame());
    FrameClock::tick(1.0 / 60.0);

    // The first frame may differ from later ones at a few outline pixels (the paint engine
    // fills a path through the stencil until it has seen it twice, then from its kept
    // tessellation); from the second frame on the picture holds.
    harness.frame(renderer, view.scene());
    const QImage steady = harness.frame(renderer, view.scene());
    GlHarness::save(steady, "match_hud_gl.png");
    EXPECT_EQ(harness.frame(renderer, view.scene()), steady);
    delete screen;
    FrameClock::reset_for_tests();
}

}  // namespace
