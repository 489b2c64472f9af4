/*
 * Puts a more lenient spin box into the proxy and passes its valueChanged on as value_changed,
 * except while set_value holds the quiet flag.
 */
#include "ui/controls/spin_field.h"

#include <algorithm>

namespace {

// Accepts numbers outside the range as unfinished input and clamps them on confirmation.
class ClampingSpinBox : public QDoubleSpinBox {
public:
    QValidator::State validate(QString& text, int& pos) const override {
        const QValidator::State state = QDoubleSpinBox::validate(text, pos);
        if (state != QValidator::Invalid) return state;
        bool ok = false;
        // With a maximum of 100 the base class calls 250 Invalid, which would block the keystroke.
        // Text that parses as a number in the widget's locale becomes Intermediate instead and
        // stays until fixup().
        locale().toDouble(text.trimmed(), &ok);
        return ok ? QValidator::Intermediate : QValidator::Invalid;
    }
    void fixup(QString& input) const override {
        bool ok = false;
        const double typed = locale().toDouble(input.trimmed(), &ok);
        if (ok) {
            input = textFromValue(std::clamp(typed, minimum(), maximum()));
        } else {
            QDoubleSpinBox::fixup(input);
        }
    }
};

}  // namespace

SpinField::SpinField(QGraphicsItem* parent)
    : ProxyField(new ClampingSpinBox, parent), spin_(static_cast<QDoubleSpinBox*>(widget())) {
    // Without keyboard tracking, valueChanged waits for Enter or loss of focus, so half-typed
    // numbers are not reported.
    spin_->setKeyboardTracking(false);
    spin_->setDecimals(0);
    connect(spin_, &QDoubleSpinBox::valueChanged, this, [this](double value) {
        if (!quiet_) emit value_changed(value);
    });
}

void SpinField::set_value(double value) {
    quiet_ = true;
    spin_->setValue(value);
    quiet_ = false;
}
