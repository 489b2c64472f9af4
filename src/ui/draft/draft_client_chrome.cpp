/*
 * Builds and lays out the bars around the draft: a header with the logo, phase tabs, game mode and
 * coin balance, and a footer with the next step, countdown and waiting status. Children are
 * created once in the constructor; `fit` then places them for a stage size, while `set_phase` and
 * `set_timer` change texts and targets. `set_timer` stores only a target ratio, and the frame
 * callback `process` eases the shown ratio toward it and passes that on to the ring and the
 * timeline. `update_tabs` derives the active tab from the phase and the remaining time together,
 * so both setters call it.
 */
#include "ui/draft/draft_client_chrome.h"

#include <QPainter>
#include <cmath>
#include <fstream>
#include <numbers>

#include "core/dict.h"
#include "core/paths.h"
#include "ui/controls/button.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/draft/draft_button.h"
#include "ui/paint/painting.h"
#include "ui/paint/surface.h"
#include "ui/paint/text_painter.h"
#include "ui/kit/menu_skin.h"
#include "ui/kit/slanted_tab.h"

namespace {

constexpr QColor BRIGHT{0xf1, 0xe6, 0xc8};
constexpr QColor MUTED{0x86, 0x95, 0x9c};
constexpr QColor FINISHED{0x8f, 0xb0, 0x98};  // a finished stage: green-grey
constexpr QColor GOLD{0xe4, 0xc0, 0x72};
constexpr QColor DIM{0x6d, 0x78, 0x7e};

constexpr double BRAND_WIDTH = 196.0;
constexpr double TAB_WIDTH = 178.0;
constexpr double TAB_GAP = 6.0;
constexpr double TAB_TOP = 12.0;
constexpr double TAB_HEIGHT = 44.0;
constexpr double UNDERLINE_INSET = 12.0;
constexpr double BACK_WIDTH = 68.0;
constexpr double META_WIDTH = 300.0;
constexpr double RING_SIZE = 54.0;
constexpr double STATUS_RESERVE = 620.0;  // the footer's room kept clear of the waiting status
constexpr double ORBIT_SIZE = 18.0;

// The colour is baked into the label's style here; `update_tabs` later copies that style and
// replaces only the colour, which keeps the face and size.
Label* text(Control* parent, const QString& value, int px, const QColor& colour,
            const QFont& face = MenuSkin::font(), const QString& name = {}) {
    auto* label = new Label(value);
    label->set_style(MenuSkin::text_style(face, px, colour));
    if (!name.isEmpty()) label->setObjectName(name);
    parent->add_child(label);
    return label;
}

// The two chasing arrows of the refresh-coin wallet, drawn white to be tinted.
QImage refresh_icon(const QColor& colour) {
    constexpr int size = 64;
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 6.5, Qt::SolidLine, Qt::RoundCap));
    const QRectF circle(12, 12, 40, 40);
    // Qt takes arc angles in sixteenths of a degree, hence the factor 16.
    p.drawArc(circle, 30 * 16, 130 * 16);
    p.drawArc(circle, 210 * 16, 130 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // Arrow heads at the leading ends of both arcs (160 and 340 degrees).
    for (double degrees : {160.0, 340.0}) {
        const double a = degrees * std::numbers::pi / 180.0;
        // The point on the circle at that angle; the sine is subtracted because y grows downwards
        // in the image.
        const QPointF tip(32 + 20 * std::cos(a), 32 - 20 * std::sin(a));
        const QPointF along(std::sin(a), std::cos(a));  // the direction of travel
        const QPointF out(std::cos(a), -std::sin(a));
        QPolygonF head{tip + along * 9, tip - out * 8, tip + out * 8};
        p.drawPolygon(head);
    }
    return image;
}

// The line drawing of an open frame with an arrow leaving it, in the colour.
QImage exit_icon(const QColor& colour) {
    return painting::tinted(DraftButton::line_icon(QStringLiteral("exit")), colour);
}

// A frameless button: nothing drawn but a thin frame while it has keyboard focus.
void make_bare(Button* button, const QColor& focus) {
    // One empty surface is shared by all four states and by every button that passes through here.
    static const auto none = std::make_shared<const Surface>(
        Surface::from_style_box(StyleBox{}));
    for (Button::State state : {Button::State::Normal, Button::State::Hover,
                                Button::State::Pressed, Button::State::Disabled})
        button->set_surface(state, none);
    button->set_focus_surface(
        std::make_shared<const Surface>(MenuSkin::box(Qt::transparent, focus, 1.0)));
    button->set_cursor_shape(Qt::PointingHandCursor);
}

// A string is returned without its JSON quotes, null gives the fallback, and any other value is
// written as JSON, so the number 42 becomes "42".
QString json_text(const Dict& value, const char* fallback) {
    if (value.is_null()) return QString::fromUtf8(fallback);
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    return QString::fromStdString(value.dump());
}

}  // namespace

// --- ChromeSurface ---

DraftClientChrome::ChromeSurface::ChromeSurface(bool footer, QGraphicsItem* parent)
    : Control(parent), is_footer(footer) {
    set_mouse_filter(MouseFilter::Ignore);
    if (is_footer) {
        // A private copy: the cache hands out one shared image per gradient.
        gradient_ = MenuSkin::gradient_texture(
                        {QColor(0x0a, 0x12, 0x18, 150), QColor(0x0d, 0x17, 0x1e, 235),
                         QColor(0x0a, 0x12, 0x18, 150)},
                        true)
                        .copy();
    } else {
        // The header's gradient is only read, by `drawImage`, which stretches it over the whole
        // panel.
        gradient_ = MenuSkin::gradient_texture(
            {QColor(0x10, 0x19, 0x20, 242), QColor(0x08, 0x0e, 0x13, 224)});
    }
    connect(this, &Control::resized, this, [this] { update(); });
}

void DraftClientChrome::ChromeSurface::draw(QPainter& painter) {
    const QRectF r = local_rect();
    if (r.width() <= 0 || r.height() <= 0) return;
    painter.setRenderHint(QPainter::Antialiasing);
    // A soft drop shadow below the panel.
    for (int i = 1; i <= 6; ++i) {
        // Six rows of one pixel each, starting at the panel's bottom edge and therefore outside
        // its own rectangle. Their alpha falls from 60 to 10. The footer's rows are drawn in by 2
        // px on both sides.
        painter.fillRect(QRectF(r.left() + (is_footer ? 2 : 0), r.bottom() + i - 1,
                                r.width() - (is_footer ? 4 : 0), 1),
                         QColor(0, 0, 0, 70 - i * 10));
    }
    painter.drawImage(r, gradient_);
    painter.setPen(Qt::NoPen);
    // A light line along the top and a dark one along the bottom give the panel its edges. They
    // come after the gradient, which would otherwise cover them.
    painter.setBrush(QColor(0xd8, 0xc0, 0x8a, 38));
    painter.drawRect(QRectF(r.left(), r.top(), r.width(), 1));
    painter.setBrush(QColor(0x00, 0x00, 0x00, 120));
    painter.drawRect(QRectF(r.left(), r.bottom() - 1, r.width(), 1));
    if (is_footer) {
        painter.setBrush(QColor(0xd8, 0xc0, 0x8a, 26));
        painter.drawRect(QRectF(r.left(), r.top(), 1, r.height()));
        painter.drawRect(QRectF(r.right() - 1, r.top(), 1, r.height()));
    }
}

// --- TimerRing ---

DraftClientChrome::TimerRing::TimerRing(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Ignore);
    FrameClock::on_frame(this, [this](double seconds) { step(seconds); });
}

// Sets only the target while the ring is visible, and `step` then moves the arc. A hidden ring
// takes the value at once, so it doesn't run through old movement when it is shown again.
void DraftClientChrome::TimerRing::set_ratio(double value) {
    target_ = std::clamp(value, 0.0, 1.0);
    if (!is_visible_in_tree() && displayed_ != target_) {
        displayed_ = target_;
        update();
    }
}

// Moves the arc at a limited speed, on top of the easing already done in `process`. A sudden jump
// of the ratio, such as a timer starting over, is therefore seen as a sweep.
void DraftClientChrome::TimerRing::step(double seconds) {
    if (displayed_ == target_) return;
    if (!is_visible_in_tree()) {
        displayed_ = target_;
    } else {
        const double reach = MAX_SPEED * std::max(0.0, seconds);
        const double delta = target_ - displayed_;
        // Once the rest of the way fits into this frame's reach, the target itself is assigned.
        // The exact comparison at the top then holds, and repainting stops until the target
        // changes.
        displayed_ = std::abs(delta) <= reach ? target_ : displayed_ + std::copysign(reach, delta);
    }
    update();
}

void DraftClientChrome::TimerRing::draw(QPainter& painter) {
    const double side = std::min(size().width(), size().height());
    if (side <= 4) return;
    painter.setRenderHint(QPainter::Antialiasing);
    // The inset of 2.5 leaves room for the outer half of the 3 px pen, which is 1.5 px, inside the
    // control.
    const QRectF circle(2.5, 2.5, side - 5, side - 5);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xff, 0xff, 0xff, 36), 3.0));
    painter.drawEllipse(circle);
    if (displayed_ > 0.0) {
        // The span is negative to run clockwise and counts sixteenths of a degree: a ratio of 0.25
        // gives -1440, a quarter turn from 12 o'clock to 3 o'clock.
        painter.setPen(QPen(GOLD, 3.0, Qt::SolidLine, Qt::RoundCap));
        // From 12 o'clock, clockwise (Qt counts angles counter-clockwise).
        painter.drawArc(circle, 90 * 16, -static_cast<int>(std::lround(displayed_ * 360.0 * 16)));
    }
}

// --- FooterTimeline ---

void DraftClientChrome::FooterTimeline::draw(QPainter& painter) {
    const QRectF r = local_rect();
    if (r.width() <= 0) return;
    painter.fillRect(r, QColor(0x05, 0x09, 0x0c, 210));
    if (ratio <= 0.0) return;
    const double width = r.width() * std::clamp(ratio, 0.0, 1.0);
    // The gradient ends at the filled width and not at the full width, so the bright end marks the
    // current position whatever the ratio is.
    QLinearGradient fill(r.left(), 0, r.left() + width, 0);
    fill.setColorAt(0.0, QColor(GOLD.red(), GOLD.green(), GOLD.blue(), 0));
    fill.setColorAt(1.0, GOLD);
    painter.fillRect(QRectF(r.left(), r.top(), width, r.height()), fill);
}

// --- StatusOrbit ---

DraftClientChrome::StatusOrbit::StatusOrbit(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Ignore);
    FrameClock::on_frame(this, [this](double seconds) {
        // Neither a completed nor a hidden orbit advances or asks for a repaint; the angle stays
        // where it was.
        if (completed_ || !is_visible_in_tree()) return;
        // At 4 radians a second one turn takes about 1.57 seconds. The remainder keeps the angle
        // below a full turn however long the wait lasts.
        angle_ = std::fmod(angle_ + seconds * 4.0, 2.0 * std::numbers::pi);
        update();
    });
}

void DraftClientChrome::StatusOrbit::set_completed(bool value) {
    if (completed_ == value) return;
    completed_ = value;
    update();
}

void DraftClientChrome::StatusOrbit::draw(QPainter& painter) {
    const double side = std::min(size().width(), size().height());
    if (side <= 2) return;
    painter.setRenderHint(QPainter::Antialiasing);
    if (completed_) {
        painter.setPen(QPen(FINISHED, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The check mark is given in fractions of the side, so it scales with the control. At 18
        // px its corner lies at about (7.6, 13.7).
        painter.drawPolyline(QPolygonF{{side * 0.18, side * 0.52}, {side * 0.42, side * 0.76},
                                       {side * 0.84, side * 0.26}});
        return;
    }
    const QRectF circle(2, 2, side - 4, side - 4);
    painter.setPen(QPen(QColor(0xff, 0xff, 0xff, 40), 1.5));
    painter.drawEllipse(circle);
    const QPointF centre = circle.center();
    const double r = circle.width() / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(GOLD);
    // Sine for x and negative cosine for y put angle 0 at the top and make growing angles run
    // clockwise: a quarter turn places the dot at the right.
    painter.drawEllipse(QPointF(centre.x() + r * std::sin(angle_), centre.y() - r * std::cos(angle_)),
                        2.4, 2.4);
}

// --- the chrome ---

DraftClientChrome::DraftClientChrome(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Ignore);
    set_meta(QStringLiteral("suppress_hover_tooltips"), true);
    // Both builders must run before the calls below. `set_phase` writes labels made by the footer
    // and colours tabs made by the header, and `fit` reads the tab positions that `build_header`
    // stores. The frame callback comes last, when everything it touches exists.
    build_header();
    build_footer();
    set_phase(QStringLiteral("pick"));
    set_timer(30.0);
    // Gives every part a first rectangle; a later call with the real stage size replaces it.
    fit(QSizeF(1920, 1080));
    FrameClock::on_frame(this, [this](double seconds) { process(seconds); });
}

void DraftClientChrome::build_header() {
    header = new Control;
    header->setObjectName(QStringLiteral("Header"));
    header->set_mouse_filter(MouseFilter::Stop);
    add_child(header);
    auto* surface = new ChromeSurface(false);
    surface->setObjectName(QStringLiteral("HeaderSurface"));
    surface->set_full_rect();
    header->add_child(surface);

    // The tab is added before the logo button, whose rectangle lies within it, so the button
    // receives the pointer. The two hover connections below pass that on to the tab, which has to
    // be repainted by hand because `hovered` is a plain field.
    brand_tab_ = MenuSkin::slanted_tab(header, QRectF(0, 0, BRAND_WIDTH, HEADER_HEIGHT),
                                       QColor(0x49, 0x3b, 0x2d));
    brand_tab_->setObjectName(QStringLiteral("BrandTab"));
    brand_tab_->active = true;
    logo_button_ = new Button;
    logo_button_->setObjectName(QStringLiteral("HomeLogo"));
    make_bare(logo_button_, GOLD);
    logo_button_->set_icon(MenuSkin::texture(QStringLiteral("assets/ui/vh_logo.png")));
    logo_button_->set_icon_max_width(BRAND_WIDTH - 44);
    logo_button_->set_tooltip_text(QStringLiteral("Главное меню"));
    logo_button_->set_rect(QRectF(10, 6, BRAND_WIDTH - 34, HEADER_HEIGHT - 12));
    header->add_child(logo_button_);
    connect(logo_button_, &Control::mouse_entered, this, [this] {
        brand_tab_->hovered = true;
        brand_tab_->update();
    });
    connect(logo_button_, &Control::mouse_exited, this, [this] {
        brand_tab_->hovered = false;
        brand_tab_->update();
    });
    connect(logo_button_, &Button::pressed, this, &DraftClientChrome::menu_requested);

    const char* titles[3] = {"ВЫБОР ГЕРОЯ", "ПОДГОТОВКА", "БОЙ"};
    for (int i = 0; i < 3; ++i) {
        // Tabs start 18 px after the brand and repeat every 184 px, so at x = 214, 398 and 582.
        // The positions are stored because `fit` and `update_tabs` need them again.
        tab_x_[i] = BRAND_WIDTH + 18 + i * (TAB_WIDTH + TAB_GAP);
        tab_w_[i] = TAB_WIDTH;
        SlantedTab* tab = MenuSkin::slanted_tab(
            header, QRectF(tab_x_[i], TAB_TOP, tab_w_[i], TAB_HEIGHT), QColor(0x1c, 0x25, 0x2c));
        tab->setObjectName(QStringLiteral("Phase%1").arg(i + 1));
        tab->utility = true;
        tabs_[i] = tab;
        // The title is a child of its tab, so its rectangle is relative to the tab and starts at
        // 0.
        Label* title = text(tab, QString::fromUtf8(titles[i]), 15, MUTED,
                            MenuSkin::font_weight(700, 0.8),
                            QStringLiteral("Phase%1Title").arg(i + 1));
        title->set_alignment(Qt::AlignCenter);
        title->set_rect(QRectF(0, 0, tab_w_[i], TAB_HEIGHT));
        phase_labels[i] = title;
    }
    underline_ = new Control;
    underline_->setObjectName(QStringLiteral("PhaseUnderline"));
    underline_->set_mouse_filter(MouseFilter::Ignore);
    // The bar paints its whole rectangle, so `update_tabs` moves the marker just by giving it a
    // new rectangle.
    underline_->set_painter([](QPainter& painter, const Control& self) {
        painter.fillRect(self.local_rect(), GOLD);
    });
    header->add_child(underline_);

    meta_ = new Control;
    meta_->setObjectName(QStringLiteral("MatchMeta"));
    meta_->set_mouse_filter(MouseFilter::Ignore);
    // Clipping matters on narrow stages, where `fit` gives this row no width: its children would
    // otherwise still be drawn outside it.
    meta_->set_clip_contents(true);
    header->add_child(meta_);
    mode_label = text(meta_, QStringLiteral("Обычная игра"), 16, BRIGHT, MenuSkin::font(),
                      QStringLiteral("GameMode"));
    mode_label->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
    divider_ = new Control;
    divider_->setObjectName(QStringLiteral("MetaDivider"));
    divider_->set_mouse_filter(MouseFilter::Ignore);
    divider_->set_painter([](QPainter& painter, const Control& self) {
        painter.fillRect(self.local_rect(), QColor(0xff, 0xff, 0xff, 40));
    });
    meta_->add_child(divider_);
    wallet = new Control;
    wallet->setObjectName(QStringLiteral("RefreshWallet"));
    wallet->set_mouse_filter(MouseFilter::Ignore);
    meta_->add_child(wallet);
    // Drawn once and captured by value, since the painter function goes on using the image after
    // this method has returned.
    const QImage coin = refresh_icon(GOLD);
    auto* icon = new Control;
    icon->setObjectName(QStringLiteral("RefreshIcon"));
    icon->set_mouse_filter(MouseFilter::Ignore);
    icon->set_rect(QRectF(0, 2, 22, 22));
    icon->set_painter([coin](QPainter& painter, const Control& self) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(self.local_rect(), coin);
    });
    wallet->add_child(icon);
    coin_label = text(wallet, QStringLiteral("100"), 18, BRIGHT, MenuSkin::font(),
                      QStringLiteral("RefreshBalance"));
    coin_label->set_rect(QRectF(28, 0, 60, 26));
    coin_label->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);

    back_button_ = new Button;
    back_button_->setObjectName(QStringLiteral("ReturnToMenu"));
    make_bare(back_button_, GOLD);
    back_button_->set_icon(exit_icon(QColor(0xa9, 0xb4, 0xb8)));
    back_button_->set_icon_max_width(26);
    back_button_->set_tooltip_text(QStringLiteral("Главное меню"));
    header->add_child(back_button_);
    // Both tints are made once here and captured, so hovering only swaps images. The dim one has
    // the same colour as the icon set above, which brings the resting look back when the pointer
    // leaves.
    const QImage exit_bright = exit_icon(BRIGHT), exit_dim = exit_icon(QColor(0xa9, 0xb4, 0xb8));
    connect(back_button_, &Control::mouse_entered, this,
            [this, exit_bright] { back_button_->set_icon(exit_bright); });
    connect(back_button_, &Control::mouse_exited, this,
            [this, exit_dim] { back_button_->set_icon(exit_dim); });
    connect(back_button_, &Button::pressed, this, &DraftClientChrome::menu_requested);
}

void DraftClientChrome::build_footer() {
    footer = new Control;
    footer->setObjectName(QStringLiteral("Footer"));
    footer->set_mouse_filter(MouseFilter::Ignore);
    add_child(footer);
    auto* surface = new ChromeSurface(true);
    surface->setObjectName(QStringLiteral("FooterSurface"));
    surface->set_full_rect();
    footer->add_child(surface);

    // This block has a fixed place at the left of the footer, so `fit` doesn't touch it.
    next_step_ = new Control;
    next_step_->setObjectName(QStringLiteral("NextStep"));
    next_step_->set_mouse_filter(MouseFilter::Ignore);
    next_step_->set_rect(QRectF(28, 16, 360, 56));
    footer->add_child(next_step_);
    next_caption_ = text(next_step_, QStringLiteral("СЛЕДУЮЩИЙ ЭТАП"), 12, DIM,
                         MenuSkin::font_weight(700, 1.68), QStringLiteral("NextStepCaption"));
    next_caption_->set_rect(QRectF(0, 0, 360, 18));
    next_value_ = text(next_step_, QString(), 22, BRIGHT, MenuSkin::font(),
                       QStringLiteral("NextStepValue"));
    next_value_->set_rect(QRectF(0, 22, 360, 30));

    // Caption and time are right-aligned in a column 200 px wide, with the ring 14 px to its right
    // at x = 214. `fit` moves the group as a whole, and its width of 214 + 54 depends on these
    // numbers.
    countdown_ = new Control;
    countdown_->setObjectName(QStringLiteral("Countdown"));
    countdown_->set_mouse_filter(MouseFilter::Ignore);
    footer->add_child(countdown_);
    timer_caption = text(countdown_, QString(), 12, DIM, MenuSkin::font_weight(700, 1.68),
                         QStringLiteral("TimerCaption"));
    timer_caption->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
    timer_caption->set_rect(QRectF(0, 0, 200, 18));
    timer = text(countdown_, QStringLiteral("00:30"), 28, BRIGHT, MenuSkin::font(),
                 QStringLiteral("Timer"));
    timer->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
    timer->set_rect(QRectF(0, 18, 200, 36));
    ring_ = new TimerRing;
    ring_->setObjectName(QStringLiteral("TimerRing"));
    ring_->set_rect(QRectF(214, 0, RING_SIZE, RING_SIZE));
    countdown_->add_child(ring_);

    timeline_ = new FooterTimeline;
    timeline_->setObjectName(QStringLiteral("FooterTimeline"));
    timeline_->set_mouse_filter(MouseFilter::Ignore);
    footer->add_child(timeline_);

    waiting_ = new Control;
    waiting_->setObjectName(QStringLiteral("WaitingStatus"));
    waiting_->set_mouse_filter(MouseFilter::Ignore);
    waiting_->hide();
    footer->add_child(waiting_);
    orbit_ = new StatusOrbit;
    orbit_->setObjectName(QStringLiteral("StatusOrbit"));
    orbit_->set_rect(QRectF(0, 4, ORBIT_SIZE, ORBIT_SIZE));
    waiting_->add_child(orbit_);
    // The two waiting labels get no rectangle here, because theirs depends on the width of their
    // text and is worked out in `layout_status`.
    footer_title = text(waiting_, QString(), 16, BRIGHT, MenuSkin::font(),
                        QStringLiteral("WaitingTitle"));
    footer_copy = text(waiting_, QString(), 13, MUTED, MenuSkin::font_weight(400),
                       QStringLiteral("WaitingCopy"));

    // A child of the chrome itself, not of the footer, as it is placed below the footer's lower
    // edge. The build information is read once, at construction.
    build_label_ = text(this, build_label_text(build_info_path()), 11, QColor(0x5b, 0x66, 0x6c),
                        MenuSkin::font_weight(400, 0.8), QStringLiteral("BuildVersion"));
    build_label_->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Can be called again for each new stage size. Apart from the parts with fixed places, each
// position is derived from the width and height given here.
void DraftClientChrome::fit(QSizeF logical_size) {
    logical_size_ = logical_size;
    set_size(logical_size);
    const double w = logical_size.width(), h = logical_size.height();
    header->set_rect(QRectF(0, 0, w, HEADER_HEIGHT));
    back_button_->set_rect(QRectF(w - BACK_WIDTH, 0, BACK_WIDTH, HEADER_HEIGHT));

    // The right end of the last tab plus a gap of 16: 582 + 178 + 16 = 776.
    const double tabs_end = tab_x_[2] + tab_w_[2] + 16;
    // Narrow stages let the row reach over the last tabs rather than lose the balance.
    const double meta_width =
        w < META_MIN_WIDTH ? 0.0 : std::clamp(w - BACK_WIDTH - 12 - tabs_end, 140.0, META_WIDTH);
    meta_->set_rect(QRectF(w - BACK_WIDTH - 12 - meta_width, 0, meta_width, HEADER_HEIGHT));
    // The wallet sits against the back button, the divider and the mode to its left.
    const double wallet_width = 86;
    // Measured from the row's right end: in a row of 300 the wallet starts at 214, the divider at
    // 200, and the mode label fills 0 to 186.
    wallet->set_rect(QRectF(meta_width - wallet_width, (HEADER_HEIGHT - 26) / 2, wallet_width, 26));
    divider_->set_rect(QRectF(meta_width - wallet_width - 14, 22, 1, HEADER_HEIGHT - 44));
    mode_label->set_rect(
        QRectF(0, 0, std::max(0.0, meta_width - wallet_width - 28), HEADER_HEIGHT));

    const double footer_width = w < FOOTER_MIN_WIDTH ? 0.0 : w - 2 * FOOTER_INSET;
    const double footer_top = h - FOOTER_RISE;
    footer->set_rect(QRectF(FOOTER_INSET, footer_top, footer_width, FOOTER_HEIGHT));
    build_label_->set_rect(
        QRectF(FOOTER_INSET, footer_top + FOOTER_HEIGHT + 4, footer_width, 18));
    // The group ends 24 px before the footer's right edge, so it takes up the last 292 px.
    countdown_->set_rect(QRectF(footer_width - 24 - 214 - RING_SIZE, (FOOTER_HEIGHT - RING_SIZE) / 2,
                                214 + RING_SIZE, RING_SIZE));
    timeline_->set_rect(QRectF(0, FOOTER_HEIGHT - 1, footer_width, 1));
    // Must follow the footer's new rectangle, because the status is centred in the footer's
    // current width.
    layout_status();
}

// Any value other than "ban" or "waiting" is treated as "pick", so `phase_` holds one of these
// three.
void DraftClientChrome::set_phase(const QString& value) {
    const bool ban = value == QLatin1String("ban");
    const bool waiting = value == QLatin1String("waiting");
    phase_ = ban ? QStringLiteral("ban") : waiting ? QStringLiteral("waiting") : QStringLiteral("pick");
    next_value_->set_text(ban ? QStringLiteral("Выбор гладиатора") : QStringLiteral("Подготовка к бою"));
    timer_caption->set_text(ban ? QStringLiteral("ДО КОНЦА БАНА") : QStringLiteral("ДО КОНЦА ВЫБОРА"));
    if (ban) {
        footer_title->set_text(QStringLiteral("Выберите героя для бана"));
        footer_copy->set_text(QStringLiteral("Этот гладиатор не появится в предложениях"));
    } else if (waiting) {
        footer_title->set_text(QStringLiteral("Арена ждёт остальных"));
        footer_copy->set_text(QStringLiteral("Остальные гладиаторы ещё выбирают героя"));
    } else {
        footer_title->set_text(QStringLiteral("Ожидание твоего выбора"));
        footer_copy->set_text(QString());
    }
    // The phase decides together with the remaining time whether the wait is complete. The status
    // is laid out again because its texts have just changed.
    update_tabs();
    layout_status();
}

// Rounds up, so a running countdown shows 00:00 only when nothing is left: 29.2 seconds read 00:30
// and 0.1 read 00:01. Negative time counts as zero. Minutes aren't wrapped into hours, so 3600
// seconds read 60:00.
QString DraftClientChrome::countdown_text(double seconds) {
    const double remaining = std::max(0.0, seconds);
    const long long whole = static_cast<long long>(std::ceil(remaining));
    return QStringLiteral("%1:%2")
        .arg(whole / 60, 2, 10, QLatin1Char('0'))
        .arg(whole % 60, 2, 10, QLatin1Char('0'));
}

void DraftClientChrome::set_timer(double seconds, double ratio) {
    remaining_ = std::max(0.0, seconds);
    timer->set_text(countdown_text(remaining_));
    // The text changes at once, while the ring and the timeline follow this target over the next
    // visible frames.
    target_ratio_ = std::clamp(ratio, 0.0, 1.0);
    update_tabs();
}

QRectF DraftClientChrome::underline_rect() const { return underline_->rect(); }

void DraftClientChrome::update_tabs() {
    // The draft counts as complete only when the phase is "waiting" and the time has run out. The
    // second tab then becomes active and the first takes the finished colour; in every other case
    // the first tab stays active.
    const bool complete = phase_ == QLatin1String("waiting") && remaining_ <= 0.0;
    active_tab_ = complete ? 1 : 0;
    for (int i = 0; i < 3; ++i) {
        tabs_[i]->active = i == active_tab_;
        tabs_[i]->update();
        const QColor colour = i == active_tab_ ? BRIGHT : (complete && i == 0) ? FINISHED : MUTED;
        TextStyle style = phase_labels[i]->style();
        style.color = colour;
        phase_labels[i]->set_style(style);
    }
    // For the first tab the bar starts at 214 + 12 = 226 and is 178 - 24 = 154 wide, on the lowest
    // 3 px of the tab. On completion it moves to x = 410.
    underline_->set_rect(QRectF(tab_x_[active_tab_] + UNDERLINE_INSET, TAB_TOP + TAB_HEIGHT - 3,
                                tab_w_[active_tab_] - 2 * UNDERLINE_INSET, 3));
    orbit_->set_completed(complete);
}

// Centres the orbit and the two lines of text as one block, sized by the wider line. The texts
// used are remembered so that `process` can tell when the layout is out of date.
void DraftClientChrome::layout_status() {
    laid_title_ = footer_title->text();
    laid_copy_ = footer_copy->text();
    const double text_width = std::max(TextPainter::line_width(laid_title_, footer_title->style()),
                                       TextPainter::line_width(laid_copy_, footer_copy->style()));
    // The reserve is split evenly because the block is centred: 310 px stay free at either side,
    // enough for the 292 px the countdown takes on the right. A footer narrower than the reserve
    // leaves the block no width.
    const double room = std::max(0.0, footer->size().width() - STATUS_RESERVE);
    // Text 200 px wide makes a block of 228, with the orbit's 18 px and a gap of 10 in front. In a
    // footer 1800 wide it starts at 786.
    const double width = std::min(text_width + ORBIT_SIZE + 10, room);
    waiting_->set_rect(QRectF((footer->size().width() - width) / 2, 16, width, 56));
    const double text_left = ORBIT_SIZE + 10;
    footer_title->set_rect(QRectF(text_left, 0, std::max(0.0, width - text_left), 26));
    footer_copy->set_rect(QRectF(text_left, 28, std::max(0.0, width - text_left), 22));
}

void DraftClientChrome::process(double seconds) {
    const bool visible = is_visible_in_tree();
    // The first visible frame lays the status out again even if its texts are the same.
    if (visible && !was_visible_) layout_status();
    was_visible_ = visible;
    if (!visible) return;
    // Exponential easing makes the result independent of the frame rate: two short frames cover
    // the same share as one frame of twice the length. At 60 frames a second `k` is about 0.14. A
    // negative time step counts as zero and moves nothing.
    const double k = 1.0 - std::exp(-9.0 * std::max(0.0, seconds));
    shown_ratio_ += (target_ratio_ - shown_ratio_) * k;
    ring_->set_ratio(shown_ratio_);
    timeline_->ratio = std::clamp(shown_ratio_, 0.0, 1.0);
    timeline_->update();
    // Catches texts set on the labels directly, without going through `set_phase`.
    if (footer_title->text() != laid_title_ || footer_copy->text() != laid_copy_) layout_status();
}

// --- the build label ---

QString DraftClientChrome::build_label_text(const std::filesystem::path& path) {
    // Starts from an empty object, so a file that is absent or unreadable, or that holds something
    // other than a JSON object, ends in the fallbacks "dev" and "local".
    Dict info = Dict::object();
    std::ifstream in(path, std::ios::binary);
    if (in) {
        // The last argument turns off exceptions: malformed input gives a discarded value, which
        // isn't an object and is ignored.
        Dict parsed = Dict::parse(in, nullptr, false);
        if (parsed.is_object()) info = std::move(parsed);
    }
    const auto field = [&info](const char* key, const char* fallback) {
        const auto it = info.find(key);
        return it == info.end() ? QString::fromUtf8(fallback) : json_text(*it, fallback);
    };
    // Both values go into one `arg` call, which replaces them in a single pass, so a "%2" inside
    // the version text isn't taken for a placeholder.
    return QStringLiteral("СБОРКА %1 · %2").arg(field("version", "dev"), field("revision", "local"));
}

std::filesystem::path DraftClientChrome::build_info_path() {
    return Paths::built_resource("assets/build-info.json");
}
