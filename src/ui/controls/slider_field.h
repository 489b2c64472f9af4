#pragma once
// SliderField: a horizontal slider over [min, max] in steps. value_changed fires on the
// player's changes only; set_value is silent.

#include <QSlider>

#include "ui/controls/proxy_field.h"

class SliderField : public ProxyField {
    Q_OBJECT
public:
    explicit SliderField(QGraphicsItem* parent = nullptr);

    QSlider* slider() const { return slider_; }
    double value() const;
    void set_value(double value);
    // step > 0; the slider has (max - min) / step positions.
    void set_range(double min, double max, double step = 1.0);

signals:
    void value_changed(double value);

private:
    QSlider* slider_;
    double min_ = 0.0;
    double max_ = 100.0;
    double step_ = 1.0;
    bool quiet_ = false;
};
