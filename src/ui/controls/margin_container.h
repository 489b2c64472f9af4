#pragma once
// MarginContainer: lays every child control over its own rect less four margins.

#include "ui/controls/container.h"

class MarginContainer : public Container {
    Q_OBJECT
public:
    explicit MarginContainer(QMarginsF margins = {}, QGraphicsItem* parent = nullptr);

    QMarginsF margins() const { return margins_; }
    void set_margins(QMarginsF margins);

protected:
    QSizeF content_minimum_size() const override;
    void sort_children() override;

private:
    QMarginsF margins_;
};
