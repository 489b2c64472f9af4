#include "ui/screens/screen_card.h"

#include "ui/controls/box_container.h"
#include "ui/controls/center_container.h"
#include "ui/controls/color_rect.h"
#include "ui/controls/margin_container.h"
#include "ui/controls/panel_container.h"
#include "ui/kit/ui_kit.h"

void ScreenCard::dim(Control* screen, const QString& prefix, float alpha, Control::MouseFilter filter) {
    auto* dim = UiKit::colorrect(QColor::fromRgbF(0, 0, 0, alpha));
    dim->setObjectName(prefix + "_dim");
    dim->set_mouse_filter(filter);
    dim->set_full_rect();
    screen->add_child(dim);
}

BoxContainer* ScreenCard::card(Control* parent, const QString& prefix, QSizeF size) {
    PanelContainer* card = UiKit::panel();
    card->setObjectName(prefix + "_card");
    card->set_custom_minimum_size(size);
    parent->add_child(card);
    MarginContainer* margin = UiKit::margin(28, 24, 28, 24);
    card->add_child(margin);
    BoxContainer* column = UiKit::vbox(10);
    margin->add_child(column);
    return column;
}

BoxContainer* ScreenCard::centred(Control* screen, const QString& prefix, float alpha, Control::MouseFilter filter,
                                  QSizeF size) {
    dim(screen, prefix, alpha, filter);
    auto* centre = new CenterContainer;
    centre->set_full_rect();
    centre->set_mouse_filter(Control::MouseFilter::Ignore);
    screen->add_child(centre);
    return card(centre, prefix, size);
}
