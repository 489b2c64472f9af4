#pragma once
// HudPopup: the popover of the match screen. A floating panel that shows a body of content
// beside the control it explains (its source), placed where it covers neither the source nor
// the screen's main panels. Pinned (opened by a click) it has a heading and a close button
// and stays until closed; unpinned (opened by hovering) it closes once the mouse has been
// away from it and its source for more than 0.18 s. An invisible backdrop directly below it
// catches any press outside and closes it. The match screen owns one for the whole run.

#include <QPointF>
#include <QPointer>
#include <QString>
#include <vector>

#include "ui/controls/panel_container.h"
#include "ui/controls/scene_mouse_watcher.h"

class BoxContainer;
class Button;
class Label;
class ScrollContainer;
class Tween;

class HudPopup : public PanelContainer {
    Q_OBJECT
public:
    static constexpr double AWAY_SECONDS = 0.18;
    static constexpr double POPUP_GROW = 8.0;
    static constexpr double SOURCE_GROW = 10.0;
    static constexpr double DEFAULT_WIDTH = 350.0;
    // The panel's side margins, which the content's minimum width leaves out.
    static constexpr double SIDE_MARGINS = 36.0;
    static constexpr int DRAW_ORDER = 100;
    static constexpr int KEY_ORDER = 100;
    static inline const QString DEFAULT_TITLE = QStringLiteral("ПОДРОБНОСТИ");

    explicit HudPopup(QGraphicsItem* parent = nullptr);
    ~HudPopup() override;

    // Puts the backdrop into parent at the popover's own place, so it draws directly below.
    void attach_backdrop(Control* parent);
    // The controls the placement tries not to cover.
    void protect(const std::vector<Control*>& controls);
    // Shows body beside source; the popover owns body and frees it when replaced or refused.
    void present(Control* source, Control* body, bool pinned = false, double width = DEFAULT_WIDTH);
    void set_title(const QString& text);
    bool showing_source(const Control* source) const;
    void dismiss();
    // Size and position; the owner calls it, deferred, after relayouts while visible.
    void _place();
    Control* _backdrop() const;

    bool pinned() const { return pinned_; }
    double away() const { return away_; }
    Control* source() const { return source_; }
    Control* content() const;
    Button* close_button() const { return close_; }
    Label* title() const { return title_; }
    Tween* animation() const;

    // One frame: the close button's place, the source check and the away timer.
    void advance(double seconds);

signals:
    void dismissed();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    class Backdrop;
    void start_open_animation();
    bool mouse_inside() const;

    QPointer<Control> source_;
    ScrollContainer* scroll_ = nullptr;
    BoxContainer* content_ = nullptr;
    Control* close_host_ = nullptr;
    Button* close_ = nullptr;
    Label* title_ = nullptr;
    QPointer<Control> backdrop_;
    QPointer<Tween> animation_;
    std::vector<QPointer<Control>> protected_;
    bool pinned_ = false;
    double away_ = 0.0;
    double width_ = DEFAULT_WIDTH;
    SceneMouseWatcher mouse_;
};
