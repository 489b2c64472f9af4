/*
 * Shows plain text or converted markup, with rich_ choosing which form is measured and drawn. The
 * setters store their value; those that can alter the size end in changed(), which measures again
 * and repaints, while colour and alignment only repaint.
 */
#include "ui/controls/label.h"

#include <QPainter>

#include "ui/paint/bracket_markup.h"

Label::Label(const QString& text, QGraphicsItem* parent) : Control(parent), text_(text) {
    set_mouse_filter(MouseFilter::Ignore);
    // A wrapping label's height follows its width.
    connect(this, &Control::resized, this, [this] {
        if (style_.wrap) update_minimum_size();
    });
    update_minimum_size();
}

void Label::set_text(const QString& text) {
    // The same string still goes through on a rich label, because it has to drop the markup.
    if (text == text_ && !rich_) return;
    text_ = text;
    rich_ = false;
    changed();
}

void Label::set_markup(const QString& markup) {
    // The plain form is kept beside the HTML, so text() and lines() also answer for a rich label.
    text_ = BracketMarkup::to_plain(markup);
    html_ = BracketMarkup::to_html(markup);
    rich_ = true;
    changed();
}

void Label::set_style(const TextStyle& style) {
    style_ = style;
    changed();
}

void Label::set_font_size(int pixel_size) {
    style_.pixel_size = pixel_size;
    changed();
}

void Label::set_colour(const QColor& colour) {
    style_.color = colour;
    update();
}

void Label::set_wrap(bool wrap) {
    style_.wrap = wrap;
    changed();
}

void Label::set_alignment(Qt::Alignment alignment) {
    style_.alignment = alignment;
    update();
}

void Label::changed() {
    update_minimum_size();
    update();
}

double Label::layout_width() const {
    // Zero stands for no width limit. Otherwise the larger width counts: 80 wide with a custom
    // minimum of 120 lays out at 120.
    if (!style_.wrap && !style_.ellipsis) return 0.0;
    return std::max(size().width(), custom_minimum_size().width());
}

std::vector<QString> Label::lines() const {
    return TextPainter::lines(text_, style_, layout_width());
}

QSizeF Label::content_minimum_size() const {
    const double width = layout_width();
    const QSizeF measured = rich_ ? TextPainter::measure_rich(html_, style_, width)
                                  : TextPainter::measure(text_, style_, width);
    // Claiming the measured width here would keep a wrapped or shortened label from being made
    // narrower.
    if (style_.wrap || style_.ellipsis) return QSizeF(0, measured.height());
    return measured;
}

void Label::draw(QPainter& painter) {
    TextStyle style = style_;
    style.color = tint(style.color);
    style.outline_color = tint(style.outline_color);
    if (rich_) {
        TextPainter::draw_rich(painter, local_rect(), html_, style);
    } else {
        TextPainter::draw(painter, local_rect(), text_, style);
    }
}
