#pragma once
// MenuSocialIcon: the menu's small line pictograms for people and party states ("invite",
// "check", "clock", "crown", "leave", "users", "unknown"), shared by the friends list, the
// party strip, the social card and the notification tray. Static service: each kind is
// drawn once, white on a 24-unit grid, at 96 x 96 pixels and kept for the process; controls
// tint it. InviteOutline is the dashed frame of the party strip's invite slot.

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "ui/controls/control.h"

class ImageRect;

class MenuSocialIcon {
  public:
    static constexpr int PIXELS = 96;
    static constexpr QColor DEFAULT_COLOUR{0x82, 0x97, 0x9e};

    static const QStringList& kinds();
    // The white picture of a kind; a kind outside the table draws "unknown".
    static QImage image(const QString& kind);
    // A picture control at rect in the parent's units, tinted with the colour.
    static ImageRect* add(Control* parent, const QString& kind, const QRectF& rect,
                          const QColor& colour = DEFAULT_COLOUR);
    // Pictures drawn so far (each kind once).
    static int rasterised();
};

class InviteOutline : public Control {
    Q_OBJECT
  public:
    explicit InviteOutline(QGraphicsItem* parent = nullptr);
    bool hovered = false;

  protected:
    void draw(QPainter& painter) override;
};
