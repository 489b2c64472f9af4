#pragma once
// VhWindow: the modal-window helpers of the arena look, static and without instances: a
// dimming backdrop, the fitting of a VhPanel around its content, and the window palette.
// The result screen uses all three.

#include <QColor>
#include <QPointF>
#include <QSizeF>
#include <QString>

class Control;
class QGraphicsItem;
class VhPanel;

class VhWindow {
public:
    static inline const QPointF DEFAULT_PAD{28.0, 22.0};

    // The window palette: "text", "panel_a", "panel_b", "border"; transparent for other keys.
    static QColor C(const QString& key);

    // A dimming rectangle over the whole parent that stops the mouse; added to parent.
    static Control* backdrop(Control* parent);

    // Sizes the panel around its content now, once more at the end of the frame, and again
    // whenever the content's size or minimum size changes. Only min_size's width is used.
    static void fit(VhPanel* panel, Control* content, QSizeF min_size,
                    QPointF pad = DEFAULT_PAD);
    // One application of the fit; false when nothing needed to change.
    static bool apply_fit(VhPanel* panel, Control* content, QSizeF min_size, QPointF pad);
};
