#include "ui/controls/combo_field.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The list is a window of its own, which takes the application's font rather than the
// field's: each opening gives it the field's, so the entries read as the value does.
class ListCombo : public QComboBox {
  public:
    void showPopup() override {
        QWidget* list = view()->window();
        if (list->font() != font()) list->setFont(font());
        if (view()->font() != font()) view()->setFont(font());
        QComboBox::showPopup();
    }
};

}  // namespace

ComboField::ComboField(QGraphicsItem* parent)
    : ProxyField(new ListCombo, parent), combo_(static_cast<QComboBox*>(widget())) {
    // The default delegate paints the entries as menu items and leaves the item rules of a
    // sheet (the theme's hover and selection) unused.
    combo_->setItemDelegate(new QStyledItemDelegate(combo_));
    // activated, unlike currentIndexChanged, is the player's choice only.
    connect(combo_, &QComboBox::activated, this, &ComboField::item_selected);
    // The list's own window: one for the field's life, shown at each opening.
    combo_->view()->window()->installEventFilter(this);
}

ComboField::~ComboField() {
    // A field freed with its list open leaves its holders as they stood.
    combo_->view()->window()->removeEventFilter(this);
    settle_back();
}

bool ComboField::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Show) lift_over_neighbours();
    if (event->type() == QEvent::Hide) settle_back();
    return ProxyField::eventFilter(watched, event);
}

void ComboField::lift_over_neighbours() {
    if (!lifted_.empty()) return;
    for (QGraphicsItem* item = this; item->parentItem(); item = item->parentItem()) {
        QGraphicsObject* holder = item->toGraphicsObject();
        if (!holder) continue;
        double top = holder->zValue();
        bool covered = false;
        for (QGraphicsItem* sibling : holder->parentItem()->childItems()) {
            if (sibling == holder) continue;
            top = std::max(top, sibling->zValue());
            covered = covered || sibling->zValue() >= holder->zValue();
        }
        if (!covered) continue;
        lifted_.emplace_back(holder, holder->zValue());
        holder->setZValue(top + 1);
    }
}

void ComboField::settle_back() {
    for (auto& [control, z] : lifted_)
        if (control) control->setZValue(z);
    lifted_.clear();
}

void ComboField::add_item(const QString& text, int id) {
    const QSignalBlocker quiet(combo_);
    combo_->addItem(text, id < 0 ? combo_->count() : id);
    update_minimum_size();
}

int ComboField::selected_id() const {
    return combo_->currentIndex() < 0 ? -1 : combo_->currentData().toInt();
}

void ComboField::set_selected(int index) {
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(index);
}
