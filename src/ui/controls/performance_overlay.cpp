/*
 * Measures the frame rate on each clock tick and shows it with the ping in one line of text. A
 * tick first feeds the sliding window of frame times, then settles visibility, and rebuilds the
 * text only when the countdown has run out. Placement is separate: layout() runs on a resize or a
 * change of context and scales from a 1920x1080 area.
 */
#include "ui/controls/performance_overlay.h"

#include <QFontDatabase>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "app_core/game_settings.h"
#include "ui/controls/frame_clock.h"

// The line itself: right-aligned monospace text with a one-pixel shadow.
class PerformanceOverlay::Label : public Control {
public:
    // Starts hidden; advance() shows it once both the context and the setting allow it.
    explicit Label(QGraphicsItem* parent) : Control(parent) {
        setObjectName("PerformanceStats");
        set_mouse_filter(MouseFilter::Ignore);
        style_.families = PerformanceOverlay::families();
        style_.color = QColor(0xc4, 0xcd, 0xd9);
        style_.alignment = Qt::AlignRight | Qt::AlignTop;
        hide();
    }
    void set_text(const QString& text) {
        if (text == text_) return;
        text_ = text;
        update();
    }
    QString text() const { return text_; }
    void set_font_size(int size) {
        style_.pixel_size = size;
        update();
    }
    int font_size() const { return style_.pixel_size; }

protected:
    void draw(QPainter& painter) override {
        TextStyle shadow = style_;
        shadow.color = QColor::fromRgbF(0.01f, 0.02f, 0.04f, 0.95f);
        // The shadow goes first, one pixel right and down, so the text lies on top of it.
        TextPainter::draw(painter, local_rect().translated(1, 1), text_, shadow);
        TextPainter::draw(painter, local_rect(), text_, style_);
    }

private:
    TextStyle style_;
    QString text_;
};

PerformanceOverlay::PerformanceOverlay(QGraphicsItem* parent) : Control(parent) {
    setObjectName("PerformanceOverlay");
    set_z_index(LAYER_ORDER);
    set_mouse_filter(MouseFilter::Ignore);
    set_full_rect();
    label_ = new Label(this);
    connect(this, &Control::resized, this, &PerformanceOverlay::layout);
    FrameClock::on_frame(this, [this](double seconds) { advance(seconds); },
                         FrameClock::Pause::Continues);
    layout();
}

QStringList PerformanceOverlay::families() {
    // The first of these the machine has, so the figures keep their columns.
    for (const QString& family : {QStringLiteral("Consolas"), QStringLiteral("Noto Sans Mono")}) {
        if (QFontDatabase::hasFamily(family)) return {family, QStringLiteral("monospace")};
    }
    return {QStringLiteral("monospace")};
}

void PerformanceOverlay::set_context(bool menu_layout, bool allowed) {
    menu_layout_ = menu_layout;
    allowed_ = allowed;
    layout();
}

void PerformanceOverlay::layout() {
    const QSizeF area = size();
    // The tighter axis decides the scale. At 1280x720 the factor is 0.667: the font rounds to 9
    // and is raised to 10, the width of 163 is raised to 200, and the line starts at x 1072.
    const double factor = std::min(area.width() / 1920.0, area.height() / 1080.0);
    const int font = std::clamp(static_cast<int>(std::lround(14.0 * factor)), 10, 14);
    const double width = std::max(200.0, 244.0 * factor);
    label_->set_font_size(font);
    label_->set_size(QSizeF(width, font + 4));
    label_->set_position(QPointF(area.width() - width - 8, menu_layout_ ? 68.0 * factor + 4 : 0.0));
}

QString PerformanceOverlay::line_text(int fps, int ping) {
    const QString ping_text =
        ping >= 0 ? QString("%1 ms").arg(ping, 3) : QString::fromUtf8("  — ms");
    // The padded numbers keep the line's length steady: 60 and 23 give "FPS   60  /  PING  23 ms".
    return QString("FPS %1  /  PING %2").arg(fps, 4).arg(ping_text);
}

void PerformanceOverlay::measure_frame(double seconds) {
    // Skipping empty frames keeps the window's total above zero for the division below.
    if (seconds <= 0.0) return;
    window_.push_back(seconds);
    window_seconds_ += seconds;
    // The oldest frame goes once the others alone cover a second. The small tolerance absorbs
    // rounding in the sum, so 61 frames of 1/60 s shrink to 60. The newest frame always stays,
    // even when it is longer than a second.
    while (window_.size() > 1 && window_seconds_ - window_.front() >= 1.0 - 1e-9) {
        window_seconds_ -= window_.front();
        window_.pop_front();
    }
    fps_ = static_cast<int>(std::lround(static_cast<double>(window_.size()) / window_seconds_));
}

void PerformanceOverlay::advance(double seconds) {
    // Measured before the visibility check, so the rate is already current when the line appears.
    measure_frame(seconds);
    const bool show = allowed_ && GameSettings::show_performance_stats;
    if (!show) {
        shown_ = false;
        label_->hide();
        return;
    }
    if (!shown_) {
        shown_ = true;
        label_->show();
        countdown_ = 0.0;  // a fresh line at once
    }
    countdown_ -= seconds;
    if (countdown_ > 0.0) return;
    // The countdown restarts in full instead of carrying over the overshoot, so a long frame
    // causes one refresh and not several.
    countdown_ = REFRESH_SECONDS;
    label_->set_text(line_text(fps_, ping_source ? ping_source() : -1));
}

Control* PerformanceOverlay::label() const { return label_; }

QString PerformanceOverlay::text() const { return label_->text(); }

int PerformanceOverlay::font_size() const { return label_->font_size(); }
