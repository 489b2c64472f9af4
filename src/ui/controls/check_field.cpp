/*
 * Wraps a QCheckBox whose clicks are passed on as toggled, while changes made from code are kept
 * quiet.
 */
#include "ui/controls/check_field.h"

#include <QSignalBlocker>

CheckField::CheckField(const QString& text, QGraphicsItem* parent)
    : ProxyField(new QCheckBox(text), parent), box_(static_cast<QCheckBox*>(widget())) {
    // clicked, unlike toggled, is the player's click only.
    connect(box_, &QCheckBox::clicked, this, &CheckField::toggled);
}

void CheckField::set_checked(bool checked) {
    const QSignalBlocker quiet(box_);
    box_->setChecked(checked);
}

void CheckField::set_text(const QString& text) {
    box_->setText(text);
    // A new caption changes the room needed, so parents must be told.
    update_minimum_size();
}
