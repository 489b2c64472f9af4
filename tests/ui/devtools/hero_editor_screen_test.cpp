/*
 * Runs the hero editor on an offscreen window and checks its working copy against what HeroDB
 * holds. Edits go from the fields of the open tab into the working copy, and reach the store when
 * the hero is saved. The tests follow that path through tab switches, hero changes, saves and
 * deletes, and read the outcome from the working copy, the store and the status line. The folder
 * sync hook is the one process-wide setting they change, and TearDown clears it.
 */
#include "ui/devtools/hero_editor_screen.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/user_file_store.h"
#include "data/hero_db.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/spin_field.h"
#include "ui/devtools/hero_logic_composer.h"
#include "ui/kit/ui_kit.h"

namespace {

using Tab = HeroEditorScreen::Tab;

// A disk that loses the folder's entries: every save fails.
int failing_sync(int) {
    // Both parts matter to a caller that follows the POSIX convention: -1 reports the failure and
    // errno gives its cause.
    errno = EIO;
    return -1;
}

// The editor on an offscreen window with the real hero store in a temporary user folder.
class HeroEditorTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        screen_ = new HeroEditorScreen;
        harness_->stage()->add_child(screen_);
        // The screen is also the context object, so the connection ends with it and the lambda
        // cannot run on a fixture that is being torn down.
        QObject::connect(screen_, &HeroEditorScreen::closed, screen_, [this] { ++closes_; });
        harness_->step(3);
    }
    void TearDown() override {
        // Cleared before anything else, as the static hook would otherwise reach into the next
        // test.
        UserFileStore::set_folder_sync_for_tests(nullptr);
        delete screen_;
        harness_.reset();
        UserDirTest::TearDown();
    }
    static void pick(ComboField* field, int index) {
        // Setting the selection from code does not make QComboBox emit activated, so the signal is
        // sent by hand to stand for the player's choice.
        field->set_selected(index);
        Q_EMIT field->combo()->activated(index);
    }
    void click(Control* control) {
        harness_->step(2);
        harness_->click(UiHarness::window_point(control));
        harness_->step(2);
    }
    // Leaves an unsaved hero in the form with just its name filled in. The id is made at the save
    // unless the test types one.
    void new_named(const QString& name) {
        screen_->_new_hero();
        screen_->identity().lines.at("name")->set_text(name);
    }
    // Reads the working copy and not the store, so it sees entries that have not been saved. It
    // serves the "shards" list as well as "talents".
    std::vector<std::string> talent_ids(const char* list) const {
        std::vector<std::string> ids;
        for (const Dict& t : screen_->working()[list]) ids.push_back(t["id"]);
        return ids;
    }

    std::unique_ptr<UiHarness> harness_;
    HeroEditorScreen* screen_ = nullptr;
    int closes_ = 0;
};

}  // namespace

TEST_F(HeroEditorTest, EditsSurviveTabSwitchesAndAnotherHeroDropsThem) {
    const std::vector<std::string> ids = HeroDB::all_ids();
    // The test switches to a second hero and back, so two stored heroes are the minimum.
    ASSERT_GE(ids.size(), 2u);
    EXPECT_EQ(screen_->working()["id"], ids[0]);
    EXPECT_EQ(screen_->tab(), Tab::IDENTITY);
    // Taken by value before any edit. It is the reference both for "nothing written yet" and for
    // the hero as loaded again at the end.
    const Dict stored = HeroDB::get_hero(ids[0]);

    screen_->identity().lines.at("name")->set_text("  Правка  ");
    screen_->identity().base.at("health")->set_value(1e9);  // beyond the field: its bound
    // Leaving a tab moves its fields into the working copy. The trimmed name and the bounded
    // health seen further down show that the values made the round trip.
    click(screen_->tab_button(Tab::ULTIMATE));
    EXPECT_EQ(screen_->tab(), Tab::ULTIMATE);
    screen_->ability().name->set_text("Новая ульта");
    click(screen_->tab_button(Tab::IDENTITY));
    EXPECT_EQ(screen_->identity().lines.at("name")->text(), "Правка");
    // 1e9 lies above the field's upper bound, so 100000 is what remains.
    EXPECT_EQ(screen_->identity().base.at("health")->value(), 100000);
    EXPECT_EQ(screen_->working()["ultimate"]["name"], "Новая ульта");
    EXPECT_EQ(HeroDB::get_hero(ids[0]), stored) << "nothing is written before a save";

    // "Закрыть" keeps the working copy.
    click(screen_->find("hero_editor_close"));
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(screen_->working()["name"], "Правка");

    // Choosing another hero replaces the working copy, so the unsaved name, health and ultimate
    // are gone when the first hero is chosen again.
    pick(screen_->selector(), 1);
    EXPECT_EQ(screen_->working()["id"], ids[1]);
    // The prefix is 15 characters long with its colon and space. What follows it depends on the
    // hero and is not compared.
    EXPECT_EQ(screen_->status_text().left(15), "Редактируется: ");
    pick(screen_->selector(), 0);
    EXPECT_EQ(screen_->working(), stored);
}

TEST_F(HeroEditorTest, TalentsAreOrderedAndCutBySaving) {
    new_named("Древо");
    screen_->_set_tab(Tab::TALENTS);
    screen_->_add_talent();
    screen_->_add_talent();
    // The levels are entered as 10, 15 and then 5, out of order on purpose. After the save the
    // entry with level 5 stands first, in the working copy and in the rebuilt blocks alike.
    screen_->talent_blocks()[0].level->set_value(10);
    screen_->talent_blocks()[1].level->set_value(15);
    screen_->_add_talent();  // level 5
    ASSERT_EQ(screen_->talent_blocks().size(), 3u);
    EXPECT_EQ(screen_->talent_blocks()[2].level->value(), 5);
    screen_->_save();
    EXPECT_EQ(screen_->working()["talents"][0]["required_level"], 5);
    EXPECT_EQ(screen_->talent_blocks()[0].level->value(), 5);

    while (screen_->talent_blocks().size() < 13) screen_->_add_talent();
    // Thirteen talents are in the form, one more than a hero may keep, so the save stores 12.
    screen_->_save();
    EXPECT_EQ(HeroDB::get_hero("h_древо")["talents"].size(), 12u);
}

TEST_F(HeroEditorTest, ANewTalentOrShardTakesAnUnusedId) {
    new_named("Счёт");
    for (Tab tab : {Tab::TALENTS, Tab::SHARDS}) {
        const bool talents = tab == Tab::TALENTS;
        const char* list = talents ? "talents" : "shards";
        const std::string prefix = talents ? "talent_" : "shard_";
        screen_->_set_tab(tab);
        for (int i = 0; i < 3; ++i) talents ? screen_->_add_talent() : screen_->_add_shard();
        // Three adds give the numbers 1 to 3 and removing the first leaves 2 and 3. A number taken
        // from the list's size would be 3 again, a duplicate, so the next one has to be 4.
        talents ? screen_->_remove_talent(0) : screen_->_remove_shard(0);
        talents ? screen_->_add_talent() : screen_->_add_shard();
        EXPECT_EQ(talent_ids(list), (std::vector<std::string>{prefix + "2", prefix + "3", prefix + "4"}));
    }
}

TEST_F(HeroEditorTest, AnUntouchedPassiveTriggerIsSavedAsStored) {
    Dict hero = HeroEditorScreen::_default_hero();
    hero["id"] = "h_stats";
    hero["name"] = "Статы";
    hero["passive"]["trigger"] = "stats";
    HeroDB::upsert(hero);
    // Read back from the store so that the second upsert changes a complete record and adds
    // nothing but the unknown icon.
    Dict stored = HeroDB::get_hero("h_stats");
    stored["passive_icon"] = "not_a_style";  // a hand-edited file
    HeroDB::upsert(stored);
    screen_->_load_selected("h_stats");
    screen_->_set_tab(Tab::PASSIVE);
    EXPECT_EQ(screen_->ability().trigger.field->selected(), 0) << "not offered: shown as the first";
    // Leaving the tab collects its fields. The combo shows its first entry only because "stats" is
    // not on offer, so that entry must not be written over the stored trigger.
    screen_->_set_tab(Tab::IDENTITY);
    screen_->_save();
    EXPECT_EQ(HeroDB::get_hero("h_stats")["passive"]["trigger"], "stats");
    EXPECT_EQ(HeroDB::get_hero("h_stats")["passive_icon"], "sect_attack") << "an icon must be a style";

    // A trigger the player picks is saved.
    screen_->_set_tab(Tab::PASSIVE);
    // Unlike the display above, this is a real choice, so entry 1, "on_crit", replaces "stats".
    pick(screen_->ability().trigger.field, 1);
    screen_->_save();
    EXPECT_EQ(HeroDB::get_hero("h_stats")["passive"]["trigger"], "on_crit");
}

TEST_F(HeroEditorTest, AMadeIdNeverReplacesAStoredHero) {
    const std::size_t count = HeroDB::all_ids().size();
    new_named("Страж (II)");
    screen_->_save();
    new_named("Страж (II)");
    screen_->_save();
    EXPECT_EQ(screen_->status_text(), "Сохранено: Страж (II) (h_страж_ii_2)");
    EXPECT_EQ(screen_->status_colour(), UiKit::GREEN);
    EXPECT_FALSE(HeroDB::get_hero("h_страж_ii").empty());
    // Both saves added a hero: the second name gave an id already in use and received the suffix
    // _2.
    EXPECT_EQ(HeroDB::all_ids().size(), count + 2);
    // The selector lists and shows the saved hero.
    EXPECT_EQ(screen_->selector_ids()[std::size_t(screen_->selector()->selected())], "h_страж_ii_2");

    // An id typed by hand is used as typed, even over another hero.
    new_named("Замена");
    // With a typed id no suffix is added. The record under that id is replaced, so the number of
    // heroes stays the same.
    screen_->identity().lines.at("id")->set_text("h_страж_ii");
    screen_->_save();
    EXPECT_EQ(HeroDB::get_hero("h_страж_ii")["name"], "Замена");
    EXPECT_EQ(HeroDB::all_ids().size(), count + 2);

    // A name of nothing but spaces counts as empty, and the save is refused with a message.
    new_named("   ");
    screen_->_save();
    EXPECT_EQ(screen_->status_text(), "У героя должно быть имя");
}

TEST_F(HeroEditorTest, DeleteRemovesOnlyTheStoredHeroBeingEdited) {
    const std::vector<std::string> ids = HeroDB::all_ids();
    new_named("Черновик");
    // The draft was never saved, so there is no stored record to delete, and the gold status sets
    // this apart from both success and failure.
    screen_->_delete();
    EXPECT_EQ(HeroDB::all_ids(), ids) << "a new hero deleted a stored one";
    EXPECT_EQ(screen_->status_colour(), UiKit::GOLD);

    screen_->_load_selected(ids[1]);
    screen_->_delete();
    EXPECT_EQ(screen_->status_text(), QString("Удалён герой: %1").arg(QString::fromStdString(ids[1])));
    EXPECT_TRUE(HeroDB::get_hero(ids[1]).empty());
    EXPECT_FALSE(HeroDB::get_hero(ids[0]).empty());
    // After a delete the form holds a fresh default hero and not the removed one, so its data does
    // not linger in the working copy.
    EXPECT_EQ(screen_->working()["name"], "Новый герой");
}

TEST_F(HeroEditorTest, AFailedWriteIsShownAsAFailure) {
    UserFileStore::set_folder_sync_for_tests(failing_sync);
    new_named("Сбой");
    screen_->_save();
    EXPECT_EQ(screen_->status_text(), "Не удалось записать heroes_v2.json");
    EXPECT_EQ(screen_->status_colour(), UiKit::RED);
    // The store in memory takes the change even though the file write failed. The delete that
    // follows behaves the same way: the message reports the failure, but the hero is gone for this
    // run.
    EXPECT_FALSE(HeroDB::get_hero("h_сбой").empty()) << "the change holds for the run";
    screen_->_delete();
    EXPECT_EQ(screen_->status_text(), "Не удалось записать heroes_v2.json");
    EXPECT_TRUE(HeroDB::get_hero("h_сбой").empty());
}

TEST_F(HeroEditorTest, Screenshot) {
    harness_->step(4);
    EXPECT_EQ(screen_->identity().base.size(), 11u);
    ASSERT_FALSE(UiHarness::save(harness_->render(), "hero_editor.png").isEmpty());
}
