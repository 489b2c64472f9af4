/*
 * Checks the two-way mapping between Qt key codes and the names shown for hotkeys, and the code
 * taken from a key press. An empty name and code 0 both stand for "no key", so the two directions
 * agree on failure.
 */
#include "ui/controls/key_names.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

#include "app_core/game_settings.h"

namespace {

TEST(KeyNames, NamesAndCodesRoundTrip) {
    const std::pair<int, const char*> rows[] = {
        {81, "Q"}, {Qt::Key_Space, "Space"}, {Qt::Key_F5, "F5"}, {Qt::Key_Escape, "Esc"},
        {Qt::Key_1, "1"}, {Qt::Key_Tab, "Tab"}, {Qt::Key_Left, "Left"}};
    for (const auto& [code, name] : rows) {
        EXPECT_EQ(KeyNames::name(code), name) << code;
        EXPECT_EQ(KeyNames::code(name), code) << name;
    }
    // Every default hotkey has a name that reads back as its code.
    for (const auto& [action, code] : GameSettings::DEFAULT_BINDS)
        EXPECT_EQ(KeyNames::code(KeyNames::name(code)), code) << action;
    // Reading a name ignores case, though writing one gives the capitalised form.
    EXPECT_EQ(KeyNames::code("q"), 81);
    EXPECT_EQ(KeyNames::code("space"), Qt::Key_Space);
}

TEST(KeyNames, NoNameForNoKey) {
    // The last code is Q with the Ctrl bit combined into it; such a chord has no name, just as
    // "Ctrl+Q" has no code.
    for (int code : {0, -5, static_cast<int>(Qt::Key_unknown), QKeyCombination(Qt::ControlModifier, Qt::Key_Q).toCombined()})
        EXPECT_EQ(KeyNames::name(code), "") << code;
    for (const char* name : {"", "Ctrl+Q", "Q, W", "nonsense"}) EXPECT_EQ(KeyNames::code(name), 0) << name;
}

TEST(KeyNames, PressBindsTheBareKey) {
    // Shift held with Q is dropped and leaves 81, while Shift pressed alone gives 0.
    const QKeyEvent shifted(QEvent::KeyPress, Qt::Key_Q, Qt::ShiftModifier, "Q");
    EXPECT_EQ(KeyNames::code_of(shifted), 81);
    const QKeyEvent modifier(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(KeyNames::code_of(modifier), 0);
}

}  // namespace
