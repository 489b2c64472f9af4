// The library page and the earlier HUD's catalogue drawn on a real context, so their heroes
// stand on their pedestals. Saves build/screenshots/library_model.png and old_hud_model.png.
#include <gtest/gtest.h>

#include <QGraphicsScene>

#include "support/console_capture.h"
#include "support/gl_harness.h"
#include "support/temp_dir.h"
#include "ui/controls/control.h"
#include "ui/controls/frame_clock.h"
#include "ui/menu/menu_hero.h"
#include "ui/menu/menu_library.h"
#include "ui/menu/vh_menu_hud.h"
#include "world/render/sub_viewport.h"
#include "world/world_renderer.h"

namespace {

// The share of pixels inside rect that are not the page's near-black.
double lit_share(const QImage& image, const QRect& rect) {
    // Reads every third pixel in both directions, about a ninth of the area, which is plenty for a
    // share compared with a 2% threshold.
    int lit = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 3)
        for (int x = rect.left(); x <= rect.right(); x += 3) {
            const QColor c = image.pixelColor(x, y);
            ++all;
            // The three channels sum to at most 765. A pixel of (50, 50, 50) gives exactly 150 and
            // stays dark, while (51, 50, 50) counts as lit.
            lit += c.red() + c.green() + c.blue() > 150;
        }
    // An empty rect yields 0.0 instead of a division by zero, so a view smaller than its trimmed
    // margins fails the checks below.
    return all ? double(lit) / all : 0.0;
}

class MenuModelsImage : public UserDirTest {};

TEST_F(MenuModelsImage, TheLibraryAndTheWikiShowTheirHeroes) {
    const QSize window(1920, 1080);
    GL_HARNESS_OR_SKIP(harness, window);
    ConsoleCapture console;  // hero model files may be missing: their bodies stand in
    WorldRenderer renderer;
    renderer.main_view().set_render_scale(1.0);

    QGraphicsScene overlay;
    overlay.setSceneRect(QRectF(QPointF(0, 0), QSizeF(window)));
    auto* root = new Control;
    root->set_size(QSizeF(window));
    root->set_mouse_filter(Control::MouseFilter::Ignore);
    overlay.addItem(root);
    auto* library = new MenuLibrary(&renderer);
    root->add_child(library);
    library->set_position(QPointF(30, 87));
    // Time is stepped by hand, a sixth of a second in all. The stand has to be built by then,
    // since its viewport is dereferenced right after the assertion.
    for (int i = 0; i < 10; ++i) FrameClock::tick(1.0 / 60.0);
    ASSERT_TRUE(library->stand()->is_built());
    library->stand()->viewport->view().set_render_scale(1.0);
    const QImage page = harness.frame(renderer, &overlay);
    harness.save(page, "library_model.png");
    // The scene rect has the window's size, so scene coordinates serve as pixel positions in the
    // page.
    const QRect stand = library->stand()->mapRectToScene(library->stand()->local_rect()).toRect();
    EXPECT_GT(lit_share(page, stand.adjusted(200, 100, -200, -100)), 0.02) << "the hero stands on the pedestal";

    // Both pages share this root and overlay, so the library has to leave before the second
    // picture is taken.
    root->clear();
    FrameClock::tick(1.0 / 60.0);
    auto* hud = new VhMenuHud(&renderer);
    root->add_child(hud);
    hud->set_size(QSizeF(window));
    hud->open_wiki();
    for (int i = 0; i < 10; ++i) FrameClock::tick(1.0 / 60.0);
    const QImage wiki = harness.frame(renderer, &overlay);
    harness.save(wiki, "old_hud_model.png");
    const QRect view = hud->wiki_view()->mapRectToScene(hud->wiki_view()->local_rect()).toRect();
    EXPECT_GT(lit_share(wiki, view.adjusted(60, 60, -60, -60)), 0.02) << "the maiden turns on the gold pedestal";
}

}  // namespace
