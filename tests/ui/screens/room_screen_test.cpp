/*
 * Drives the room screen through its buttons and setters and checks the roster lines, the visible
 * buttons, the status text and the signals. The fixture places the screen on a 1280x720 stage and
 * records its signals: the address of each join goes into one list, the other three signals go by
 * name into a second. Tests click, then compare whole lists, so a missing, extra or misordered
 * emission fails.
 */
#include "ui/screens/room_screen.h"

#include <gtest/gtest.h>

#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"

namespace {

class RoomScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_ = std::make_unique<UiHarness>(QSize(1280, 720));
        screen_ = new RoomScreen;
        harness_->stage()->add_child(screen_);
        // The address is stored as the signal delivers it, so any trimming seen in joins_ was done
        // by the screen.
        QObject::connect(screen_, &RoomScreen::join_pressed, screen_, [this](const QString& a) { joins_ << a; });
        QObject::connect(screen_, &RoomScreen::create_pressed, screen_, [this] { events_ << "create"; });
        QObject::connect(screen_, &RoomScreen::start_pressed, screen_, [this] { events_ << "start"; });
        QObject::connect(screen_, &RoomScreen::leave_pressed, screen_, [this] { events_ << "leave"; });
        harness_->step(5);
    }
    void TearDown() override {
        // Deleted before the harness whose stage holds it.
        delete screen_;
        harness_.reset();
    }
    // The steps after the click let the screen settle before the next button is located.
    void click(Control* control) {
        harness_->click(UiHarness::window_point(control));
        harness_->step(2);
    }

    std::unique_ptr<UiHarness> harness_;
    RoomScreen* screen_ = nullptr;
    QStringList joins_;
    QStringList events_;
};

}  // namespace

TEST_F(RoomScreenTest, RosterLines) {
    screen_->set_roster(Dict::array());
    EXPECT_EQ(screen_->roster_lines(), QStringList{"Пока никого"});
    screen_->set_roster(Dict::parse(R"([{"name":"Вега"},{"id":"p2"}])"));
    EXPECT_EQ(screen_->roster_lines(), (QStringList{"Вега", "Игрок"}));
}

TEST_F(RoomScreenTest, ButtonsEmitAndJoiningSwapsCreateForStart) {
    EXPECT_TRUE(screen_->create_button()->isVisible());
    EXPECT_FALSE(screen_->start_button()->isVisible());
    click(screen_->create_button());
    // An address of spaces alone still raises the signal, with an empty string; the next one
    // arrives without the spaces around it.
    screen_->address_field()->set_text("   ");
    click(harness_->find("room_join"));
    screen_->set_address("  10.0.0.5:7777 ");
    click(harness_->find("room_join"));
    EXPECT_EQ(joins_, (QStringList{"", "10.0.0.5:7777"}));

    screen_->set_joined();
    EXPECT_EQ(screen_->status_label()->text(),
              "Ты на сервере. Когда друзья зайдут, нажми «Начать матч». Пустые слоты закроют боты.");
    // Hiding and showing the screen must not bring the create button back once joined.
    screen_->setVisible(false);
    screen_->setVisible(true);
    harness_->step(2);
    EXPECT_FALSE(screen_->create_button()->isVisible());
    ASSERT_TRUE(screen_->start_button()->isVisible());
    click(screen_->start_button());
    click(harness_->find("room_back"));
    // The order is compared too, and the two clicks on join must have added nothing here.
    EXPECT_EQ(events_, (QStringList{"create", "start", "leave"}));

    screen_->set_hosting("192.168.0.7:7777");
    EXPECT_EQ(screen_->address_field()->text(), "192.168.0.7:7777");
    EXPECT_EQ(screen_->status_label()->text(), "Скинь адрес друзьям. Пустые слоты закроют боты.");
}

TEST_F(RoomScreenTest, Screenshot) {
    screen_->set_roster(Dict::parse(R"([{"name":"Вега"},{"name":"Мирон"}])"));
    harness_->step(3);
    EXPECT_FALSE(UiHarness::save(harness_->render(), "room.png").isEmpty());
}
