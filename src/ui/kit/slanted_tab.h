#pragma once
// SlantedTab: the slanted backdrop of a menu header tab (the main menu, the hero draft). It
// ignores the mouse; its owner lays a button over it, sets the flags from that button's
// events and calls update(). Built by MenuSkin::slanted_tab, which sets `bronze` from the
// colour it is made with.

#include <QColor>
#include <QPolygonF>

#include "ui/controls/control.h"

class SlantedTab : public Control {
    Q_OBJECT
  public:
    explicit SlantedTab(QGraphicsItem* parent = nullptr);

    // The colour it was made with; kept for its owner, the drawing does not read it.
    QColor fill;
    bool active = false;   // stands for the current view
    bool hovered = false;  // the mouse is over the owner's button
    bool bronze = false;   // the brand look
    bool utility = false;  // navigation and tool tabs
    bool power = false;    // the ember look of the quit tool

    // The outline in local coordinates, corners top left, top right, bottom right, bottom
    // left. A plain or power tab leans right by 12 degrees and reaches past its rectangle on
    // both sides; a bronze one has a straight top and a left side barely inset.
    QPolygonF outline() const;
    static constexpr double LEAN_DEGREES = 12.0;

  protected:
    void draw(QPainter& painter) override;
};
