/*
 * Wraps a QLineEdit whose caret is painted by hand. Qt's caret is given zero width by a style, and
 * the paint event then adds a one-pixel line at the cursor. The shared default colour is read
 * once, at construction, so changing it leaves existing fields alone.
 */
#include "ui/controls/line_edit_field.h"

#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace {

// Hides Qt's caret so the field can draw its own in the caret colour.
class NoCaretStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        if (metric == PM_TextCursorWidth) return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

class CaretLineEdit : public QLineEdit {
public:
    QColor caret;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLineEdit::paintEvent(event);
        // An invalid colour means no caret of its own; an unfocused or read-only field shows none
        // either.
        if (!caret.isValid() || !hasFocus() || isReadOnly()) return;
        QPainter painter(this);
        const QRect r = cursorRect();
        painter.fillRect(QRect(r.center().x(), r.top(), 1, r.height()), caret);
    }
};

QColor& default_caret() {
    static QColor colour;
    return colour;
}

}  // namespace

void LineEditField::set_default_caret_colour(const QColor& colour) { default_caret() = colour; }

LineEditField::LineEditField(QGraphicsItem* parent)
    : ProxyField(new CaretLineEdit, parent), edit_(static_cast<QLineEdit*>(widget())) {
    // textEdited, unlike textChanged, is the player's typing only.
    connect(edit_, &QLineEdit::textEdited, this, &LineEditField::text_changed);
    connect(edit_, &QLineEdit::returnPressed, this, [this] { emit text_submitted(edit_->text()); });
    if (default_caret().isValid()) set_caret_colour(default_caret());
}

QColor LineEditField::caret_colour() const { return static_cast<const CaretLineEdit*>(edit_)->caret; }

void LineEditField::set_caret_colour(const QColor& colour) {
    // The cast holds because the constructor makes the widget as a CaretLineEdit.
    auto* edit = static_cast<CaretLineEdit*>(edit_);
    edit->caret = colour;
    if (colour.isValid() && !dynamic_cast<NoCaretStyle*>(edit->style())) {
        auto* style = new NoCaretStyle;
        // QWidget::setStyle does not take ownership, so the edit is made the parent and deletes
        // the style with itself.
        style->setParent(edit);
        edit->setStyle(style);
    }
    edit->update();
}
