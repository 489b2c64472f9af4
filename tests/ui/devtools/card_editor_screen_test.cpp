/*
 * Drives the card editor through its own widgets and methods, then checks the results in CardDB
 * and in the status line. The fixture puts a new screen on an offscreen stage for each test, and
 * its helpers choose a combo entry, add a logic through the picker, save a named card or click a
 * control. A save runs from the form fields to a record in the card store, and the tests read that
 * record back by the id made from the name. Two process-wide settings, the folder sync hook and
 * the debug log flag, are put back after each test.
 */
#include "ui/devtools/card_editor_screen.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "core/user_file_store.h"
#include "data/card_db.h"
#include "data/game_config.h"
#include "data/logic_db.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/spin_field.h"
#include "ui/devtools/logic_picker.h"
#include "ui/devtools/logic_row.h"
#include "ui/kit/ui_kit.h"

namespace {

// Takes whatever logic the catalogue lists first for the mode, so the tests do not depend on a
// particular id. The mode must have at least one logic, because front() on an empty list is
// undefined.
std::string first_logic(std::string_view mode) {
    return dict::get_string(LogicDB::by_mode(mode).front().get(), "id");
}

// A disk that loses the folder's entries: every save fails.
int failing_sync(int) {
    // Follows the POSIX convention for a failed call: the reason in errno and -1 as the result.
    errno = EIO;
    return -1;
}

// The editor on an offscreen window with the real catalogues in a temporary user folder.
class CardEditorTest : public UserDirTest {
  protected:
    // The base class goes first so that the temporary user folder is in place before the screen is
    // built. The three steps run the screen through some frames before a test touches it.
    void SetUp() override {
        UserDirTest::SetUp();
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        screen_ = new CardEditorScreen;
        harness_->stage()->add_child(screen_);
        harness_->step(3);
    }
    void TearDown() override {
        // The hook is static and outlives the fixture. Left in place, it would make the saves of
        // later tests fail too.
        UserFileStore::set_folder_sync_for_tests(nullptr);
        // The screen is deleted while the stage it was added to still exists, and the user folder
        // is given up last.
        delete screen_;
        harness_.reset();
        GameConfig::CARD_DEBUG_LOGS = false;
        UserDirTest::TearDown();
    }
    // A choice made by the player.
    static void pick(ComboField* field, int index) {
        // QComboBox emits activated only for a choice made by the user, so a selection set from
        // code has to be followed by the signal for the editor to react as it would to a player.
        field->set_selected(index);
        Q_EMIT field->combo()->activated(index);
    }
    void add_logic(const std::string& id) {
        screen_->_open_picker();
        const auto& items = screen_->picker()->items();
        // The picker is addressed by position, so the id is first turned into an index among the
        // entries on offer. A missing id records a failure but does not stop the calling test.
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].logic_id == id) return screen_->picker()->choose(int(i));
        ADD_FAILURE() << "not offered: " << id;
    }
    // Adds a logic of the "trigger" mode, so the form must be in that mode when this is called. A
    // save that goes through clears the name and the rows, which lets a test call this several
    // times in a row.
    void save_new(const QString& name) {
        screen_->name_field()->set_text(name);
        add_logic(first_logic("trigger"));
        screen_->_save_card();
    }
    // The steps before the click let pending layout settle, so the point computed for the control
    // is where it is drawn. The steps after it let the effects of the click arrive.
    void click(Control* control) {
        harness_->step(2);
        harness_->click(UiHarness::window_point(control));
        harness_->step(2);
    }

    std::unique_ptr<UiHarness> harness_;
    CardEditorScreen* screen_ = nullptr;
};

}  // namespace

TEST_F(CardEditorTest, SavedRecordIsNormalisedAndNamedFromItsName) {
    screen_->name_field()->set_text("  Огненный шар (II) ");
    pick(screen_->mode_field(), 1);
    // A stats card has neither a trigger nor a chance to set, so both lines leave the form with
    // the mode.
    EXPECT_FALSE(screen_->trigger_line()->isVisible());
    EXPECT_FALSE(screen_->chance_line()->isVisible());
    add_logic(first_logic("stats"));
    EXPECT_EQ(screen_->status_text(), "Добавлена логика: " + QString::fromStdString(LogicDB::logic_name(first_logic("stats"))));
    screen_->secondary_field(0)->set_checked(true);  // the main style itself
    screen_->secondary_field(4)->set_checked(true);
    screen_->_save_card();

    // The id is "c_" plus the name in lower case, with the outer spaces and the brackets gone and
    // the inner spaces as underscores: "  Огненный шар (II) " gives c_огненный_шар_ii.
    const Dict& card = CardDB::get_card("c_огненный_шар_ii");
    ASSERT_FALSE(card.empty());
    EXPECT_EQ(card["name"], "Огненный шар (II)");
    EXPECT_EQ(card["mode"], "stats");
    // The trigger line was hidden, yet the record still gets a trigger, equal to the mode, and the
    // interval 1.0.
    EXPECT_EQ(card["trigger"], "stats");
    EXPECT_DOUBLE_EQ(card["interval"].get<double>(), 1.0);
    // Boxes 0 and 4 were ticked, but box 0 is the main style, so only style 4 is stored as
    // secondary.
    EXPECT_EQ(card["secondarySects"], Dict::array({std::string(GameConfig::STYLE_IDS[4])}));
    EXPECT_EQ(card["description"], LogicDB::describe_logics(card["logics"]));
    EXPECT_EQ(screen_->status_text(), "Сохранено: Огненный шар (II) (c_огненный_шар_ii)");
    EXPECT_EQ(screen_->status_colour(), UiKit::GREEN);
    // Ready for the next card: name and rows gone, the rest kept.
    EXPECT_TRUE(screen_->name_field()->text().isEmpty());
    EXPECT_TRUE(screen_->logic_rows().empty());
    EXPECT_EQ(screen_->mode_field()->selected(), 1);

    // Back to the mode that save_new needs. The name "!!!" has no character an id can use, so the
    // id falls back to c_card.
    pick(screen_->mode_field(), 0);
    save_new("!!!");
    EXPECT_FALSE(CardDB::get_card("c_card").empty());

    // A mode change drops the rows; a save then asks for a logic.
    add_logic(first_logic("trigger"));
    pick(screen_->mode_field(), 1);
    EXPECT_TRUE(screen_->logic_rows().empty());
    screen_->name_field()->set_text("Пусто");
    screen_->_save_card();
    EXPECT_EQ(screen_->status_text(), "Добавьте хотя бы одну логику");
    EXPECT_EQ(screen_->status_colour(), UiKit::RED);
}

TEST_F(CardEditorTest, IntervalIsEditableOnlyForThePeriodicTrigger) {
    EXPECT_TRUE(screen_->interval_field()->spin_box()->isReadOnly());
    // The periodic trigger is the last entry of TRIGGERS, hence size minus one.
    pick(screen_->trigger_field(), int(LogicDB::TRIGGERS.size()) - 1);  // periodic
    EXPECT_FALSE(screen_->interval_field()->spin_box()->isReadOnly());
    pick(screen_->trigger_field(), 0);
    EXPECT_TRUE(screen_->interval_field()->spin_box()->isReadOnly());
}

// Equal names get a number from 2 upwards: the three saves give c_щит, c_щит_2 and c_щит_3.
TEST_F(CardEditorTest, ANewCardNeverTakesAnExistingId) {
    save_new("Щит");
    save_new("Щит");
    save_new("Щит");
    EXPECT_FALSE(CardDB::get_card("c_щит").empty());
    EXPECT_FALSE(CardDB::get_card("c_щит_2").empty());
    EXPECT_EQ(screen_->status_text(), "Сохранено: Щит (c_щит_3)");
    const std::size_t count = CardDB::all_ids().size();

    // Saving the card being edited keeps its id, whatever its name now.
    screen_->_load_into_form("c_щит");
    screen_->name_field()->set_text("Щит стража");
    screen_->_save_card();
    EXPECT_EQ(dict::get_string(CardDB::get_card("c_щит"), "name"), "Щит стража");
    // An unchanged count shows that the renamed card replaced its old record and did not become a
    // second one.
    EXPECT_EQ(CardDB::all_ids().size(), count);
}

TEST_F(CardEditorTest, AnEditedBuiltInCardIsOverriddenAndComesBackOnDelete) {
    std::string id;
    // There is no break, so this ends on the last card that has no custom record.
    for (const std::string& candidate : CardDB::all_ids())
        if (!CardDB::custom_cards().contains(candidate)) id = candidate;
    ASSERT_FALSE(id.empty());
    // A copy, since the save below changes what the store returns for this id.
    const Dict original = CardDB::get_card(id);
    const std::size_t count = CardDB::all_ids().size();

    screen_->_set_tab(CardEditorScreen::Mode::LIST);
    EXPECT_EQ(screen_->tab_button(CardEditorScreen::Mode::LIST)->text(), QString("СПИСОК (%1)").arg(count));
    screen_->search_field()->set_text(QString::fromStdString(id));
    screen_->_refresh_list();
    ASSERT_EQ(screen_->listed_ids(), std::vector<std::string>{id});
    EXPECT_EQ(screen_->tab_button(CardEditorScreen::Mode::LIST)->text(), QString("СПИСОК (%1)").arg(count))
        << "the count is of every card, not of the filtered rows";
    click(harness_->find(QString("editor_card_%1").arg(QString::fromStdString(id)))->find("editor_card_edit"));
    EXPECT_EQ(screen_->tab(), CardEditorScreen::Mode::CREATE);
    EXPECT_EQ(screen_->editing_id(), id);
    EXPECT_EQ(screen_->status_text(), "Правка: " + QString::fromStdString(id));
    // The new cost has to differ from the stored one or the override could not be told apart: 990
    // normally, 980 if the card already costs 990.
    screen_->cost_field()->set_value(dict::get_int(original, "cost") == 990 ? 980 : 990);
    screen_->_save_card();
    EXPECT_TRUE(CardDB::custom_cards().contains(id));
    EXPECT_NE(CardDB::get_card(id)["cost"], original["cost"]);
    const auto ids = CardDB::all_ids();
    // The override takes the place of the built-in card in the list and does not add a second
    // entry with the same id.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), id), 1);

    screen_->_delete_card(id);
    EXPECT_EQ(screen_->status_text(),
              QString("Удалена: %1 (%2)").arg(QString::fromStdString(dict::get_string(original, "name")),
                                              QString::fromStdString(id)));
    EXPECT_EQ(CardDB::get_card(id), original);
    // Nothing of the user's is left under that id: the built-in card cannot go.
    screen_->_delete_card(id);
    EXPECT_TRUE(screen_->status_text().startsWith("Встроенную карту нельзя удалить"));
    EXPECT_EQ(CardDB::all_ids().size(), count);
}

TEST_F(CardEditorTest, TheCrossRemovesThePressedRowOfALogicListedTwice) {
    const std::string logic = first_logic("trigger");
    // Both rows hold the same logic and differ only in the value of its first track, 1 in the
    // first and 2 in the second.
    const std::string key = dict::get_string(LogicDB::tracks(logic)[0], "key");
    CardDB::upsert_custom(Dict{{"id", "c_twice"},
                               {"name", "Дважды"},
                               {"logics", Dict::array({Dict{{"logic", logic}, {"values", {{key, {1}}}}},
                                                       Dict{{"logic", logic}, {"values", {{key, {2}}}}}})}});
    screen_->_load_into_form("c_twice");
    ASSERT_EQ(screen_->logic_rows().size(), 2u);
    click(screen_->logic_rows()[1]->remove_button());
    ASSERT_EQ(screen_->logic_rows().size(), 1u);
    // Removing by logic id would take the first row and leave the value 2. The value 1 shows that
    // the pressed row went.
    EXPECT_EQ(screen_->logic_rows()[0]->values()[key][0].get<double>(), 1.0);
}

TEST_F(CardEditorTest, AFailedWriteIsShownAsAFailure) {
    save_new("Метка");
    // Set after the first save, so Метка is written normally and just the later save and delete
    // meet the failure.
    UserFileStore::set_folder_sync_for_tests(failing_sync);
    save_new("Вторая");
    EXPECT_EQ(screen_->status_text(), "Не удалось записать cards.json");
    EXPECT_EQ(screen_->status_colour(), UiKit::RED);
    EXPECT_FALSE(CardDB::get_card("c_вторая").empty()) << "the change holds for the run";
    screen_->_delete_card("c_метка");
    EXPECT_EQ(screen_->status_text(), "Не удалось записать cards.json");
    EXPECT_TRUE(CardDB::get_card("c_метка").empty());
}

TEST_F(CardEditorTest, DebugLogToggleSwitchesTheProcessFlag) {
    click(screen_->debug_field());
    EXPECT_TRUE(GameConfig::CARD_DEBUG_LOGS);
    click(screen_->debug_field());
    EXPECT_FALSE(GameConfig::CARD_DEBUG_LOGS);
}

TEST_F(CardEditorTest, Screenshot) {
    screen_->name_field()->set_text("Ледяное копьё");
    screen_->secondary_field(3)->set_checked(true);
    add_logic(first_logic("trigger"));
    harness_->step(4);
    // save gives back an empty string when the picture could not be written.
    ASSERT_FALSE(UiHarness::save(harness_->render(), "card_editor.png").isEmpty());
}
