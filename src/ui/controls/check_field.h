#pragma once
// CheckField: a check box with a caption. toggled fires when the player clicks it;
// set_checked is silent.

#include <QCheckBox>

#include "ui/controls/proxy_field.h"

class CheckField : public ProxyField {
    Q_OBJECT
public:
    explicit CheckField(const QString& text = {}, QGraphicsItem* parent = nullptr);

    QCheckBox* check_box() const { return box_; }
    bool is_checked() const { return box_->isChecked(); }
    void set_checked(bool checked);
    void set_text(const QString& text);

signals:
    void toggled(bool checked);

private:
    QCheckBox* box_;
};
