/*
 * Builds the shared title bar for pages, whose return button emits view_requested with "home".
 */
#include "ui/menu/menu_page.h"

#include <algorithm>

#include "ui/controls/label.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_skin.h"

MenuPage::MenuPage(QGraphicsItem* parent) : Control(parent) {}

void MenuPage::titlebar(const QString& title) {
    set_mouse_filter(MouseFilter::Ignore);
    // The size is read once, so a page should be sized before this call. Below 1768 the minimum
    // applies, and the button then starts at 1618.
    const double width = std::max(MIN_TITLE_WIDTH, size().width());
    Label* heading = MenuSkin::label(this, title.toUpper(), QRectF(0, 4, 900, 36), 23, MenuSkin::TEXT);
    heading->setObjectName("PageTitle");
    MenuSkin::line(this, QRectF(0, 49, width, 1), MenuSkin::EDGE);
    MenuButton* back = MenuSkin::button(this, "На арену ↗", QRectF(width - 150, 8, 150, 34),
                                        [this] { emit view_requested("home"); }, false, true);
    back->setObjectName("PageBack");
    TextStyle style = back->text_style();
    style.pixel_size = 12;
    back->set_text_style(style);
}
