#pragma once
// SpinField: a number input that clamps instead of refusing: a typed value outside the range
// becomes the nearest end when the player confirms it (Enter or leaving the field), where
// Qt's spin box would throw the typing away. value_changed fires on the player's changes
// only; set_value is silent. Zero decimals shows whole numbers.

#include <QDoubleSpinBox>

#include "ui/controls/proxy_field.h"

class SpinField : public ProxyField {
    Q_OBJECT
public:
    explicit SpinField(QGraphicsItem* parent = nullptr);

    QDoubleSpinBox* spin_box() const { return spin_; }
    double value() const { return spin_->value(); }
    void set_value(double value);
    void set_range(double min, double max) { spin_->setRange(min, max); }
    void set_step(double step) { spin_->setSingleStep(step); }
    void set_decimals(int decimals) { spin_->setDecimals(decimals); }

signals:
    void value_changed(double value);

private:
    QDoubleSpinBox* spin_;
    bool quiet_ = false;
};
