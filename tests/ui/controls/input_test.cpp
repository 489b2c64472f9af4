// Input: the proxy fields signal only the player's changes, unhandled keys go to the topmost
// visible overlay, and a press outside a popup is reported without being swallowed.

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <memory>
#include <type_traits>
#include <vector>

#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/button.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/press_outside.h"
#include "ui/controls/scroll_container.h"
#include "ui/controls/slider_field.h"
#include "ui/controls/spin_field.h"
#include "ui/controls/unhandled_keys.h"

namespace {

// The values a one-argument signal carried, in order.
struct Spy {
    // QVariant lets one recorder type serve signals that carry text, integers, doubles or flags.
    std::vector<QVariant> values;
    int count() const { return static_cast<int>(values.size()); }
    // An index past the end throws, so the tests assert the count before they read a value.
    const QVariant& at(int i) const { return values.at(i); }
};

// S is deduced from both arguments, so the signal must be declared in the sender's exact class;
// one inherited from a base would not compile here.
template <typename S, typename T>
std::shared_ptr<Spy> spy(S* sender, void (S::*signal)(T)) {
    // The connection and the test share the recorder, so neither is left with a dangling pointer
    // when the other goes first.
    auto out = std::make_shared<Spy>();
    QObject::connect(sender, signal, [out](T value) {
        // A signal that takes a const reference makes T a reference type. Decaying it stores a
        // plain value that outlives the emission.
        out->values.push_back(QVariant::fromValue(std::decay_t<T>(value)));
    });
    return out;
}

// Places the field, runs a frame and gives it focus. Focus matters because key() sends keys to the
// window, which passes them to the focused item. Returning the same pointer lets callers create
// the field inline.
template <typename T>
T* field_at(UiHarness& ui, T* field) {
    field->set_rect(QRectF(100, 100, 300, 40));
    ui.step();
    field->grab_focus();
    return field;
}

TEST(InputFields, LineEditSignalsTypingNotSetText) {
    UiHarness ui;
    auto* edit = field_at(ui, new LineEditField(ui.stage()));
    auto changed = spy(edit, &LineEditField::text_changed);
    auto submitted = spy(edit, &LineEditField::text_submitted);
    // The spy is connected before this call, so a signal from it would be counted. The cursor ends
    // up after the text, which is why the typed letter gives "hosta".
    edit->set_text("host");
    EXPECT_EQ(changed->count(), 0);
    ui.key(Qt::Key_A, "a");
    ASSERT_EQ(changed->count(), 1);
    EXPECT_EQ(changed->at(0).toString(), "hosta");
    ui.key(Qt::Key_Return, "\r");
    ASSERT_EQ(submitted->count(), 1);
    EXPECT_EQ(submitted->at(0).toString(), "hosta");
}

TEST(InputFields, ComboSignalsAChoiceNotSetSelected) {
    UiHarness ui;
    auto* combo = field_at(ui, new ComboField(ui.stage()));
    auto selected = spy(combo, &ComboField::item_selected);
    // The ids differ from the positions so that the two cannot be confused: selected_id() gives 20
    // for position 1, while the signal carries the position.
    combo->add_item("Окно", 10);
    combo->add_item("Без рамки", 20);
    combo->add_item("Полный экран", 30);
    combo->set_selected(1);
    // This covers the three add_item calls too, since the spy was already listening.
    EXPECT_EQ(selected->count(), 0);
    EXPECT_EQ(combo->selected_id(), 20);
    // Down moves the choice from position 1 to 2 directly, without a list being opened first.
    ui.key(Qt::Key_Down);
    ASSERT_EQ(selected->count(), 1);
    EXPECT_EQ(selected->at(0).toInt(), 2);
}

TEST(InputFields, SpinBoxClampsATypedValueAndSignalsOnlyThePlayer) {
    UiHarness ui;
    auto* spin = field_at(ui, new SpinField(ui.stage()));
    spin->set_range(0, 100);
    auto changed = spy(spin, &SpinField::value_changed);
    spin->set_value(40);
    EXPECT_EQ(changed->count(), 0);
    EXPECT_EQ(spin->value(), 40);
    // With the old text selected, the first digit replaces 40 instead of being added to it.
    spin->spin_box()->selectAll();
    ui.key(Qt::Key_1, "1");
    ui.key(Qt::Key_5, "5");
    ui.key(Qt::Key_0, "0");
    ui.key(Qt::Key_Return, "\r");
    EXPECT_EQ(spin->value(), 100) << "clamped, not refused";
    // Typing passes through 1 and 15 before Return commits the value, yet the player's edit counts
    // as a single change.
    ASSERT_EQ(changed->count(), 1);
    EXPECT_EQ(changed->at(0).toDouble(), 100);
}

TEST(InputFields, SliderAndCheckBoxSignalOnlyThePlayer) {
    UiHarness ui;
    auto* slider = field_at(ui, new SliderField(ui.stage()));
    // The third argument is the step, so one press of Right takes 0.5 to 0.55.
    slider->set_range(0, 1, 0.05);
    auto moved = spy(slider, &SliderField::value_changed);
    slider->set_value(0.5);
    EXPECT_EQ(moved->count(), 0);
    EXPECT_DOUBLE_EQ(slider->value(), 0.5);
    ui.key(Qt::Key_Right);
    ASSERT_EQ(moved->count(), 1);
    EXPECT_NEAR(moved->at(0).toDouble(), 0.55, 1e-9);

    auto* check = new CheckField("Вертикальная синхронизация", ui.stage());
    check->set_rect(QRectF(100, 300, 400, 40));
    ui.step();
    auto toggled = spy(check, &CheckField::toggled);
    check->set_checked(true);
    EXPECT_EQ(toggled->count(), 0);
    // The point lies 10 in from the left and halfway down the 40-high field. The box was already
    // checked silently, so the click clears it.
    ui.click(UiHarness::window_point(check, QPointF(10, 20)));
    ASSERT_EQ(toggled->count(), 1);
    EXPECT_FALSE(toggled->at(0).toBool());
}

TEST(UnhandledKeysTest, TheTopmostVisibleOverlayTakesTheKeyFirst) {
    UiHarness ui;
    auto* popup = new Control(ui.stage());
    auto* screen = new Control(ui.stage());
    std::string log;
    // The number ranks the handlers, higher first. Returning true takes the key and stops the
    // search; false lets it go on to the next one.
    UnhandledKeys::add(screen, 10, [&](const QKeyEvent& e) {
        log += "screen ";
        return e.key() == Qt::Key_Escape;
    });
    UnhandledKeys::add(popup, 40, [&](const QKeyEvent& e) {
        log += "popup ";
        return e.key() == Qt::Key_Escape;
    });
    ui.key(Qt::Key_Escape);
    EXPECT_EQ(log, "popup ");
    log.clear();
    ui.key(Qt::Key_F);
    EXPECT_EQ(log, "popup screen ") << "declined keys go on down";
    log.clear();
    // The handler stays registered, but it is passed over while its control is hidden.
    popup->hide();
    ui.key(Qt::Key_Escape);
    EXPECT_EQ(log, "screen ");

    // A key a focused field takes never reaches the handlers.
    log.clear();
    // The screen's handler is still registered and visible, so an empty log means that the field
    // used the key up.
    auto* edit = field_at(ui, new LineEditField(ui.stage()));
    ui.key(Qt::Key_F, "f");
    EXPECT_EQ(edit->text(), "f");
    EXPECT_EQ(log, "");
}

TEST(PressOutsideTest, APressOutsideIsReportedAndStillLandsBelow) {
    UiHarness ui;
    auto* button = new Button("Под окном", ui.stage());
    button->set_rect(QRectF(1200, 100, 200, 60));
    auto* popup = new Control(ui.stage());
    popup->set_rect(QRectF(100, 100, 400, 300));
    int outside = 0;
    new PressOutside(popup, [&] { ++outside; });
    int presses = 0;
    QObject::connect(button, &Button::pressed, [&] { ++presses; });
    ui.step();

    ui.click(UiHarness::window_point(popup));
    EXPECT_EQ(outside, 0);
    // One click has to do both: the watcher counts it and the button below still gets its press.
    ui.click(UiHarness::window_point(button));
    EXPECT_EQ(outside, 1);
    EXPECT_EQ(presses, 1);
    popup->hide();
    ui.click(UiHarness::window_point(button));
    EXPECT_EQ(outside, 1) << "a hidden popup watches nothing";
}

TEST(PressOutsideTest, GivenRectanglesStandInForTheControlsOwn) {
    UiHarness ui;
    auto* owner = new Control(ui.stage());
    owner->set_rect(QRectF(0, 0, 1600, 900));
    auto* tray = new Control(owner);
    tray->set_rect(QRectF(100, 100, 300, 200));
    int outside = 0;
    auto* watch = new PressOutside(owner, [&] { ++outside; });
    // The list replaces the owner's own rectangle and is given in scene coordinates, hence
    // sceneBoundingRect() and not the tray's local rect.
    watch->set_inside([&] { return std::vector<QRectF>{tray->sceneBoundingRect()}; });
    ui.step();

    ui.click(UiHarness::window_point(tray));
    EXPECT_EQ(outside, 0);
    // The window and the default stage are both 1920x1080, so this pixel is the same point on the
    // stage: within the owner's 1600x900, but beyond the tray, which ends at (400, 300).
    ui.click(QPointF(1000, 600));
    EXPECT_EQ(outside, 1) << "inside the owner but outside the tray counts as outside";
}

TEST(ScrollInput, TheWheelScrollsAListAndGoesOnOnceItIsAtItsEnd) {
    UiHarness ui;
    auto* outer = new ScrollContainer(ui.stage());
    outer->set_scroll_enabled(false, true);
    outer->set_rect(QRectF(0, 0, 600, 400));
    auto* page = new BoxContainer(Qt::Vertical, 0, outer);
    auto* inner = new ScrollContainer(page);
    inner->set_scroll_enabled(false, true);
    inner->set_custom_minimum_size(QSizeF(600, 200));
    auto* list = new BoxContainer(Qt::Vertical, 0, inner);
    for (int i = 0; i < 10; ++i) {
        auto* row = new Control(list);
        row->set_custom_minimum_size(QSizeF(100, 50));
    }
    auto* tail = new Control(page);
    // The page is 200 + 600 = 800 high in a 400 window, so the outer area has room to scroll once
    // the inner one stops.
    tail->set_custom_minimum_size(QSizeF(100, 600));
    ui.step(2);
    const QPointF over_inner = UiHarness::window_point(inner);
    // In Qt, 120 is one notch of an ordinary wheel, and a negative value scrolls down. The inner
    // list can still move, so it keeps the whole notch.
    ui.wheel(over_inner, -120);
    EXPECT_EQ(inner->scroll_v(), 48);
    EXPECT_EQ(outer->scroll_v(), 0);
    // Six notches make 288 and the seventh reaches the limit of 300, so the later ones have
    // nothing left to move in the inner list. As the page scrolls, the inner area slides away from
    // under the fixed pointer, and the wheel then lands on the page itself.
    for (int i = 0; i < 10; ++i) ui.wheel(over_inner, -120);
    EXPECT_EQ(inner->scroll_v(), 300) << "500 of rows in a 200 window";
    EXPECT_GT(outer->scroll_v(), 0) << "the wheel went on to the page";
}

}  // namespace
