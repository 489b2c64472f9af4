#include "ui/controls/proxy_field.h"

#include <QWidget>

ProxyField::ProxyField(QWidget* widget, QGraphicsItem* parent)
    : Control(parent), widget_(widget), proxy_(new QGraphicsProxyWidget) {
    set_mouse_filter(MouseFilter::Pass);
    widget_->setAttribute(Qt::WA_TranslucentBackground);
    proxy_->setWidget(widget_);
    add_internal_child(proxy_);
    connect(this, &Control::resized, this, [this] { proxy_->setGeometry(local_rect()); });
    update_minimum_size();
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

void ProxyField::set_style_sheet(const QString& sheet) {
    widget_->setStyleSheet(theme_sheet() + sheet);
    update_minimum_size();
}

void ProxyField::set_disabled(bool disabled) { widget_->setEnabled(!disabled); }
bool ProxyField::is_disabled() const { return !widget_->isEnabled(); }

void ProxyField::grab_focus() {
    proxy_->setFocus(Qt::OtherFocusReason);
    widget_->setFocus(Qt::OtherFocusReason);
}
