// The draft's 3D backdrop drawn on a real context under the draft chrome: three heroes, each
// standing in its offer rectangle, and the turntable beside it. Saves
// build/screenshots/draft_backdrop.png and draft_turntable.png.
#include <gtest/gtest.h>

#include <QGraphicsScene>
#include <QPainter>

#include "support/console_capture.h"
#include "support/gl_harness.h"
#include "ui/controls/control.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/stage.h"
#include "ui/draft/arena_draft_world.h"
#include "ui/draft/draft_client_chrome.h"
#include "ui/draft/draft_hero_preview.h"
#include "world/render/camera.h"
#include "world/render/sub_viewport.h"
#include "world/world_renderer.h"

namespace {

// The share of a rectangle's pixels that differ from the backdrop without heroes.
double changed_share(const QImage& with, const QImage& without, const QRect& rect) {
    int changed = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 2) {
        for (int x = rect.left(); x <= rect.right(); x += 2) {
            const QColor a = with.pixelColor(x, y), b = without.pixelColor(x, y);
            ++all;
            if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) > 24)
                ++changed;
        }
    }
    return all ? static_cast<double>(changed) / all : 0.0;
}

TEST(DraftBackdropImage, ThreeHeroesStandInTheirRectanglesUnderTheChrome) {
    const QSize window(1280, 720);
    GL_HARNESS_OR_SKIP(harness, window);
    ConsoleCapture console;
    WorldRenderer renderer;
    renderer.main_view().set_render_scale(1.0);

    QGraphicsScene overlay;
    overlay.setSceneRect(QRectF(QPointF(0, 0), QSizeF(window)));
    auto* root = new Control;
    root->set_size(QSizeF(window));
    root->set_mouse_filter(Control::MouseFilter::Ignore);
    overlay.addItem(root);
    const double u = Stage::scale_for(QSizeF(window), QSizeF(1920, 1080), 0.78);
    const double header = DraftClientChrome::HEADER_HEIGHT * u;
    auto* backdrop = new ArenaDraftWorld(&renderer);
    root->add_child(backdrop);
    backdrop->set_rect(QRectF(0, header, window.width(), window.height() - header));
    auto* stage = new Control;
    stage->set_mouse_filter(Control::MouseFilter::Ignore);
    stage->setScale(u);
    stage->set_size(QSizeF(window) / u);
    root->add_child(stage);
    auto* chrome = new DraftClientChrome;
    stage->add_child(chrome);
    chrome->fit(stage->size());
    ASSERT_TRUE(backdrop->is_built());
    backdrop->viewport->view().set_render_scale(1.0);

    // Three offer areas of the stage, as the draft screen lays its slots out.
    std::vector<QRect> areas;
    std::vector<QRectF> rects;
    const double w = 380, h = 560, gap = 40;
    const double left = (stage->size().width() - 3 * w - 2 * gap) / 2, top = 150;
    for (int i = 0; i < 3; ++i) {
        const QRectF area = stage->mapRectToScene(QRectF(left + i * (w + gap), top, w, h));
        rects.push_back(area);
        areas.push_back(area.toRect());
    }
    for (int i = 0; i < 10; ++i) FrameClock::tick(1.0 / 60.0);
    const QImage empty = harness.frame(renderer, &overlay);

    backdrop->set_offers({"zuus", "butcher", "viper"});
    backdrop->actors[2]->rotate_by(2.0f);
    for (int i = 0; i < 30; ++i) {
        backdrop->set_actor_rects(rects);
        FrameClock::tick(1.0 / 60.0);
    }
    const QImage image = harness.frame(renderer, &overlay);
    GlHarness::save(image, "draft_backdrop.png");
    EXPECT_GT(backdrop->viewport->render_count(), 0);

    for (int i = 0; i < 3; ++i) {
        // The hero shows inside its own area and its feet stand at the area's foot line.
        EXPECT_GT(changed_share(image, empty, areas[i]), 0.04) << i;
        const ArenaDraftWorld::Actor* actor = backdrop->actors[i];
        const QSizeF size = backdrop->size();
        const glm::vec2 feet = backdrop->camera->project(
            actor->position(), glm::vec2(static_cast<float>(size.width()), static_cast<float>(size.height())));
        const QPointF feet_scene = backdrop->mapToScene(QPointF(feet.x, feet.y));
        EXPECT_NEAR(feet_scene.x(), rects[i].center().x(), 0.5) << i;
        EXPECT_NEAR(feet_scene.y(), rects[i].bottom() - 16, 0.5) << i;
    }
    // Between the areas the island and sky show as before.
    const QRect between(areas[0].right() + 4, areas[0].top() + 40, 30, 300);
    EXPECT_LT(changed_share(image, empty, between), 0.05);
}

TEST(DraftBackdropImage, TheTurntableShowsItsHeroOnAClearBackground) {
    const QSize window(480, 540);
    GL_HARNESS_OR_SKIP(harness, window);
    ConsoleCapture console;
    WorldRenderer renderer;
    QGraphicsScene overlay;
    overlay.setSceneRect(QRectF(QPointF(0, 0), QSizeF(window)));
    auto* preview = new DraftHeroPreview(&renderer);
    preview->show_hero("zuus");
    overlay.addItem(preview);
    preview->set_highlighted(true);
    preview->rotate_by(2.0f);
    for (int i = 0; i < 30; ++i) FrameClock::tick(1.0 / 60.0);
    const QImage image = harness.frame(renderer, &overlay);
    GlHarness::save(image, "draft_turntable.png");
    EXPECT_GT(preview->viewport->render_count(), 0);
    // The corners show the window's dusk behind the clear background; the middle the hero.
    const QImage behind = harness.frame(renderer);
    EXPECT_EQ(image.pixel(4, 4), behind.pixel(4, 4));
    EXPECT_NE(image.pixel(240, 250), behind.pixel(240, 250));
}

}  // namespace
