/*
 * Drives a StageView without a user: tests send it synthetic mouse, wheel and key events, advance
 * its clock by hand, and draw its scene into an image. Events are delivered synchronously, so
 * their effects can be checked as soon as a call returns. Mouse calls share the set of held
 * buttons, which lets a press, some moves and a release form a drag. The frame clock and the
 * unhandled-key service are process-wide, so they are reset on both sides of the view's life.
 */
#include "support/ui_harness.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <cstdio>

#include "ui/controls/control.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/unhandled_keys.h"
#include "ui_base/ui_fonts.h"

namespace {

// A font installed with the system's Noto package, read by path so every machine that runs
// the tests measures text with the same face.
constexpr const char* FIXED_FONT_REGULAR = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
constexpr const char* FIXED_FONT_BOLD = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf";

}  // namespace

UiHarness::UiHarness(QSize window) {
    FrameClock::reset_for_tests();
    UnhandledKeys::reset_for_tests();
    // The font is set before the view exists, so nothing in it is measured with another face.
    use_fixed_font();
    view_ = std::make_unique<StageView>(nullptr, StageView::Viewport::Raster);
    view_->resize(window);
    view_->show();
    // The offscreen window system activates nothing; an inactive scene gives no item focus.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(view_->scene(), &activate);
}

UiHarness::~UiHarness() {
    // The view goes first, while the clock and key service its controls may use are still in
    // place.
    view_.reset();
    FrameClock::reset_for_tests();
    UnhandledKeys::reset_for_tests();
}

void UiHarness::resize(QSize window) {
    view_->resize(window);
    // Delivers any resize event Qt has queued, so the new size is in effect when this returns.
    QCoreApplication::sendPostedEvents(view_.get(), QEvent::Resize);
}

void UiHarness::step(int frames, double seconds) {
    // No real time passes: step(3, 0.5) ticks three times and moves the clock on by 1.5 seconds.
    for (int i = 0; i < frames; ++i) FrameClock::tick(seconds);
}

void UiHarness::send_mouse(QEvent::Type type, QPointF window_px, Qt::MouseButton button,
                           Qt::MouseButtons buttons) {
    // Mouse events go to the viewport, the widget where a graphics view receives them, and in its
    // coordinates.
    QWidget* target = view_->viewport();
    const QPointF global = target->mapToGlobal(window_px);
    QMouseEvent event(type, window_px, window_px, global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

void UiHarness::move(QPointF window_px) {
    // A move has no button of its own but carries the held ones, which is how a drag is told from
    // a hover.
    send_mouse(QEvent::MouseMove, window_px, Qt::NoButton, held_);
}

void UiHarness::press(QPointF window_px, Qt::MouseButton button) {
    // Moving there first brings hover up to date, as with a real pointer, before the button goes
    // down.
    move(window_px);
    held_ |= button;
    send_mouse(QEvent::MouseButtonPress, window_px, button, held_);
}

void UiHarness::release(QPointF window_px, Qt::MouseButton button) {
    // Qt's buttons() includes the button on a press but no longer on its release, so the set is
    // changed before the event is sent, here as in press.
    held_ &= ~Qt::MouseButtons(button);
    send_mouse(QEvent::MouseButtonRelease, window_px, button, held_);
}

void UiHarness::click(QPointF window_px, Qt::MouseButton button) {
    press(window_px, button);
    release(window_px, button);
}

void UiHarness::wheel(QPointF window_px, int delta_y) {
    move(window_px);
    QWidget* target = view_->viewport();
    // The distance is passed as the angle delta, in eighths of a degree: 120 is one notch of a
    // common wheel, and positive turns it away from the user. The pixel delta stays empty.
    QWheelEvent event(window_px, target->mapToGlobal(window_px), QPoint(), QPoint(0, delta_y),
                      held_, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}

void UiHarness::key(int key, const QString& text, Qt::KeyboardModifiers modifiers) {
    // Keys go to the view itself, not to its viewport, and each press is followed at once by its
    // release.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(view_.get(), &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(view_.get(), &release);
}

QPointF UiHarness::window_point(const Control* control, QPointF local) {
    // (-1, -1) stands for the control's centre, so that exact local point cannot be asked for.
    if (local == QPointF(-1, -1)) local = control->local_rect().center();
    // The scene is the window: its rect is the viewport's, untransformed.
    return control->mapToScene(local);
}

Control* UiHarness::find(const QString& name) {
    for (QGraphicsItem* item : view_->scene()->items()) {
        // Only top-level items start a search, since each control's own find covers what is below
        // it. The scene lists items topmost first, so of two equal names under different roots the
        // upper one wins.
        if (item->parentItem()) continue;
        if (auto* control = dynamic_cast<Control*>(item)) {
            if (Control* found = control->find(name)) return found;
        }
    }
    return nullptr;
}

QImage UiHarness::render(const QColor& background) {
    const QSize size = window();
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    const QRectF area(QPointF(0, 0), QSizeF(size));
    // Source and target are the same rectangle, so one scene unit becomes one image pixel and
    // nothing is scaled.
    view_->scene()->render(&painter, area, area);
    painter.end();
    return image;
}

QString UiHarness::save(const QImage& image, const QString& file_name) {
    const QString folder = QString(VARNHOLT_BINARY_DIR) + "/screenshots";
    QDir().mkpath(folder);
    const QString path = folder + "/" + file_name;
    if (!image.save(path)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(path));
        // An empty path tells the caller that saving failed.
        return {};
    }
    return path;
}

void UiHarness::use_fixed_font() {
    static bool done = false;
    if (done) return;
    // Set before loading, so a missing font is reported once per process and not for every
    // harness.
    done = true;
    const int regular = QFontDatabase::addApplicationFont(FIXED_FONT_REGULAR);
    QFontDatabase::addApplicationFont(FIXED_FONT_BOLD);
    // A failed load gives the id -1, for which Qt returns no families; the check below then leaves
    // the fonts as they were.
    const QStringList families = QFontDatabase::applicationFontFamilies(regular);
    if (families.isEmpty()) {
        std::fprintf(stderr, "the fixed test font %s is missing\n", FIXED_FONT_REGULAR);
        return;
    }
    UiFonts::set_families({families.front()});
    QFont font(families.front());
    font.setPixelSize(11);
    QApplication::setFont(font);
}
