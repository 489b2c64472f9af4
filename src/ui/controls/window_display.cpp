#include "ui/controls/window_display.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "ui/controls/frame_clock.h"
#include "ui/controls/frame_loop.h"

namespace {

// How long a window manager has to answer a fullscreen request before the window is taken
// to have none: a few frames and a quarter of a second, far beyond a manager's round trip.
constexpr int UNMANAGED_FRAMES = 3;
constexpr double UNMANAGED_SECONDS = 0.25;

}  // namespace

WindowDisplay::WindowDisplay(QWidget* window, FrameLoop* frames) : window_(window), frames_(frames) {}

bool WindowDisplay::is_headless() const {
    const QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

int WindowDisplay::screen_count() const { return int(QGuiApplication::screens().size()); }

QRect WindowDisplay::usable_area(int screen) const {
    const auto screens = QGuiApplication::screens();
    if (screen < 0 || screen >= screens.size()) return {};
    return screens[screen]->availableGeometry();
}

QSize WindowDisplay::screen_size(int screen) const {
    const auto screens = QGuiApplication::screens();
    if (screen < 0 || screen >= screens.size()) return {};
    return screens[screen]->geometry().size();
}

void WindowDisplay::open_centred(QSize size) {
    window_->resize(size);
    const QScreen* screen = window_->screen();
    if (!screen) return;
    const QRect area = screen->availableGeometry();
    const QSize spare = (area.size() - window_->frameGeometry().size()).expandedTo(QSize(0, 0));
    window_->move(area.topLeft() + QPoint(spare.width() / 2, spare.height() / 2));
}

int WindowDisplay::window_screen() const {
    const int index = int(QGuiApplication::screens().indexOf(window_->screen()));
    return std::max(0, index);
}

void WindowDisplay::set_window_screen(int screen) {
    const auto screens = QGuiApplication::screens();
    if (screen < 0 || screen >= screens.size()) return;
    if (QWindow* handle = window_->windowHandle()) handle->setScreen(screens[screen]);
    const QRect area = screens[screen]->availableGeometry();
    if (!window_->isFullScreen()) window_->move(area.topLeft());
}

DisplayBackend::WindowMode WindowDisplay::window_mode() const {
    return window_->isFullScreen() ? WindowMode::Fullscreen : WindowMode::Windowed;
}

void WindowDisplay::set_window_mode(WindowMode mode) {
    if (mode == WindowMode::Windowed) {
        window_->showNormal();
        return;
    }
    const QRect windowed = window_->geometry();
    window_->showFullScreen();
    // The window manager gives a fullscreen window its screen. On a display without one (a
    // bare X server, a kiosk session) the request changes nothing: the window would stay at
    // its windowed size while it counts as fullscreen. Once a manager would have acted, a
    // window still where it was is given the whole screen here; it stays fullscreen, so
    // leaving the mode sizes it for the windowed settings again.
    QPointer<QWidget> window = window_;
    after_frames_then(UNMANAGED_FRAMES, UNMANAGED_SECONDS, [window, windowed] {
        if (!window || !window->isFullScreen() || window->geometry() != windowed) return;
        QWindow* handle = window->windowHandle();
        const QScreen* screen = window->screen();
        if (handle && screen) handle->setGeometry(screen->geometry());
    });
}

bool WindowDisplay::borderless() const {
    return window_->windowFlags().testFlag(Qt::FramelessWindowHint);
}

void WindowDisplay::set_borderless(bool borderless) {
    if (this->borderless() == borderless) return;
    window_->setWindowFlag(Qt::FramelessWindowHint, borderless);
    window_->show();
}

QPoint WindowDisplay::window_position() const { return window_->pos(); }
void WindowDisplay::set_window_position(QPoint position) { window_->move(position); }
QSize WindowDisplay::window_size() const { return window_->size(); }
void WindowDisplay::set_window_size(QSize size) {
    if (size.isValid() && !window_->isFullScreen()) window_->resize(size);
}
bool WindowDisplay::window_has_focus() const { return window_->isActiveWindow(); }
void WindowDisplay::grab_window_focus() {
    window_->raise();
    window_->activateWindow();
}
QPoint WindowDisplay::mouse_position() const { return window_->mapFromGlobal(QCursor::pos()); }
QPoint WindowDisplay::global_mouse_position() const { return QCursor::pos(); }
void WindowDisplay::warp_mouse(QPoint position) { QCursor::setPos(window_->mapToGlobal(position)); }
void WindowDisplay::set_cursor_visible(bool visible) {
    window_->setCursor(visible ? Qt::ArrowCursor : Qt::BlankCursor);
}
void WindowDisplay::reset_arrow_cursor() { window_->setCursor(Qt::ArrowCursor); }

void WindowDisplay::after_frames_then(int frames, double seconds, std::function<void()> callback) {
    auto run = std::make_shared<std::function<void()>>(std::move(callback));
    FrameClock::spawn([](int frames, double seconds,
                         std::shared_ptr<std::function<void()>> run) -> FrameTask {
        co_await FrameClock::frames(frames);
        co_await FrameClock::seconds(seconds, FrameClock::Pause::Continues);
        (*run)();
    }(frames, seconds, run));
}

int WindowDisplay::max_fps() const { return frames_ ? frames_->max_fps() : 0; }
void WindowDisplay::set_max_fps(int fps) {
    if (frames_) frames_->set_max_fps(fps);
}

void WindowDisplay::set_directional_shadow_size(int texels, bool depth_16_bits) {
    if (shadow_sink_) shadow_sink_(texels, depth_16_bits);
}

std::vector<RenderViewport*> WindowDisplay::viewports() const {
    return viewport_source_ ? viewport_source_() : std::vector<RenderViewport*>{};
}
