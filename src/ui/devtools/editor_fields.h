#pragma once
// EditorFields: the input fields of the developer tools (the logic rows, the card editor and
// the hero editor) in one look: number fields whose range, step and whole-number rule come
// from one place, text lines, choices, check boxes and the captions beside them. Static
// factories only; each returns a new control for the caller's container.

#include <QColor>
#include <QString>

class CheckField;
class ComboField;
class Label;
class LineEditField;
class SpinField;

class EditorFields {
  public:
    // The fields' style sheet, their text drawn in the given colour.
    static QString sheet(const QColor& text);
    // A number field: whole numbers when step >= 1, else as many decimals as the step shows.
    // The value is clamped into [min, max].
    static SpinField* number(double min, double max, double step, double value, double width = 110,
                             const QColor& text = QColor());
    // The decimals a field of that step shows (0 for a step of 1 or more).
    static int decimals_for(double step);
    static LineEditField* line(const QString& placeholder = {}, double width = 260);
    // Shows a stored text from its start (Qt leaves a long one scrolled to its end).
    static void show_text(LineEditField* field, const QString& text);
    static ComboField* choice(double width = 260);
    static CheckField* check(const QString& text);
    // A caption of the form, left aligned and vertically centred.
    static Label* caption(const QString& text, int size = 14);
};
