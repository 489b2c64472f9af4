#include "ui/controls/proxy_field.h"

#include <QEvent>
#include <QWidget>

ProxyField::ProxyField(QWidget* widget, QGraphicsItem* parent)
    : Control(parent), widget_(widget), proxy_(new QGraphicsProxyWidget) {
    set_mouse_filter(MouseFilter::Pass);
    widget_->setAttribute(Qt::WA_TranslucentBackground);
    proxy_->setWidget(widget_);
    widget_->installEventFilter(this);
    add_internal_child(proxy_);
    connect(this, &Control::resized, this, [this] { proxy_->setGeometry(local_rect()); });
    update_minimum_size();
}

bool ProxyField::eventFilter(QObject* watched, QEvent* event) {
    // The proxy hands its own font down to the widget whenever its style or font changes (a
    // sheet set, the application's font), which would put a field's text back at the
    // theme's size: a font given to the widget is made the proxy's, so it stays.
    if (watched == widget_ && event->type() == QEvent::FontChange && widget_->testAttribute(Qt::WA_SetFont) &&
        widget_->font() != proxy_->font())
        proxy_->setFont(widget_->font());
    return Control::eventFilter(watched, event);
}

QSizeF ProxyField::content_minimum_size() const {
    return QSizeF(widget_->minimumSizeHint()).expandedTo(QSizeF(0, 0));
}

namespace {
// A widget's own sheet beats the application's whatever the selectors, so the theme's rules
// travel inside each field's sheet.
QString& theme_sheet() {
    static QString rules;
    return rules;
}
}  // namespace

void ProxyField::set_theme_sheet(const QString& rules) { theme_sheet() = rules; }
const QString& ProxyField::theme_sheet_rules() { return theme_sheet(); }

void ProxyField::set_style_sheet(const QString& sheet) {
    // A new sheet gives the widget back the font it had when it was first styled, before the
    // field's own was set; the field's font is set again after it.
    const bool own_font = widget_->testAttribute(Qt::WA_SetFont);
    const QFont font = widget_->font();
    widget_->setStyleSheet(theme_sheet() + sheet);
    if (own_font) widget_->setFont(font);
    update_minimum_size();
}

void ProxyField::set_disabled(bool disabled) { widget_->setEnabled(!disabled); }
bool ProxyField::is_disabled() const { return !widget_->isEnabled(); }

void ProxyField::grab_focus() {
    proxy_->setFocus(Qt::OtherFocusReason);
    widget_->setFocus(Qt::OtherFocusReason);
}
