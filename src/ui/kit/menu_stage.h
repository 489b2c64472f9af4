#pragma once
// MenuStage: the base of the menu family of screens (menu client, play drawer, profile,
// settings). It covers its parent (the window, in pixels) and holds `stage()`, a logical
// canvas of 1920 x 1080 units scaled uniformly to the window: letterboxed and centred, or in
// full bleed widened or heightened until it fills the window. Screens build their content
// under stage() in logical units with the menu kit's factories and never see window pixels.
//
// The contract for a screen: set full_bleed (and its draw order) first, then call setup()
// from its constructor, then build under stage(). setup() fits once and emits stage_fitted
// before the screen can connect to it, so a screen that lays out against the logical size
// connects afterwards and runs its layout once by hand with stage()->size(). A layer that must
// cover the whole window whatever the fit goes in through add_window_layer(). The base ignores
// the mouse; a modal screen changes that after setup().

#include <QSizeF>

#include "ui/controls/control.h"

class MenuStage : public Control {
    Q_OBJECT
  public:
    explicit MenuStage(QGraphicsItem* parent = nullptr);

    // Fill the window (true) or keep 1920 x 1080 centred (false). Read by every fit.
    bool full_bleed = false;

    Control* stage() const { return stage_; }
    // The fit: scale max(min(w / 1920, h / 1080), 0.1), then the stage's size and place for
    // the mode; emits stage_fitted. Does nothing before setup().
    void _fit_stage();
    // Adds a full-window layer behind the stage, anchored to the whole screen.
    void add_window_layer(Control* layer);

  signals:
    void stage_fitted(QSizeF logical_size);

  protected:
    // The base's part of set-up: covers the parent, ignores the mouse, creates the stage,
    // refits on every resize and fits once.
    void setup();

  private:
    Control* stage_ = nullptr;
};
