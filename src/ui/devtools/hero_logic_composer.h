#pragma once
// LogicComposer: the embeddable editor of one list of logic entries ({logic, values}) that the
// hero editor builds passives, ultimates, talents and shards from: a head line with
// "+ ДОБАВИТЬ ЛОГИКУ" and a hint, then one LogicRow per entry in the order added, and the
// picker of the logics not yet in a row. It holds nothing but its rows: the owner fills it
// with set_logics, listens to changed and reads the list back with get_logics. Owned by its
// parent through the item tree; it writes no file and changes no catalogue.

#include <QPointer>
#include <string>
#include <vector>

#include "core/dict.h"
#include "ui/controls/box_container.h"
#include "ui/devtools/logic_picker.h"
#include "ui/devtools/logic_source.h"

class Button;
class Label;
class LogicRow;

class LogicComposer : public BoxContainer {
    Q_OBJECT
  public:
    explicit LogicComposer(QGraphicsItem* parent = nullptr);
    ~LogicComposer() override;

    // Set before the first setup or set_logics. "hero" reads the hero-logic catalogue, any
    // other value the card logics.
    std::string source = "hero";
    // Value fields per track, tier I first.
    int tiers = 5;
    // When not empty, the picker offers only logics of these categories.
    std::vector<std::string> allowed_categories;

    // Builds the head line, the row list and the picker; only the first call does anything.
    void setup();
    // Unless preserve, replaces the rows by one per dictionary of the list whose logic the
    // catalogue knows; then emits changed once in every case.
    void set_logics(const Dict& logics, bool preserve = false);
    // One entry per row in row order, each track with `tiers` reals.
    Dict get_logics() const;
    bool is_empty() const { return rows_.empty(); }

    // Pressing "+ ДОБАВИТЬ ЛОГИКУ": fills the picker and opens it unless nothing is left.
    void open_picker();
    LogicPicker* picker() const { return picker_; }
    Button* add_button() const { return add_; }
    const std::vector<LogicRow*>& rows() const { return rows_; }

  signals:
    void changed();

  private:
    void _add_row(const std::string& logic_id, const Dict& stored);
    void _remove_row(LogicRow* row);

    bool built_ = false;
    LogicSource catalogue_;
    Button* add_ = nullptr;
    BoxContainer* list_ = nullptr;
    QPointer<LogicPicker> picker_;
    std::vector<LogicRow*> rows_;
};
