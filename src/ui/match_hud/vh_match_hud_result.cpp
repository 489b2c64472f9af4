// The round result banner of the arena HUD: won or lost, shown for 2.32 s and faded away.
#include <QEasingCurve>

#include "ui/controls/box_container.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/controls/tween.h"
#include "ui/kit/ui_kit.h"
#include "ui/match_hud/vh_match_hud.h"
#include "ui/kit/vh_panel.h"

namespace {

constexpr double BANNER_W = 560.0;
constexpr double BANNER_H = 92.0;
constexpr double BANNER_TOP = 250.0;
constexpr double FADE_IN = 0.18;
constexpr double GROW = 0.32;
constexpr double HOLD = 1.5;
constexpr double FADE_OUT = 0.5;

// Everything that differs between a won and a lost round. The texts are UTF-8 literals and go
// through QString::fromUtf8 before they reach a label.
struct Look {
    QColor fill_top, fill_bottom, border, title_colour;
    const char* title;
    const char* subtitle;
};

const Look WON{QColor(0x2a, 0x2f, 0x33, 240), QColor(0x08, 0x0a, 0x0b, 240),
               QColor(0x41, 0xd1, 0x70), QColor(0x9b, 0xf0, 0xb5), "ПОБЕДА В РАУНДЕ",
               "ур. вырос — следующий круг сложнее"};
const Look LOST{QColor(0x4a, 0x16, 0x16, 240), QColor(0x0b, 0x07, 0x07, 240),
                QColor(0xe5, 0x48, 0x4d), QColor(0xff, 0xa3, 0x9e), "ПОРАЖЕНИЕ В РАУНДЕ",
                "потеряно здоровье — соберись к следующему кругу"};

// White as a modulate colour leaves the banner's own colours alone, so only the alpha changes
// during the fades.
QColor with_alpha(double alpha) {
    QColor c(Qt::white);
    c.setAlphaF(static_cast<float>(alpha));
    return c;
}

}  // namespace

void VhMatchHud::_build_banner() {
    banner_ = new VhPanel();
    banner_->setObjectName("ResultBanner");
    banner_->set_mouse_filter(MouseFilter::Ignore);
    banner_->set_position(QPointF((BASE_W - BANNER_W) / 2.0, BANNER_TOP));
    banner_->set_size(QSizeF(BANNER_W, BANNER_H));
    // The centre, (280, 46), so the growth from 0.9 in show_result spreads evenly to all sides.
    banner_->set_pivot(QPointF(BANNER_W / 2.0, BANNER_H / 2.0));
    layer_->add_child(banner_);

    auto* lines = new BoxContainer(Qt::Vertical, 4);
    lines->set_alignment(BoxContainer::Alignment::Center);
    lines->set_mouse_filter(MouseFilter::Ignore);
    lines->set_full_rect();
    banner_->add_child(lines);
    banner_title_ = UiKit::label(QString(), 28, WHITE);
    banner_title_->setObjectName("ResultTitle");
    banner_title_->set_h_size_flags(Control::ShrinkCenter);
    banner_subtitle_ = UiKit::label(QString(), 14, INK300);
    banner_subtitle_->setObjectName("ResultSubtitle");
    banner_subtitle_->set_h_size_flags(Control::ShrinkCenter);
    lines->add_child(banner_title_);
    lines->add_child(banner_subtitle_);

    // The banner gets a complete look while still hidden; show_result replaces it with the one for
    // the actual outcome.
    const Look& look = WON;
    banner_->configure(look.fill_top, look.fill_bottom, look.border, 14, true);
    banner_title_->set_text(QString::fromUtf8(look.title));
    banner_title_->set_colour(look.title_colour);
    banner_subtitle_->set_text(QString::fromUtf8(look.subtitle));
    banner_->setVisible(false);
}

// Can be called again while a banner is still showing: the running tween is killed, the look is
// swapped and the animation starts from the beginning.
void VhMatchHud::show_result(bool won) {
    if (!banner_) return;
    if (banner_tween_) banner_tween_->kill();
    const Look& look = won ? WON : LOST;
    banner_->configure(look.fill_top, look.fill_bottom, look.border, 14, true);
    banner_title_->set_text(QString::fromUtf8(look.title));
    banner_title_->set_colour(look.title_colour);
    banner_subtitle_->set_text(QString::fromUtf8(look.subtitle));

    banner_->setVisible(true);
    // Start values are set before the tween exists, since a restart may find the banner at any
    // alpha or scale.
    banner_->set_modulate(with_alpha(0.0));
    banner_->setScale(0.9);
    banner_tween_ = FrameClock::create_tween(banner_);
    // Only the scale step is parallel to the one before it; the rest follow in sequence. The
    // banner is opaque at 0.18 s, full size at 0.32 s, begins to fade at 1.82 s and is transparent
    // at 2.32 s.
    banner_tween_->property(banner_, "modulate", with_alpha(1.0), FADE_IN)
        ->parallel()
        ->property(banner_, "scale", 1.0, GROW, QEasingCurve::OutBack)
        ->interval(HOLD)
        ->property(banner_, "modulate", with_alpha(0.0), FADE_OUT);
}
