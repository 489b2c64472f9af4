/*
 * Builds one editable row from a logic's track definitions, its stored values and the options,
 * then hands the edited numbers back on request. The constructor does all the layout: a head line,
 * then one line of number fields per track, whose pointers go into tracks_. values() and field()
 * work from those pointers alone, so the stored data is not needed after construction and is not
 * written to. Edits and remove presses only leave as signals; the owner reads values() and acts.
 */
#include "ui/devtools/logic_row.h"

#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/spin_field.h"
#include "ui/devtools/editor_fields.h"
#include "ui/kit/ui_kit.h"

namespace {

QString text(const std::string& s) { return QString::fromStdString(s); }

// A key that is absent or holds something other than a number, such as the text "5", gives the
// fallback, so get is reached only with a number.
double number_or(const Dict& track, const char* key, double fallback) {
    const Dict* value = dict::find(track, key);
    return value && value->is_number() ? value->get<double>() : fallback;
}

Surface row_surface() {
    StyleBox box = UiKit::flat(QColor(0x23, 0x29, 0x2e), 6, UiKit::BORDER, 1);
    box.content_margins = QMarginsF(10, 8, 10, 8);
    return Surface::from_style_box(box);
}

}  // namespace

const std::array<QColor, 5> LogicRow::TIER_COLORS{QColor("#8fa4bc"), QColor("#8bc9df"),
                                                  QColor("#4bd2a0"), QColor("#edca79"),
                                                  QColor("#e6a1ff")};

LogicRow::LogicRow(const LogicSource& source, const std::string& logic_id, const Dict& stored,
                   const Options& options, QGraphicsItem* parent)
    : PanelContainer(row_surface(), parent), logic_id_(logic_id) {
    setObjectName(QString("logic_row_%1").arg(text(logic_id)));
    set_mouse_filter(MouseFilter::Pass);
    BoxContainer* column = UiKit::vbox(6);
    add_child(column);

    BoxContainer* head = UiKit::hbox(10);
    column->add_child(head);
    Label* name = UiKit::label(text(source.name(logic_id)), 15, UiKit::GOLD);
    name->setObjectName("logic_row_name");
    name->set_mouse_filter(MouseFilter::Pass);  // the description shows on hover
    name->set_tooltip_text(text(source.description(logic_id)));
    head->add_child(name);
    Label* description = UiKit::label(text(source.description(logic_id)), 12, UiKit::MUTED);
    description->set_wrap(true);
    description->set_custom_minimum_size(QSizeF(200, 0));
    description->set_h_expand(true);
    head->add_child(description);
    remove_ = UiKit::button("✕");
    remove_->setObjectName("logic_row_remove");
    remove_->set_custom_minimum_size(QSizeF(40, 32));
    remove_->set_v_size_flags(ShrinkCenter);
    head->add_child(remove_);
    // Only passes the press on: the row neither hides nor deletes itself.
    connect(remove_, &Button::pressed, this, [this] { emit remove_pressed(); });

    // Stored data that is not an object, such as null, counts as empty, so every track starts from
    // its defaults.
    const Dict& stored_values = stored.is_object() ? stored : dict::empty_object();
    for (const Dict& track : source.tracks(logic_id)) {
        Track entry;
        entry.key = dict::get_string(track, "key");
        const double min = number_or(track, "min", 0);
        const double max = number_or(track, "max", options.default_max);
        const double step = number_or(track, "step", 1);
        const Dict& defaults = dict::get_array(track, "default");
        const Dict* kept = dict::find(stored_values, entry.key);

        BoxContainer* line = UiKit::hbox(6);
        column->add_child(line);
        Label* label = EditorFields::caption(text(dict::get_string(track, "label")) + ":", 13);
        label->set_custom_minimum_size(QSizeF(120, 0));
        line->add_child(label);
        for (int i = 0; i < options.tiers; ++i) {
            double value = 0;
            // The choice is made per tier, not per list: stored [7, 8] with defaults [1, 2, 3, 4,
            // 5] and five tiers gives 7, 8, 3, 4, 5.
            if (kept && kept->is_array() && int(kept->size()) > i) {
                value = dict::as_float((*kept)[std::size_t(i)]);
            } else if (int(defaults.size()) > i) {
                value = dict::as_float(defaults[std::size_t(i)]);
            }
            SpinField* field = EditorFields::number(min, max, step, value, 92,
                                                    TIER_COLORS[std::size_t(i % 5)]);
            field->setObjectName(QString("tier_%1_%2").arg(text(entry.key)).arg(i));
            line->add_child(field);
            // Connected after the field has its starting value, so filling the row does not report
            // a change.
            connect(field, &SpinField::value_changed, this, [this] { emit value_changed(); });
            entry.fields.push_back(field);
        }
        if (options.tier_hint) line->add_child(UiKit::label("тир I–V", 11, UiKit::MUTED));
        // tracks_ borrows the fields; the item tree owns them.
        tracks_.push_back(std::move(entry));
    }
}

// Contains just the logic's tracks, each cut to the number of tiers shown: stored keys without a
// track and elements beyond options.tiers do not come back.
Dict LogicRow::values() const {
    Dict out = Dict::object();
    for (const Track& track : tracks_) {
        Dict list = Dict::array();
        for (const SpinField* field : track.fields) list.push_back(field->value());
        out[track.key] = std::move(list);
    }
    return out;
}

// The tier is checked before the cast to an unsigned index, so -1 gives null.
SpinField* LogicRow::field(const std::string& key, int tier) const {
    for (const Track& track : tracks_)
        if (track.key == key && tier >= 0 && tier < int(track.fields.size()))
            return track.fields[std::size_t(tier)];
    return nullptr;
}
