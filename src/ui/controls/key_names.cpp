#include "ui/controls/key_names.h"

#include <QKeyEvent>
#include <QKeySequence>

namespace {

bool is_modifier(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr || key == Qt::Key_CapsLock ||
           key == Qt::Key_NumLock || key == Qt::Key_ScrollLock;
}

int upper_letter(int key) { return key >= 'a' && key <= 'z' ? key - 'a' + 'A' : key; }

}  // namespace

QString KeyNames::name(int code) {
    // Bindings are bare keys: a code carrying modifier bits names none.
    if (code <= 0 || code == Qt::Key_unknown || (code & Qt::KeyboardModifierMask)) return {};
    code = upper_letter(code);
    // Portable names keep the text the same on every platform and in every saved file.
    const QString text = QKeySequence(QKeyCombination::fromCombined(code)).toString(QKeySequence::PortableText);
    // A code outside Qt's key space comes back as garbage or empty; so do modifier masks.
    if (text.isEmpty() || QKeySequence::fromString(text, QKeySequence::PortableText).count() != 1) return {};
    if (QKeySequence::fromString(text, QKeySequence::PortableText)[0].toCombined() != code) return {};
    return text;
}

int KeyNames::code(const QString& shown) {
    const QString trimmed = shown.trimmed();
    if (trimmed.isEmpty()) return 0;
    QKeySequence seq = QKeySequence::fromString(trimmed, QKeySequence::PortableText);
    if (seq.count() != 1 || seq[0].keyboardModifiers() != Qt::NoModifier) {
        // Names are matched regardless of case ("space", "f5").
        seq = QKeySequence::fromString(trimmed.left(1).toUpper() + trimmed.mid(1).toLower(),
                                       QKeySequence::PortableText);
    }
    if (seq.count() != 1 || seq[0].keyboardModifiers() != Qt::NoModifier) return 0;
    const int key = upper_letter(static_cast<int>(seq[0].key()));
    return key == Qt::Key_unknown || KeyNames::name(key).isEmpty() ? 0 : key;
}

int KeyNames::code_of(const QKeyEvent& event) {
    const int key = event.key();
    if (key == 0 || key == Qt::Key_unknown || is_modifier(key)) return 0;
    return upper_letter(key);
}
