#pragma once
// DraftButton: the button of the draft screen's own widgets. A Button that hands its mouse,
// wheel, pan and key input to an optional gesture handler first (the offer slots and the
// picked hero turn the 3D hero by dragging over them), reports keyboard focus, and can take
// the draft's quiet look: no frame unless given, text and a line icon muted at rest and gold
// while hovered or held. Built and owned by the draft screen's views.

#include <QImage>
#include <functional>

#include "ui/controls/button.h"

class QEvent;

class DraftButton : public Button {
    Q_OBJECT
  public:
    explicit DraftButton(const QString& text = {}, QGraphicsItem* parent = nullptr);

    // Sees every pointer, wheel, pan and key event first; true consumes it.
    std::function<bool(QEvent*)> gesture;

    // The quiet look; white_icon is a white line drawing tinted muted and gold. A frame of
    // the given colour (alpha 0: none) at rest, of hot_frame while hovered or held (the
    // frame's colour when hot_frame has alpha 0), over a fill (none by default).
    void make_quiet(const QImage& white_icon, const QColor& frame = Qt::transparent,
                    const QColor& hot_frame = Qt::transparent, int text_px = 13,
                    const QColor& fill = Qt::transparent);
    // The white line icons of the draft ("shuffle", "refresh", "exit"), rasterised once.
    static QImage line_icon(const QString& kind);

  signals:
    void focus_entered();
    void focus_exited();

  protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void wheelEvent(QGraphicsSceneWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool sceneEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

  private:
    void sync_icon();

    QImage icon_rest_, icon_hot_;
};
