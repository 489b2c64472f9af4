#pragma once
// VhControlButton: one icon button of the arena HUD's control bar (settings, pause,
// statistics, pass). It draws its background image in greys (each pixel's luminance times a
// tint) under a centred HUD icon, in one of three looks: normal (dimmed, brighter while
// hovered), disabled (darker, faded icon; still clickable) and lit (the active background
// untinted, the icon in gold). It never takes focus and draws no frame of its own. Owned by
// the HUD's control bar.

#include <QColor>
#include <QImage>
#include <QString>

#include "ui/controls/control.h"

class VhControlButton : public Control {
    Q_OBJECT
public:
    enum class Look { Normal, Hover, Disabled, Lit, Unlit };

    VhControlButton(const QString& kind, bool disabled, QGraphicsItem* parent = nullptr);

    const QString& kind() const { return kind_; }
    bool disabled() const { return disabled_; }
    bool lit() const { return lit_; }
    Look look() const { return look_; }
    // Lit: the active look; unlit: a slightly bluish look until the pointer next leaves.
    void set_lit(bool lit);
    // The background's tint and the icon's tint of the current look.
    QColor background_tint() const;
    QColor icon_tint() const;

signals:
    void pressed();

protected:
    void draw(QPainter& painter) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QString kind_;
    bool disabled_ = false;
    bool lit_ = false;
    bool held_ = false;
    Look look_ = Look::Normal;
    QImage grey_normal_;  // the background images in luminance, made once
    QImage grey_active_;
    QImage active_;
    QImage icon_;
    // The tinted background and icon of the look they were made for, kept between paints
    // (tinting each paint also made the GL paint engine upload new textures).
    Look tinted_look_ = Look::Normal;
    bool tinted_ready_ = false;
    QImage tinted_background_;
    QImage tinted_icon_;
};
