/*
 * Keeps a logical canvas fitted to a window that may change size: setup() makes the stage once and
 * ties each resize to _fit_stage(), and window layers slip in behind the stage by child order.
 */
#include "ui/kit/menu_stage.h"

#include <algorithm>

#include "ui/controls/stage_view.h"
#include "ui/kit/menu_skin.h"

MenuStage::MenuStage(QGraphicsItem* parent) : Control(parent) {}

void MenuStage::setup() {
    if (stage_) return;
    set_full_rect();
    if (auto* parent = dynamic_cast<Control*>(parentItem())) apply_anchors(parent->size());
    set_mouse_filter(MouseFilter::Ignore);
    stage_ = new Control(this);
    stage_->setObjectName("stage");
    stage_->set_mouse_filter(MouseFilter::Ignore);
    stage_->set_size(MenuSkin::BASE);
    connect(this, &Control::resized, this, &MenuStage::_fit_stage);
    // The size taken from the parent above was set before the connection existed, so the first fit
    // has to be run by hand.
    _fit_stage();
}

void MenuStage::_fit_stage() {
    if (!stage_) return;
    const QSizeF window = size();
    const double factor = StageView::stage_scale(window, MenuSkin::BASE, 0.1);
    stage_->setScale(factor);
    if (full_bleed) {
        stage_->set_position(QPointF(0, 0));
        // A 2560 x 1080 window has factor 1, so the stage becomes 2560 x 1080 units.
        stage_->set_size(QSizeF(window.width() / factor, window.height() / factor));
    } else {
        stage_->set_size(MenuSkin::BASE);
        stage_->set_position(QPointF((window.width() - MenuSkin::BASE.width() * factor) / 2.0,
                                     (window.height() - MenuSkin::BASE.height() * factor) / 2.0));
    }
    emit stage_fitted(stage_->size());
}

void MenuStage::add_window_layer(Control* layer) {
    if (!layer) return;
    add_child(layer);
    layer->set_full_rect();
    layer->apply_anchors(size());
    const auto& kids = children();
    const auto at = std::find(kids.begin(), kids.end(), static_cast<QGraphicsItem*>(stage_));
    // Taking the stage's own index puts the layer directly behind it and in front of layers added
    // earlier.
    if (at != kids.end()) move_child(layer, static_cast<int>(at - kids.begin()));
}
