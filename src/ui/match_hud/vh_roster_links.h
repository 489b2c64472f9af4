#pragma once
// VhRosterLinks: an overlay on the arena roster that joins the rows of two players who fight
// each other with a bracket standing 12 px out, a sword icon at its middle. The roster sets
// the links on every match state; the overlay repaints only when they changed. Owned by the
// roster.

#include <QColor>
#include <QImage>
#include <QPointF>
#include <vector>

#include "ui/controls/control.h"

struct VhRosterLink {
    QPointF start;
    QPointF finish;
    QColor color;
    bool operator==(const VhRosterLink& other) const {
        return start == other.start && finish == other.finish && color == other.color;
    }
};

class VhRosterLinks : public Control {
    Q_OBJECT
public:
    static constexpr double BRACKET_OUT = 12.0;
    static constexpr double SWORD_SIZE = 18.0;

    explicit VhRosterLinks(QGraphicsItem* parent = nullptr);

    std::vector<VhRosterLink> links;
    QImage sword;

    // Replaces the links; repaints only when they differ element by element.
    void set_links(const std::vector<VhRosterLink>& value);
    // The bracket of one link: start, the two corners, finish.
    static std::vector<QPointF> bracket(const VhRosterLink& link);
    int redraws() const { return redraws_; }

protected:
    void draw(QPainter& painter) override;

private:
    int redraws_ = 0;
};
