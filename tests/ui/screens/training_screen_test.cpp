/*
 * Fills in the training form through clicks, typed digits and direct field calls, and checks the
 * options record it produces. A press of the start button emits that record, which the fixture
 * collects in sent_; the other cases read options() directly, without starting anything.
 */
#include "ui/screens/training_screen.h"

#include <gtest/gtest.h>

#include "data/game_config.h"
#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/check_field.h"
#include "ui/controls/combo_field.h"
#include "ui/controls/spin_field.h"

namespace {

Dict all_styles() {
    Dict ids = Dict::array();
    for (std::string_view id : GameConfig::STYLE_IDS) ids.push_back(std::string(id));
    return ids;
}

// The form on an offscreen window with a temporary user folder for the hero catalogue.
class TrainingScreenTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        harness_ = std::make_unique<UiHarness>(QSize(1280, 720));
        screen_ = new TrainingScreen;
        harness_->stage()->add_child(screen_);
        // The slots write to members of the fixture, which outlive the screen because TearDown()
        // deletes it first.
        QObject::connect(screen_, &TrainingScreen::start_requested, screen_,
                         [this](const Dict& options) { sent_.push_back(options); });
        QObject::connect(screen_, &TrainingScreen::back_pressed, screen_, [this] { ++backs_; });
        harness_->step(10);
    }
    void TearDown() override {
        delete screen_;
        harness_.reset();
        UserDirTest::TearDown();
    }
    void click(const QString& name) {
        Control* control = harness_->find(name);
        // A failed ASSERT leaves only this helper, so the calling test goes on and fails at its
        // own checks.
        ASSERT_TRUE(control) << name.toStdString();
        harness_->click(UiHarness::window_point(control));
        harness_->step(2);
    }
    // Types a value into a number field and confirms it, as the player does.
    void type(SpinField* field, const QString& text) {
        field->grab_focus();
        field->spin_box()->selectAll();
        // Works for digits only: '7' gives Qt::Key_0 + 7, which is Qt::Key_7. A sign or a letter
        // would produce an unrelated key code.
        for (QChar c : text) harness_->key(Qt::Key_0 + (c.unicode() - '0'), QString(c));
        harness_->key(Qt::Key_Return, "\r");
    }

    std::unique_ptr<UiHarness> harness_;
    TrainingScreen* screen_ = nullptr;
    std::vector<Dict> sent_;
    int backs_ = 0;
};

}  // namespace

TEST_F(TrainingScreenTest, UntouchedFormSendsTheDefaultRecord) {
    click("training_start");
    // Must stop the test on an empty list, as the next check reads the first element.
    ASSERT_EQ(sent_.size(), 1u);
    EXPECT_EQ(sent_[0], (Dict{{"training", true}, {"botCount", 7}, {"difficulty", "normal"},
                              {"botDifficulty", "normal"}, {"startRound", 1}, {"startLives", 50},
                              {"startingGold", 300}, {"infiniteGold", false}, {"activeStyles", all_styles()},
                              {"presetHero", ""}, {"grantCards", 0}, {"grantStyleLevel", 0},
                              {"grantTalentLevels", 0}, {"freeReroll", false}, {"manualNext", false}}));
    EXPECT_FALSE(sent_[0].contains("mode"));
    click("training_back");
    EXPECT_EQ(backs_, 1);
}

TEST_F(TrainingScreenTest, StylesAreSentInTableOrder) {
    // Eight switched on in reverse order come back in the table's order.
    for (int i : {12, 10, 8, 6, 4, 2, 1, 0}) click(QString("training_style_%1").arg(i));
    Dict expected = Dict::array();
    for (int i : {0, 1, 2, 4, 6, 8, 10, 12}) expected.push_back(std::string(GameConfig::STYLE_IDS[i]));
    // The untouched form sends the whole table, but after these clicks only the eight clicked
    // styles remain, sorted by table position and not by click order.
    EXPECT_EQ(screen_->options()["activeStyles"], expected);

    click("training_all_styles");
    EXPECT_EQ(screen_->options()["activeStyles"], all_styles());
    // The list alone could not show that the button worked, since the untouched form sends the
    // same one; the switches themselves must be on.
    for (int i = 0; i < 13; ++i) EXPECT_TRUE(screen_->style_switch(i)->is_pressed());
}

TEST_F(TrainingScreenTest, NumberFieldsClampTypedValues) {
    type(screen_->bots_field(), "0");
    type(screen_->gold_field(), "100000");
    const Dict options = screen_->options();
    // The typed 0 is raised to the minimum of 1, and 100000 is cut to 99999.
    EXPECT_EQ(options["botCount"], 1);
    EXPECT_EQ(options["startingGold"], 99999);
}

TEST_F(TrainingScreenTest, PresetHeroIsTheChosenEntrysId) {
    const std::vector<std::string> ids = screen_->hero_ids();
    // Row 2 is chosen below and row 0 deleted, so three heroes are needed.
    ASSERT_GE(ids.size(), 3u);
    screen_->hero_field()->set_selected(2);
    EXPECT_EQ(screen_->options()["presetHero"], "") << "the check box is off";

    screen_->preset_field()->set_checked(true);
    EXPECT_EQ(screen_->options()["presetHero"], ids[2]);
    // A hero removed in the editor after the form was built does not move the choice.
    HeroDB::delete_hero(ids[0]);
    // Makes sure the deletion moved another hero into row 2 of the live list. Looking up the
    // selected row there would then send the wrong id, so the form has to use the ids it was built
    // with.
    ASSERT_NE(GladiatorDB::all_ids()[2], ids[2]);
    EXPECT_EQ(screen_->options()["presetHero"], ids[2]);
}

TEST_F(TrainingScreenTest, DifficultyAndRulesFollowTheFields) {
    screen_->difficulty_field()->set_selected(2);
    screen_->infinite_field()->set_checked(true);
    screen_->manual_field()->set_checked(true);
    screen_->cards_field()->set_value(12);
    const Dict options = screen_->options();
    EXPECT_EQ(options["difficulty"], "hard");
    // One field fills both difficulty keys: row 2 is "hard", while the untouched form sends
    // "normal".
    EXPECT_EQ(options["botDifficulty"], "hard");
    EXPECT_EQ(options["infiniteGold"], true);
    EXPECT_EQ(options["manualNext"], true);
    EXPECT_EQ(options["freeReroll"], false);
    EXPECT_EQ(options["grantCards"], 12);
}

TEST_F(TrainingScreenTest, Screenshot) {
    // Passes once an image is saved; its content is not compared.
    EXPECT_FALSE(UiHarness::save(harness_->render(), "training.png").isEmpty());
}
