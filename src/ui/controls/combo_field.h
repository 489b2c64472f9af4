#pragma once
// ComboField: a drop-down choice among texts, each with an id. item_selected fires when the
// player picks an item; set_selected is silent. While its list is open the field and the
// controls that hold it stand above their neighbours, so the list (which Qt stacks with the
// field) is neither covered nor robbed of clicks by the controls laid out after it.

#include <QComboBox>
#include <QPointer>
#include <utility>
#include <vector>

#include "ui/controls/proxy_field.h"

class ComboField : public ProxyField {
    Q_OBJECT
public:
    explicit ComboField(QGraphicsItem* parent = nullptr);
    ~ComboField() override;

    QComboBox* combo() const { return combo_; }
    // id -1 uses the item's index.
    void add_item(const QString& text, int id = -1);
    void clear_items() { combo_->clear(); }
    int item_count() const { return combo_->count(); }
    int selected() const { return combo_->currentIndex(); }
    int selected_id() const;
    void set_selected(int index);
    QString item_text(int index) const { return combo_->itemText(index); }

signals:
    void item_selected(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lift_over_neighbours();
    void settle_back();

    QComboBox* combo_;
    // The raised controls with the stacking each had before.
    std::vector<std::pair<QPointer<QGraphicsObject>, double>> lifted_;
};
