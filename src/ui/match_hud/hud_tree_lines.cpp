/*
 * Holds the list that HudTree::rebuild() replaces whole through set_segments(), which also asks
 * for a repaint; writing to the public segments directly would not.
 */
#include "ui/match_hud/hud_tree_lines.h"

#include <QPainter>

HudTreeLines::HudTreeLines(QGraphicsItem* parent) : Control(parent) {
    set_mouse_filter(MouseFilter::Ignore);
}

void HudTreeLines::set_segments(std::vector<HudTreeSegment> value) {
    segments = std::move(value);
    update();
}

void HudTreeLines::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    for (const HudTreeSegment& segment : segments) {
        painter.setPen(QPen(segment.color, 2.0, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(segment.start, segment.finish);
    }
}
