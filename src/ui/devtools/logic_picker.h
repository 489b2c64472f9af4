#pragma once
// LogicPicker: the popup list of logics that can still be added to a list of logic entries
// (the composer's and the card editor's "+ ДОБАВИТЬ ЛОГИКУ"). Its owner fills the items each
// time before opening it; a press on an item emits chosen with the item's logic id and closes
// the list, a press anywhere else closes it. It opens on the topmost plain control above
// the button it hangs from (so no scroll area clips it), left edges aligned, 2 units below
// the button. The owner deletes it.

#include <QString>
#include <string>
#include <vector>

#include "ui/controls/control.h"

class BoxContainer;
class ScrollContainer;

class LogicPicker : public Control {
    Q_OBJECT
  public:
    struct Item {
        QString text;
        QString tooltip;
        std::string logic_id;
    };

    static constexpr const char* HOST_MARK = "popup_host";

    LogicPicker();

    void set_items(std::vector<Item> items);
    const std::vector<Item>& items() const { return items_; }
    // Opens under the anchor; false (and nothing opens) without items.
    bool open_below(Control* anchor);
    void close();
    bool is_open() const { return isVisible() && parentItem() != nullptr; }
    // What a press on item i does.
    void choose(int index);

  signals:
    void chosen(const std::string& logic_id);

  private:
    std::vector<Item> items_;
    ScrollContainer* scroll_ = nullptr;
    BoxContainer* list_ = nullptr;
};
