/*
 * Builds the menu's drop-down and search field through MenuSkin and drives them as a player and as
 * the program would. Both tests rest on one split: player input reaches the callback, while a
 * value set from code changes the control without calling it. Player input is imitated by emitting
 * the combo box's signal or sending key events straight to the inner widget, so no popup or window
 * has to be shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "ui/controls/combo_field.h"
#include "ui/controls/line_edit_field.h"
#include "ui/kit/menu_skin.h"

namespace {

TEST(MenuSkinOption, StartsOnTheClampedEntryAndOnlyThePlayersChoiceCalls) {
    const QStringList modes{"Обычная", "Рейтинговая", "Turbo"};
    // Each pair is the index asked for and the one expected: with three entries, 5 falls back to
    // the last index 2 and -1 rises to 0.
    const std::pair<int, int> rows[] = {{5, 2}, {-1, 0}, {1, 1}, {2, 2}};
    for (const auto& [asked, shown] : rows) {
        Control parent;
        int calls = 0;
        ComboField* list = MenuSkin::option(&parent, modes, QRectF(10, 10, 240, 36), asked, [&](int) { ++calls; });
        EXPECT_EQ(list->selected(), shown) << asked;
        EXPECT_EQ(list->item_count(), 3);
        EXPECT_EQ(list->item_text(shown), modes[shown]);
        EXPECT_EQ(list->rect(), QRectF(10, 10, 240, 36));
        list->set_selected(0);
        EXPECT_EQ(calls, 0) << "a choice made by the program called the action";
    }
    // An empty list has no last index, so clamping gives 0 rather than -1.
    EXPECT_EQ(MenuSkin::clamp_option(3, 0), 0);
    EXPECT_EQ(MenuSkin::clamp_option(-4, 0), 0);
    Control parent;
    ComboField* empty = MenuSkin::option(&parent, {}, QRectF(0, 0, 100, 30), 3, nullptr);
    EXPECT_EQ(empty->item_count(), 0);

    int picked = -1;
    ComboField* list = MenuSkin::option(&parent, modes, QRectF(0, 0, 240, 36), 0, [&](int i) { picked = i; });
    // Qt emits activated only for a user's choice, so emitting it stands for one.
    emit list->combo()->activated(2);  // what the popup sends when the player picks an entry
    EXPECT_EQ(picked, 2);
    ComboField* mute = MenuSkin::option(&parent, modes, QRectF(0, 0, 240, 36), 0, nullptr);
    emit mute->combo()->activated(1);  // no action: nothing to call, nothing breaks
}

TEST(MenuSkinSearch, EveryEditOfThePlayerReachesTheAction) {
    Control parent;
    QStringList seen;
    LineEditField* field =
        MenuSkin::search(&parent, "Поиск героя", QRectF(0, 0, 320, 40), [&](const QString& text) { seen << text; });
    EXPECT_EQ(field->line_edit()->placeholderText(), "Поиск героя");
    EXPECT_EQ(field->line_edit()->font().pixelSize(), 16);
    EXPECT_EQ(field->rect(), QRectF(0, 0, 320, 40));
    for (const QString& letter : {QString("в"), QString("о"), QString("л")}) {
        // The line edit inserts the event's text, so the key code need not match the letter.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, letter);
        QApplication::sendEvent(field->line_edit(), &press);
    }
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
    QApplication::sendEvent(field->line_edit(), &back);
    EXPECT_EQ(seen, (QStringList{"в", "во", "вол", "во"}));
    // The count stays at the four keystrokes, because this write comes from the program.
    field->set_text("маг");
    EXPECT_EQ(seen.size(), 4);
}

}  // namespace
