#pragma once
// UiSurface: the drawn chrome of a kit panel, living inside the panel it decorates (UiKit's
// decorate adds it as an internal child named "VisualChrome", drawn over the panel's surface
// and under its content). It lays the panel sheen over the whole panel, corner brackets and,
// on large panels, a top rule with a small diamond, all in its accent colour. It takes its
// parent as its panel when it is first given one; under a parent that is not a control it
// stays inert and never draws. It redraws when the panel is resized, not every frame.

#include <QColor>
#include <QGraphicsObject>
#include <QImage>
#include <QPointer>

class Control;

class UiSurface : public QGraphicsObject {
    Q_OBJECT
public:
    // The parts drawn at a panel size.
    struct Chrome {
        bool sheen = false;
        bool brackets = false;
        bool rule = false;
    };

    explicit UiSurface(QGraphicsItem* parent = nullptr);

    QColor accent = QColor(0xbc, 0xab, 0x87);
    double rounding = 10;

    Control* panel() const { return panel_; }
    bool is_inert() const { return inert_; }

    static Chrome chrome_for(QSizeF panel_size);
    // The bracket inset: clamp(floor(rounding / 2), 4, 9).
    static int inset_for(double rounding);

    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
               QWidget* widget) override;

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void set_up();

    QPointer<Control> panel_;
    bool set_up_ = false;
    bool inert_ = false;
    QImage sheen_;
};
