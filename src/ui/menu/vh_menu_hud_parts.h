#pragma once
// The pieces the earlier lobby HUD's frame and its catalogue ("WIKI") both draw with: their
// shared colours, a text style in the interface's fonts, a label placed at a rect that lets
// the mouse through, a scrolled list in the HUD's bar colours and a control that answers a
// left press. Free functions and one small class template; no state.

#include <QColor>
#include <QGraphicsSceneMouseEvent>
#include <QRectF>
#include <QString>
#include <functional>

#include "ui/paint/text_painter.h"

class Control;
class Label;
class ScrollContainer;

namespace vh_menu_hud {

constexpr QColor TEXT{0xe8, 0xed, 0xf5};
constexpr QColor INK{0x8b, 0x9c, 0xb8};
constexpr QColor GOLD{0xf2, 0xc4, 0x6d};

QColor with_alpha(QColor c, double a);
TextStyle style(int px, const QColor& colour, bool bold = false, double spacing = 0.0);
// A label of that style at rect in the parent, ignoring the mouse.
Label* text(Control* parent, const QString& value, const QRectF& rect, const TextStyle& s);

// A vertical scroll at rect in the parent and the control it scrolls, which lets the mouse
// through to the rows put into it.
struct ScrollList {
    ScrollContainer* scroll;
    Control* content;
};
ScrollList scroll_list(Control* parent, const QRectF& rect);

// A control of the kind Base that takes a left press and calls on_press (when set); every
// other press goes on to Base.
template <typename Base>
class LeftPress : public Base {
  public:
    std::function<void()> on_press;

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && on_press) {
            event->accept();
            on_press();
            return;
        }
        Base::mousePressEvent(event);
    }
};

}  // namespace vh_menu_hud
