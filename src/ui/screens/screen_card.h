#pragma once
// ScreenCard: the frame of the small card screens (the queue, the room with friends, the
// training setup): a full-window dim over whatever is behind and one panel with the screens'
// margins holding a column. Static factories; object names start with the screen's prefix.

#include <QSizeF>
#include <QString>

#include "ui/controls/control.h"

class BoxContainer;

class ScreenCard {
  public:
    // The dim (prefix_dim) over the whole screen, taking the mouse as the filter says.
    static void dim(Control* screen, const QString& prefix, float alpha, Control::MouseFilter filter);
    // The card (prefix_card) of that least size added to the parent; returns its column.
    static BoxContainer* card(Control* parent, const QString& prefix, QSizeF size);
    // The dim, then the card centred in the window.
    static BoxContainer* centred(Control* screen, const QString& prefix, float alpha, Control::MouseFilter filter,
                                 QSizeF size);
};
