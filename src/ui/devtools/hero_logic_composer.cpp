/*
 * Keeps a list of LogicRow controls in step with a stored list of logic entries. Rows come either
 * from set_logics or from the picker, whose chosen signal adds a row with empty values; edits,
 * additions and removals all end in changed, after which the owner can call get_logics. The
 * interface is built lazily by setup, which reads source once, so the owner has to configure the
 * composer before the first call that triggers it.
 */
#include "ui/devtools/hero_logic_composer.h"

#include <algorithm>
#include <set>

#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/devtools/logic_picker.h"
#include "ui/devtools/logic_row.h"
#include "ui/kit/ui_kit.h"

LogicComposer::LogicComposer(QGraphicsItem* parent) : BoxContainer(Qt::Vertical, 6, parent) {
    setObjectName("logic_composer");
    set_mouse_filter(MouseFilter::Pass);
}

// picker_ is a QPointer: if the picker's host was destroyed first it is already null, and deleting
// null does nothing.
LogicComposer::~LogicComposer() {
    // The picker may hang from a control far above this one.
    delete picker_.data();
}

void LogicComposer::setup() {
    if (built_) return;
    built_ = true;
    catalogue_ = LogicSource::named(source);

    BoxContainer* head = UiKit::hbox(10);
    add_child(head);
    add_ = UiKit::button("+ ДОБАВИТЬ ЛОГИКУ");
    add_->setObjectName("composer_add");
    add_->set_custom_minimum_size(QSizeF(220, 34));
    head->add_child(add_);
    head->add_child(UiKit::h_spacer());
    Label* hint = UiKit::label(tiers >= 5 ? "значения: тир I–V" : "значения: одно значение", 12,
                               UiKit::MUTED);
    hint->set_alignment(Qt::AlignRight | Qt::AlignVCenter);
    head->add_child(hint);
    connect(add_, &Button::pressed, this, &LogicComposer::open_picker);

    list_ = UiKit::vbox(6);
    list_->setObjectName("composer_rows");
    add_child(list_);

    // Created without a parent; LogicPicker::open_below attaches it to a host when it is first
    // shown.
    picker_ = new LogicPicker;
    connect(picker_.data(), &LogicPicker::chosen, this, [this](const std::string& id) {
        _add_row(id, Dict::object());
        emit changed();
    });
}

void LogicComposer::set_logics(const Dict& logics, bool preserve) {
    setup();
    if (!preserve) {
        // Rows are freed immediately here, unlike in _remove_row, so this must not run from inside
        // a signal of one of them.
        for (LogicRow* row : rows_) delete row;
        rows_.clear();
        if (logics.is_array()) {
            for (const Dict& entry : logics) {
                if (!entry.is_object()) continue;
                _add_row(dict::get_string(entry, "logic"), dict::get_object(entry, "values"));
            }
        }
    }
    emit changed();
}

Dict LogicComposer::get_logics() const {
    Dict out = Dict::array();
    for (const LogicRow* row : rows_) out.push_back(Dict{{"logic", row->logic_id()}, {"values", row->values()}});
    return out;
}

void LogicComposer::open_picker() {
    setup();
    if (!picker_) return;
    // Seeded with the ids already in rows, so those are not offered again. Stored lists are not
    // filtered this way: an id occurring twice there gets two rows.
    std::set<std::string> present;
    for (const LogicRow* row : rows_) present.insert(row->logic_id());
    std::vector<LogicPicker::Item> items;
    for (const Dict& definition : catalogue_.all()) {
        const std::string id = dict::get_string(definition, "id");
        const std::string category = catalogue_.category_of(id);
        if (!allowed_categories.empty() &&
            std::find(allowed_categories.begin(), allowed_categories.end(), category) ==
                allowed_categories.end())
            continue;
        // Also keeps a logic listed twice by the catalogue from being offered twice.
        if (!present.insert(id).second) continue;
        items.push_back({QString::fromStdString(catalogue_.name(id) + " — " +
                                                catalogue_.category_name(category)),
                         QString::fromStdString(catalogue_.description(id)), id});
    }
    picker_->set_items(std::move(items));
    picker_->open_below(add_);
}

// An id the catalogue does not know gets no row, so get_logics will not return that entry either.
void LogicComposer::_add_row(const std::string& logic_id, const Dict& stored) {
    if (!catalogue_.exists(logic_id)) return;
    LogicRow::Options options;
    options.tiers = std::max(tiers, 1);
    auto* row = new LogicRow(catalogue_, logic_id, stored, options);
    list_->add_child(row);
    rows_.push_back(row);
    connect(row, &LogicRow::value_changed, this, &LogicComposer::changed);
    connect(row, &LogicRow::remove_pressed, this, [this, row] { _remove_row(row); });
}

// A second request for the same row finds it gone from rows_ and returns, so it is neither queued
// twice nor reported twice.
void LogicComposer::_remove_row(LogicRow* row) {
    const auto it = std::find(rows_.begin(), rows_.end(), row);
    if (it == rows_.end()) return;
    rows_.erase(it);
    // Freed after the frame: the press that asked for it is still being handled.
    row->queue_free();
    emit changed();
}
