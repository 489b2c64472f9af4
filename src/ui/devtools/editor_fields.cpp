/*
 * Builds input controls that share one look. The number, line, choice and check factories create a
 * field, give it the text from sheet() and the common font, set its minimum size and return it
 * without a parent, so the caller has to place it in a container. No state is kept between calls:
 * the style sheet is put together from the UiKit colours each time a field is made.
 */
#include "ui/devtools/editor_fields.h"

#include <algorithm>
#include <cmath>

#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/spin_field.h"
#include "ui/kit/ui_kit.h"
#include "ui_base/ui_fonts.h"

namespace {
constexpr int FIELD_FONT = 14;
constexpr double FIELD_HEIGHT = 32;
}  // namespace

QString EditorFields::sheet(const QColor& text) {
    // A default-made QColor is invalid, which is how callers ask for the usual text colour.
    const QColor colour = text.isValid() ? text : UiKit::TEXT;
    return QString("QDoubleSpinBox, QComboBox, QLineEdit { background: %1; border: 1px solid %2; "
                   "border-radius: 5px; color: %3; padding: 1px 6px; }"
                   "QLineEdit:read-only { color: %4; }"
                   "QCheckBox { color: %3; spacing: 8px; background: transparent; }"
                   "QCheckBox::indicator { width: 15px; height: 15px; border: 1px solid %2; "
                   "border-radius: 3px; background: %1; }"
                   "QCheckBox::indicator:checked { border: 1px solid %5; background: %5; }")
               .arg(UiKit::PANEL2.name(), UiKit::BORDER.name(), colour.name(), UiKit::MUTED.name(),
                    UiKit::GOLD.name()) +
           UiKit::list_sheet(UiKit::theme().list);
}

// Takes the first count of decimals at which the scaled step is whole. For 0.25, one decimal gives
// 2.5 and two give 25, so the answer is 2. For 0.0001 even three decimals give 0.1, so it ends at
// 4.
int EditorFields::decimals_for(double step) {
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(step < 1.0) || step <= 0) return 0;
    for (int d = 1; d < 4; ++d) {
        const double scaled = step * std::pow(10.0, d);
        // The tolerance is needed because binary fractions are inexact: 0.07 * 100 comes out
        // slightly above 7.
        if (std::abs(scaled - std::round(scaled)) < 1e-6) return d;
    }
    return 4;
}

SpinField* EditorFields::number(double min, double max, double step, double value, double width,
                                const QColor& text) {
    auto* field = new SpinField;
    field->set_style_sheet(sheet(text));
    field->spin_box()->setFont(UiFonts::font(FIELD_FONT));
    // Decimals first: Qt rounds the range and the value to them.
    field->set_decimals(decimals_for(step));
    // A max below min would invert the range; min 5 with max 3 becomes 5 to 5.
    field->set_range(min, std::max(min, max));
    field->set_step(step > 0 ? step : 1);
    // NaN or an infinity cannot be clamped to a useful number, so the field starts at min instead.
    field->set_value(std::isfinite(value) ? value : min);
    field->set_custom_minimum_size(QSizeF(width, FIELD_HEIGHT));
    return field;
}

LineEditField* EditorFields::line(const QString& placeholder, double width) {
    auto* field = new LineEditField;
    field->set_style_sheet(sheet({}));
    field->line_edit()->setFont(UiFonts::font(FIELD_FONT));
    field->set_placeholder(placeholder);
    field->set_custom_minimum_size(QSizeF(width, FIELD_HEIGHT));
    return field;
}

void EditorFields::show_text(LineEditField* field, const QString& text) {
    field->set_text(text);
    field->line_edit()->setCursorPosition(0);
}

ComboField* EditorFields::choice(double width) {
    auto* field = new ComboField;
    field->set_style_sheet(sheet({}));
    field->combo()->setFont(UiFonts::font(FIELD_FONT));
    field->set_custom_minimum_size(QSizeF(width, FIELD_HEIGHT));
    return field;
}

CheckField* EditorFields::check(const QString& text) {
    auto* field = new CheckField(text);
    field->set_style_sheet(sheet({}));
    field->check_box()->setFont(UiFonts::font(FIELD_FONT));
    field->set_custom_minimum_size(QSizeF(0, 26));
    return field;
}

Label* EditorFields::caption(const QString& text, int size) {
    Label* label = UiKit::label(text, size, UiKit::TEXT);
    label->set_alignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}
