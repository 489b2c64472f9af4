#pragma once
// The pieces the earlier lobby HUD's frame and its catalogue ("WIKI") both draw with: their
// shared colours, a text style in the interface's fonts and a label placed at a rect that lets
// the mouse through. Free functions; no state.

#include <QColor>
#include <QRectF>
#include <QString>

#include "ui/text_painter.h"

class Control;
class Label;

namespace vh_menu_hud {

constexpr QColor TEXT{0xe8, 0xed, 0xf5};
constexpr QColor INK{0x8b, 0x9c, 0xb8};
constexpr QColor GOLD{0xf2, 0xc4, 0x6d};

QColor with_alpha(QColor c, double a);
TextStyle style(int px, const QColor& colour, bool bold = false, double spacing = 0.0);
// A label of that style at rect in the parent, ignoring the mouse.
Label* text(Control* parent, const QString& value, const QRectF& rect, const TextStyle& s);

}  // namespace vh_menu_hud
