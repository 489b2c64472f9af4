#include "ui/line_edit_field.h"

LineEditField::LineEditField(QGraphicsItem* parent)
    : ProxyField(new QLineEdit, parent), edit_(static_cast<QLineEdit*>(widget())) {
    // textEdited, unlike textChanged, is the player's typing only.
    connect(edit_, &QLineEdit::textEdited, this, &LineEditField::text_changed);
    connect(edit_, &QLineEdit::returnPressed, this, [this] { emit text_submitted(edit_->text()); });
}
