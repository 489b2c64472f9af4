// The notification tray over a temporary user folder: what the file keeps and drops, the
// texts per event type, the unread count with the season item, dates in UTC+3, the panel's
// filters and mark-all, opening items and closing with Esc.
#include <gtest/gtest.h>

#include <QDateTime>

#include "core/config_file.h"
#include "core/paths.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/kit/menu_button.h"
#include "ui/menu/menu_notifications.h"

namespace {

// An event in the shape the tray stores, with the creation time in seconds. Different numbers give
// different ids, so a test can tell which events survived from the id alone.
Dict stored(int i, const std::string& type = "joined", double created = 1.7e9) {
    return Dict{{"id", "party:" + type + ":" + std::to_string(i) + ":1"},
                {"type", type},
                {"text", "событие " + std::to_string(i)},
                {"player", Dict{{"id", std::to_string(i)}, {"name", "Игрок"}}},
                {"created", created}};
}

class MenuNotificationsTest : public UserDirTest {
  protected:
    std::filesystem::path file() const { return Paths::user_file("notifications.cfg"); }
    // The events go in as JSON text within a string value, while the list of read ids is stored as
    // a value of its own. on_disk() has to parse the text back for the same reason.
    void write(const Dict& events, const Dict& read = Dict::array()) {
        ConfigFile config;
        config.set_value("notifications", "events", events.dump());
        config.set_value("notifications", "read", read);
        ASSERT_TRUE(config.save(file()));
    }
    // Opens the file afresh, so it shows what was really saved and not what a tray holds in
    // memory. Without a stored value it gives an empty array.
    Dict on_disk() {
        ConfigFile config;
        config.load(file());
        return Dict::parse(config.get_string("notifications", "events").value_or("[]"));
    }
    // Both clocks are replaced: the wall clock stands still and the running one grows by one per
    // call, which makes the last part of an id predictable. The functions point at the fixture, so
    // a tray must not outlive it.
    std::unique_ptr<MenuNotifications> tray() {
        auto t = std::make_unique<MenuNotifications>();
        t->wall_clock = [this] { return now_; };
        t->run_clock = [this] { return ++usec_; };
        return t;
    }
    double now_ = 1.7e9;
    std::int64_t usec_ = 0;
};

TEST_F(MenuNotificationsTest, LoadingKeepsTheFirst39AcceptableEvents) {
    // Four entries to be refused: a creation time of zero, an unknown type, an object with little
    // more than a type, and a bare number. They stand first, so counting them towards the limit
    // would shift the ids checked below.
    Dict events = Dict::array({stored(100, "joined", 0), stored(101, "shout"), Dict{{"type", "joined"}, {"created", 5}}, 7});
    for (int i = 0; i < 41; ++i) events.push_back(stored(i));
    write(events);
    auto t = tray();
    // Of the 41 good events, 0 to 38 are kept and the last two are dropped.
    ASSERT_EQ(t->events().size(), 39u);
    EXPECT_EQ(dict::get_string(t->events()[0], "id"), "party:joined:0:1");
    EXPECT_EQ(dict::get_string(t->events()[38], "id"), "party:joined:38:1");

    // The 40th add drops the oldest, in memory and on disk.
    t->add_party_event("joined", Dict{{"id", 5}, {"name", "Анна"}});
    ASSERT_EQ(t->events().size(), 39u);
    EXPECT_EQ(dict::get_string(t->events()[0], "text"), "Анна присоединился к группе");
    // The new event goes in front and pushes the rest back by one, so the last place now holds 37
    // and event 38 is gone.
    EXPECT_EQ(dict::get_string(t->events()[38], "id"), "party:joined:37:1");
    const Dict disk = on_disk();
    ASSERT_EQ(disk.size(), 39u);
    EXPECT_EQ(dict::get_string(disk[38], "id"), "party:joined:37:1");

    // Valid JSON of the wrong kind must load as an empty list.
    write(Dict("not an array"));
    EXPECT_TRUE(tray()->events().empty());
}

TEST_F(MenuNotificationsTest, EventTextsIdsAndPeople) {
    auto t = tray();
    struct Row {
        const char* type;
        Dict player;
        const char* text;
    };
    // A removed player who was still "sending" had only been invited, so the invitation is
    // cancelled; otherwise the player has left. The name comes from "name", then "nickname", then
    // a general word.
    const Row rows[] = {
        {"invited", Dict{{"id", 7}, {"name", "Анна"}}, "Приглашение отправлено: Анна"},
        {"joined", Dict{{"nickname", "Борис"}}, "Борис присоединился к группе"},
        {"removed", Dict{{"id", "8"}, {"name", "Вера"}, {"state", "sending"}}, "Приглашение отменено: Вера"},
        {"removed", Dict{{"id", 9}, {"name", "Глеб"}, {"state", "joined"}}, "Глеб покинул группу"},
        {"removed", Dict::object(), "Игрок покинул группу"},
    };
    for (const Row& row : rows) {
        t->add_party_event(row.type, row.player);
        EXPECT_EQ(dict::get_string(t->events()[0], "text"), row.text);
    }
    t->add_party_event("shout", Dict{{"name", "x"}});
    t->add_notice("   ");
    EXPECT_EQ(t->events().size(), 5u) << "unknown types and blank notices are dropped";
    t->add_notice("Лидер исключил тебя из группы.");
    const Dict& notice = t->events()[0];
    EXPECT_EQ(dict::get_string(notice, "text"), "Лидер исключил тебя из группы.");
    // rfind with position 0 tests for a prefix. A notice has no player, so the place of the
    // player's id between the colons is empty.
    EXPECT_EQ(dict::get_string(notice, "id").rfind("party:notice::", 0), 0u);
    // The newest event is first: the notice is at 0 and the five rows lie behind it, with the
    // first one added at 5.
    const Dict& invited = t->events()[5];
    EXPECT_EQ(dict::get_string(invited, "id"), "party:invited:7:1");
    EXPECT_EQ(dict::get_string(dict::get_object(invited, "player"), "id"), "7") << "ids are kept as text";
    EXPECT_DOUBLE_EQ(dict::get_float(invited, "created"), now_);
}

TEST_F(MenuNotificationsTest, FreshInstallHasTheSeasonUnreadAndOpeningItPersists) {
    auto t = tray();
    EXPECT_EQ(t->unread_count(), 1);
    int season = 0;
    QObject::connect(t.get(), &MenuNotifications::season_requested, [&] { ++season; });
    t->open_item(MenuNotifications::SEASON_ID);
    EXPECT_EQ(season, 1);
    EXPECT_EQ(t->unread_count(), 0);
    // A second tray reads the same folder, so the read mark must have reached the file.
    EXPECT_EQ(tray()->unread_count(), 0) << "read for good";
}

TEST_F(MenuNotificationsTest, DatesAreWrittenInMoscowTime) {
    // 22:30 UTC is 01:30 on the next day at UTC+3, while two hours earlier is 23:30 on the same
    // day. The time is given in UTC, so the machine's own zone plays no part.
    const QDateTime evening(QDate(2026, 3, 1), QTime(22, 30), Qt::UTC);
    EXPECT_EQ(MenuNotifications::date_text(double(evening.toSecsSinceEpoch())), "02.03.2026");
    EXPECT_EQ(MenuNotifications::date_text(double(evening.addSecs(-2 * 3600).toSecsSinceEpoch())), "01.03.2026");
}

TEST_F(MenuNotificationsTest, PanelFiltersMarkAllOpeningAndEsc) {
    UiHarness harness(QSize(1920, 1080));
    auto* bell = new MenuButton;
    // The bell must be able to hold focus, or the check after Esc could not succeed.
    bell->setFlag(QGraphicsItem::ItemIsFocusable, true);
    harness.stage()->add_child(bell);
    bell->set_rect(QRectF(1742, 0, 57, 68));
    auto owned = tray();
    // The stage takes the tray over with add_child, so the unique_ptr has to let go of it or it
    // would be deleted twice.
    MenuNotifications* t = owned.release();
    harness.stage()->add_child(t);
    t->set_rect(QRectF(0, 0, 1920, 1080));
    t->add_party_event("joined", Dict{{"id", 7}, {"name", "Анна"}});
    t->add_notice("Матч запускает лидер группы.");
    Dict opened;
    QObject::connect(t, &MenuNotifications::player_requested, [&](const Dict& p) { opened = p; });

    t->toggle_for(bell);
    harness.step(20);
    ASSERT_TRUE(t->is_open());
    Control* panel = t->panel();
    // The panel is 376 wide and its right edge meets the bell's: 1742 + 57 - 376 = 1423. It starts
    // at 69, one pixel below the 68 pixel bell.
    EXPECT_EQ(panel->position(), QPointF(1742 + 57 - 376, 69));
    EXPECT_TRUE(panel->find("NotificationItem_2")) << "the season item comes last";
    EXPECT_FALSE(panel->find("NotificationItem_0")->find("NotificationArrow")) << "a notice has no arrow";
    EXPECT_TRUE(panel->find("NotificationItem_1")->find("NotificationArrow"));
    for (int i = 0; i < 3; ++i)
        EXPECT_GE(panel->find(QString("NotificationItem_%1").arg(i))->size().height(), 73.0);
    EXPECT_FALSE(UiHarness::save(harness.render(), "menu_tray.png").isEmpty());

    // A notice only becomes read.
    t->open_item(dict::get_string(t->events()[0], "id"));
    EXPECT_FALSE(t->is_open());
    EXPECT_TRUE(opened.is_null());
    // Two events and the season item made three unread, and opening the notice leaves two. It also
    // closes the panel, but requests no player.
    EXPECT_EQ(t->unread_count(), 2);
    t->toggle_for(bell);
    harness.step(20);
    t->mark_all_read();
    // With everything read, this filter has nothing to list, so the empty message appears and the
    // mark-all button has no work left.
    t->set_filter("unread");
    harness.step(1);
    EXPECT_EQ(dynamic_cast<Label*>(t->panel()->find("NotificationsEmptyTitle"))->text(), "Всё прочитано");
    EXPECT_TRUE(dynamic_cast<Button*>(t->panel()->find("NotificationsMarkAll"))->is_disabled());

    harness.key(Qt::Key_Escape);
    harness.step(20);
    EXPECT_FALSE(t->is_open());
    EXPECT_TRUE(bell->hasFocus()) << "Esc gives the focus back to the bell";
    t->toggle_for(bell);
    harness.step(20);
    EXPECT_EQ(t->filter(), "all") << "each opening starts on all";
    // The notice is at 0, so 1 is the joined event. It has already been read, yet opening it still
    // hands over its player.
    t->open_item(dict::get_string(t->events()[1], "id"));
    EXPECT_EQ(dict::get_string(opened, "name"), "Анна");
}

}  // namespace
