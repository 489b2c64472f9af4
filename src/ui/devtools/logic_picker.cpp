/*
 * Shows a floating list of logics under an anchor control and reports the one pressed. The caller
 * first passes the entries to set_items, then calls open_below, which moves the picker under a
 * suitable host, sizes it to the entries and shows it. A press on an entry goes through choose,
 * which hides the picker and emits chosen with the logic id.
 */
#include "ui/devtools/logic_picker.h"

#include <algorithm>
#include <memory>

#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/container.h"
#include "ui/controls/panel_container.h"
#include "ui/controls/press_outside.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/ui_kit.h"

namespace {

constexpr double WIDTH = 480;
constexpr double ITEM_HEIGHT = 30;
constexpr double MAX_HEIGHT = 420;
constexpr double GAP_BELOW = 2;
constexpr int Z_ABOVE = 150;

std::shared_ptr<const Surface> item_surface(const QColor& fill) {
    StyleBox box = UiKit::flat(fill, 4);
    box.content_margins = QMarginsF(10, 4, 10, 4);
    return std::make_shared<const Surface>(Surface::from_style_box(box));
}

}  // namespace

// Starts hidden and without a parent. PressOutside calls close, so a press elsewhere dismisses the
// list without emitting chosen.
LogicPicker::LogicPicker() {
    setObjectName("logic_picker");
    set_z_index(Z_ABOVE);
    hide();
    StyleBox box = UiKit::flat(UiKit::PANEL, 6, UiKit::BORDER, 1);
    box.content_margins = QMarginsF(4, 4, 4, 4);
    auto* panel = new PanelContainer(Surface::from_style_box(box));
    panel->set_full_rect();
    add_child(panel);
    scroll_ = new ScrollContainer;
    scroll_->set_scroll_enabled(false, true);
    panel->add_child(scroll_);
    list_ = UiKit::vbox(0);
    scroll_->add_child(list_);
    new PressOutside(this, [this] { close(); });
}

// Replaces the entries and their buttons together, so the index captured by a button matches
// items_. The surfaces are static and shared, being the same for all buttons.
void LogicPicker::set_items(std::vector<Item> items) {
    items_ = std::move(items);
    for (Control* child : list_->child_controls()) delete child;
    static const auto normal = item_surface(Qt::transparent);
    static const auto hover = item_surface(UiKit::PANEL2);
    for (std::size_t i = 0; i < items_.size(); ++i) {
        auto* button = new Button(items_[i].text);
        button->setObjectName(QString("pick_%1").arg(QString::fromStdString(items_[i].logic_id)));
        button->set_surface(Button::State::Normal, normal);
        button->set_surface(Button::State::Hover, hover);
        button->set_surface(Button::State::Pressed, hover);
        TextStyle style = button->text_style();
        style.pixel_size = 14;
        style.alignment = Qt::AlignLeft | Qt::AlignVCenter;
        style.ellipsis = true;
        button->set_text_style(style);
        for (auto state : {Button::State::Normal, Button::State::Hover, Button::State::Pressed})
            button->set_text_colour(state, UiKit::TEXT);
        button->set_tooltip_text(items_[i].tooltip);
        button->set_custom_minimum_size(QSizeF(0, ITEM_HEIGHT));
        list_->add_child(button);
        connect(button, &Button::pressed, this, [this, i] { choose(int(i)); });
    }
}

bool LogicPicker::open_below(Control* anchor) {
    if (items_.empty() || !anchor) return false;
    // The nearest control above the anchor marked as the popups' host (a screen), else the
    // topmost one that lays out no children of its own.
    Control* host = nullptr;
    // Containers are passed over because they would lay the picker out as one of their own
    // children. Without a marked host the walk reaches the top and host keeps the last match.
    for (QGraphicsItem* item = anchor->parentItem(); item; item = item->parentItem()) {
        auto* control = dynamic_cast<Control*>(item);
        if (!control || dynamic_cast<Container*>(control)) continue;
        host = control;
        if (control->meta(HOST_MARK).toBool()) break;
    }
    if (!host) return false;
    if (parentItem() != host) host->add_child(this);
    // Maps the anchor's lower left corner, plus the gap, into host coordinates, as set_rect works
    // relative to the parent.
    const QPointF at = host->mapFromItem(anchor, QPointF(0, anchor->size().height() + GAP_BELOW));
    // The extra 8 covers the panel's top and bottom margins of 4. Three entries give 98; fourteen
    // would give 428 and are capped at 420, beyond which the list scrolls.
    const double height = std::min(MAX_HEIGHT, double(items_.size()) * ITEM_HEIGHT + 8);
    set_rect(QRectF(at, QSizeF(WIDTH, height)));
    // The picker is reused, so the scroll position of the previous opening is reset.
    scroll_->set_scroll_v(0);
    show();
    queue_layout();
    return true;
}

void LogicPicker::close() { hide(); }

void LogicPicker::choose(int index) {
    if (index < 0 || index >= int(items_.size())) return;
    // Copied because a slot connected to chosen may call set_items, which replaces items_ while
    // the signal is being delivered.
    const std::string id = items_[std::size_t(index)].logic_id;
    close();
    emit chosen(id);
}
