// The room screen in the real shell against a match host on this machine: joining, the roster,
// the start asked of the host, and an address nobody answers.

#include <QCoreApplication>

#include "main/dedicated_host.h"
#include "net/match_host.h"
#include "net/match_remote.h"
#include "shell_fixture.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/screens/room_screen.h"

namespace {

class ShellRoomTest : public ShellTest {
  protected:
    RoomScreen& room_in_lobby() {
        Shell& shell = start();
        EXPECT_TRUE(step_until([&] { return shell.launch_settled(); }));
        shell._show_screen("room");
        return *screen<RoomScreen>("room");
    }
    // Frames with the sockets and the host moving between them.
    bool run_until(const std::function<bool()>& done, DedicatedHost* host = nullptr) {
        return step_until([&] {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (host) host->step(0.05);
            return done();
        });
    }
};

}  // namespace

TEST_F(ShellRoomTest, JoinsAHostSeesTheRosterAndStartsTheMatch) {
    PhaseTimersGuard::shorten(1.0, 1.0);
    DedicatedHost dedicated([](int) {});
    ASSERT_TRUE(dedicated.boot(0, QHostAddress(QHostAddress::LocalHost)));
    RoomScreen& room = room_in_lobby();
    ProfileStore::display_name = "Ведающая";

    room.address_field()->set_text(
        QString(" 127.0.0.1:%1 ").arg(dedicated.host().server_port()));
    room.join_button()->pressed();
    ASSERT_TRUE(run_until([&] { return room.start_button()->isVisible(); }, &dedicated));
    EXPECT_FALSE(room.create_button()->isVisible());
    EXPECT_TRUE(room.status_label()->text().startsWith("Ты на сервере."));
    ASSERT_TRUE(run_until([&] { return room.roster_lines() != QStringList{"Пока никого"}; },
                          &dedicated));
    EXPECT_EQ(room.roster_lines(), QStringList{"Ведающая"});
    EXPECT_EQ(shell_->current_screen(), "room");  // the room waits for the start

    room.start_button()->pressed();
    ASSERT_TRUE(run_until([&] { return shell_->current_screen() == "hero"; }, &dedicated));
    ASSERT_NE(shell_->remote(), nullptr);
    EXPECT_FALSE(shell_->remote()->human_id.empty());
}

TEST_F(ShellRoomTest, AnAddressNobodyAnswersEndsOnTheStatusLine) {
    RoomScreen& room = room_in_lobby();
    room.address_field()->set_text("   ");
    room.join_button()->pressed();
    EXPECT_EQ(shell_->remote(), nullptr);
    EXPECT_TRUE(room.status_label()->text().startsWith("Впиши адрес"));

    // A port on this machine that nothing listens on refuses at once.
    room.address_field()->set_text("127.0.0.1:1");
    room.join_button()->pressed();
    ASSERT_TRUE(run_until([&] { return room.status_label()->text() == "Сервер не отвечает"; }));
    EXPECT_EQ(shell_->current_screen(), "room");
    ASSERT_TRUE(run_until([&] { return shell_->remote() == nullptr; }));
    EXPECT_TRUE(room.create_button()->isVisible());  // nothing was joined

    room.back_button()->pressed();
    EXPECT_EQ(shell_->current_screen(), "lobby");
}
