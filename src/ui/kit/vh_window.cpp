/*
 * Supplies colours by key, a dim layer that stops the mouse, and a panel size derived from its
 * content. The functions keep no state of their own: fit leaves the later work to a deferred call
 * and signal connections, which all go through apply_fit.
 */
#include "ui/kit/vh_window.h"

#include <QPainter>
#include <QPointer>
#include <algorithm>
#include <cmath>

#include "ui/controls/frame_clock.h"
#include "ui/kit/vh_panel.h"

namespace {

// Differences under half a unit count as equal, so 400.3 matches 400 and causes no new layout.
bool near(double a, double b) { return std::abs(a - b) < 0.5; }

}  // namespace

QColor VhWindow::C(const QString& key) {
    if (key == "text") return QColor(0xe8, 0xed, 0xf5);
    if (key == "panel_a") return QColor::fromRgbF(0.142f, 0.149f, 0.161f, 0.96f);
    if (key == "panel_b") return QColor::fromRgbF(0.027f, 0.028f, 0.031f, 0.97f);
    if (key == "border") return QColor::fromRgbF(0.43f, 0.56f, 0.75f, 0.55f);
    return QColor(0, 0, 0, 0);
}

Control* VhWindow::backdrop(Control* parent) {
    auto* dim = new Control();
    dim->setObjectName("Backdrop");
    dim->set_full_rect();
    dim->set_mouse_filter(Control::MouseFilter::Stop);
    dim->set_painter([](QPainter& painter, const Control& self) {
        painter.fillRect(self.local_rect(), self.tint(QColor::fromRgbF(0.018f, 0.019f, 0.02f, 0.72f)));
    });
    // Without a parent the backdrop is returned unattached, for the caller to place and own.
    if (parent) {
        parent->add_child(dim);
        dim->apply_anchors(parent->size());
    }
    return dim;
}

bool VhWindow::apply_fit(VhPanel* panel, Control* content, QSizeF min_size, QPointF pad) {
    if (!panel || !content) return false;
    // With content needing 300 x 100, a pad of 28 x 22 and a minimum width of 400, the need is 356
    // x 144, the panel becomes 400 x 144 and the content gets 344 x 100.
    const QSizeF need = content->minimum_size() + QSizeF(2 * pad.x(), 2 * pad.y());
    const double width = std::max(min_size.width(), need.width());
    const double height = need.height();
    const QSizeF inner(width - 2 * pad.x(), height - 2 * pad.y());
    const bool fitted = near(panel->size().width(), width) && near(panel->size().height(), height) &&
                        near(content->position().x(), pad.x()) &&
                        near(content->position().y(), pad.y()) &&
                        near(content->size().width(), inner.width()) &&
                        near(content->size().height(), inner.height());
    if (fitted) return false;
    panel->set_custom_minimum_size(QSizeF(width, height));
    panel->set_size(QSizeF(width, height));
    content->set_position(pad);
    content->set_size(inner);
    return true;
}

// Each call adds connections that hold its own min_size and pad, so call it once per panel and
// content.
void VhWindow::fit(VhPanel* panel, Control* content, QSizeF min_size, QPointF pad) {
    if (!panel || !content) return;
    // The deferred call can come after either object is gone; the guarded pointers then read null
    // and apply_fit returns at once.
    QPointer<VhPanel> p(panel);
    QPointer<Control> c(content);
    auto again = [p, c, min_size, pad] { apply_fit(p.data(), c.data(), min_size, pad); };
    again();
    FrameClock::defer(panel, again);
    // A fit that changes nothing emits nothing, so following the content never loops.
    QObject::connect(content, &Control::resized, panel, again);
    QObject::connect(content, &Control::minimum_size_changed, panel, again);
}
