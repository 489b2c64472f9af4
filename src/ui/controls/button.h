#pragma once
// Button: a control that is pressed by a left click released over it (or Enter or Space while
// it has focus). Each state (normal, hover, pressed, disabled) has its own surface and text
// colour; a shared surface (std::shared_ptr) lets every button of a kind use one. Text and an
// optional icon sit centred inside the surface's content margins; keyboard focus draws the
// focus surface on top. In toggle mode a press flips is_pressed() and emits toggled;
// set_pressed changes it silently.

#include <QImage>
#include <memory>

#include "ui/controls/control.h"
#include "ui/paint/surface.h"
#include "ui/paint/text_painter.h"

class Button : public Control {
    Q_OBJECT
public:
    enum class State { Normal = 0, Hover, Pressed, Disabled };

    explicit Button(const QString& text = {}, QGraphicsItem* parent = nullptr);

    QString text() const { return text_; }
    void set_text(const QString& text);
    const QImage& icon() const { return icon_; }
    void set_icon(const QImage& icon);
    // The icon is drawn at most this wide (its aspect kept); 0 leaves its own size.
    void set_icon_max_width(double width);

    void set_surface(State state, std::shared_ptr<const Surface> surface);
    std::shared_ptr<const Surface> surface(State state) const;
    void set_focus_surface(std::shared_ptr<const Surface> surface);
    void set_text_style(const TextStyle& style);
    const TextStyle& text_style() const { return text_style_; }
    void set_text_colour(State state, const QColor& colour);
    QColor text_colour(State state) const { return colours_[static_cast<int>(state)]; }

    bool is_disabled() const { return disabled_; }
    void set_disabled(bool disabled);
    void set_toggle_mode(bool toggle) { toggle_mode_ = toggle; }
    bool is_pressed() const { return toggled_on_; }
    void set_pressed(bool pressed);
    // The state drawn now.
    State state() const;

signals:
    void pressed();
    void toggled(bool on);
    // Keyboard focus came (with Qt's reason) or went.
    void focus_entered(Qt::FocusReason reason);
    void focus_exited();

protected:
    QSizeF content_minimum_size() const override;
    void draw(QPainter& painter) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QSizeF icon_size() const;
    void activate();

    QString text_;
    QImage icon_;
    double icon_max_width_ = 0;
    std::shared_ptr<const Surface> surfaces_[4];
    std::shared_ptr<const Surface> focus_surface_;
    TextStyle text_style_;
    QColor colours_[4];
    bool disabled_ = false;
    bool toggle_mode_ = false;
    bool toggled_on_ = false;
    bool held_ = false;
};
