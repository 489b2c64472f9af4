#pragma once
// ProxyField: the base of the input fields (line edit, combo, spin box, slider, check box):
// a control that carries one Qt widget in a QGraphicsProxyWidget over its whole rect, so the
// widget lays out, scales and stacks like any control. The fields' own signals fire only on
// the player's changes, never on a programmatic set (Qt's widgets signal both). A font given
// to the widget stays its font, whatever the proxy and the application's font do later.

#include <QGraphicsProxyWidget>

#include "ui/controls/control.h"

class ProxyField : public Control {
    Q_OBJECT
public:
    QWidget* widget() const { return widget_; }
    // The field's own look; the theme's rules come first, so the sheet's own rules win where
    // they are at least as specific (a plain "QLineEdit { color: ... }" keeps the theme's
    // disabled colour, a "QLineEdit:disabled" rule replaces it).
    void set_style_sheet(const QString& sheet);
    // The rules every field's sheet starts with from then on (the installed theme's).
    static void set_theme_sheet(const QString& rules);
    static const QString& theme_sheet_rules();
    void set_disabled(bool disabled);
    bool is_disabled() const;
    // Gives the widget the keyboard focus.
    void grab_focus();

protected:
    // Takes ownership of the widget.
    ProxyField(QWidget* widget, QGraphicsItem* parent);
    QSizeF content_minimum_size() const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* widget_;
    QGraphicsProxyWidget* proxy_;
};
