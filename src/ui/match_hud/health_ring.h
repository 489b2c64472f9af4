#pragma once
// HealthRing: the small circular gauge of the in-match HUD, a background circle, a filled arc
// from 12 o'clock clockwise by the ratio and a number in the middle. It keeps the last values
// given to it and asks for a repaint only on set_hp and on a resize; Qt keeps the drawing
// cached in between. Owned by the HUD row that shows it.

#include <QColor>
#include <QPointF>
#include <QString>
#include <vector>

#include "ui/controls/control.h"

class HealthRing : public Control {
    Q_OBJECT
public:
    static constexpr int ARC_POINTS = 48;
    static inline const QColor EMPTY_COLOR{0xda, 0x58, 0x46};
    static inline const QColor FULL_COLOR{0x4b, 0xd2, 0xa0};

    explicit HealthRing(QGraphicsItem* parent = nullptr);

    double ratio = 1.0;
    QString text;
    double ring_width = 4.0;
    QColor fill_color{0x4b, 0xd2, 0xa0};
    QColor bg_color{0x2a, 0x36, 0x46};
    QColor text_color{0xe7, 0xed, 0xf5};
    int font_size = 12;

    // Ratio current / maximum (0 when maximum <= 0), the number rounded up, the colour
    // blended from empty red to full green; then a repaint.
    void set_hp(double current, double maximum);

    QPointF centre() const;
    // Half the smaller side less the ring width less 1; nothing draws at 0 or less.
    double radius() const;
    // The points of the filled arc, empty when nothing of it is drawn.
    std::vector<QPointF> fill_arc_points() const;
    // Repaints asked for so far (set_hp and resizes).
    int redraws() const { return redraws_; }

protected:
    void draw(QPainter& painter) override;

private:
    void redraw();
    int redraws_ = 0;
};
