#pragma once
// KeyNames: the key codes the settings store for hotkeys (Qt::Key values; a letter key is the
// code of its upper-case letter, so Q is 81) and the names the settings screen and the hints
// show for them ("Q", "Space", "F5"). Static functions, no state.

#include <QString>

class QKeyEvent;

class KeyNames {
public:
    // The shown name of a key code; "" for 0 or a code that names no key.
    static QString name(int code);
    // The key code of a shown name (any letter case); 0 when the name is no single key.
    static int code(const QString& name);
    // The code a key press binds to: the key without modifiers, letters upper-case; 0 for a
    // press of a modifier alone or an unknown key.
    static int code_of(const QKeyEvent& event);
};
