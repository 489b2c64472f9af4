#include "ui/controls/combo_field.h"

#include <QSignalBlocker>

ComboField::ComboField(QGraphicsItem* parent)
    : ProxyField(new QComboBox, parent), combo_(static_cast<QComboBox*>(widget())) {
    // activated, unlike currentIndexChanged, is the player's choice only.
    connect(combo_, &QComboBox::activated, this, &ComboField::item_selected);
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
