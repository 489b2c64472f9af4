#pragma once
// TooltipLayer: shows the tooltip text of whatever control is under the mouse, at once, beside
// the pointer, wrapped to 460 px and kept on screen. It walks up from the hovered control to
// the first one with a non-blank tooltip text; a control flagged `suppress_hover_tooltips`
// silences itself and everything inside it. Qt's own delayed tooltips are swallowed on the
// layer's scene, so only this panel shows. Exactly one is installed at start-up above every
// screen and kept for the run; it keeps working while the match is paused.

#include <QPointF>
#include <QString>

#include "ui/controls/control.h"
#include "ui/controls/scene_mouse_watcher.h"
#include "ui/paint/text_painter.h"

class TooltipLayer : public Control {
    Q_OBJECT
public:
    static constexpr int LAYER_ORDER = 200;
    static constexpr int PANEL_ORDER = 4096;
    static constexpr double MAX_WIDTH = 460.0;
    static inline const QPointF OFFSET{18.0, 20.0};
    static constexpr double EDGE = 6.0;
    static constexpr double FLIP_GAP = 14.0;
    static inline const QString SUPPRESS_FLAG = QStringLiteral("suppress_hover_tooltips");

    explicit TooltipLayer(QGraphicsItem* parent = nullptr);

    // The text the hover walk finds from that control up; empty for none.
    static QString hover_text(const Control* hovered);
    // The text broken into lines no wider than MAX_WIDTH in the label's font.
    static QString wrap(const QString& text);
    static TextStyle label_style();

    // The topmost control that takes the mouse at a scene point, or nullptr.
    Control* control_at(QPointF scene_pos) const;
    // One frame of the layer with the mouse at that scene point.
    void refresh(QPointF scene_pos);

    Control* panel() const;
    QString shown_text() const { return applied_; }
    // How often a new text was measured and wrapped.
    int wraps() const { return wraps_; }

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    class Panel;

    Panel* panel_ = nullptr;
    QString applied_;
    int wraps_ = 0;
    // Qt's own tooltip would show the same text late and in another look.
    SceneMouseWatcher mouse_{true};
};
