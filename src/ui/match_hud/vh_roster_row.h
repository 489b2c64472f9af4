#pragma once
// VhRosterRow: the band behind one row of the arena HUD's player roster, a quadrilateral
// whose right edge leans inwards, with a horizontal gradient in one of three tones and a
// lighter hover look. The roster repaints on every match state and on every hover change,
// so the row repaints only when its tone or hover flag really changed. Owned by the roster.

#include <QColor>
#include <QPointF>
#include <QString>
#include <array>

#include "ui/controls/control.h"

class VhRosterRow : public Control {
    Q_OBJECT
public:
    static constexpr double BAND_LEFT = 45.0;
    static constexpr double BAND_RIGHT = 307.0;
    static constexpr double BAND_LEAN = 8.0;
    static constexpr double HOVER_BLEND = 0.65;

    explicit VhRosterRow(QGraphicsItem* parent = nullptr);

    // "plain", "self" or "enemy"; anything else draws as plain.
    QString tone = "plain";
    bool hovered = false;

    // Sets the tone and the hover flag; repaints only when one of them changed.
    void paint(const QString& value, bool is_hovered);

    struct Colors {
        QColor start;
        QColor finish;
        QColor border;
        bool bottom_edge = false;
    };
    // The band's colours for the current tone and hover flag.
    Colors colors() const;
    // (45, 2), (307, 2), (299, h - 2), (45, h - 2).
    std::array<QPointF, 4> band() const;
    int redraws() const { return redraws_; }

protected:
    void draw(QPainter& painter) override;

private:
    int redraws_ = 0;
};
