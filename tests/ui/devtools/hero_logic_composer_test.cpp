/*
 * Feeds lists of logics to the composer and compares what it gives back, how often it emits
 * changed and what its picker offers. set_logics turns stored entries into rows, the rows and the
 * picker edit them, and get_logics reads them out again in a normalised form. The fixture counts
 * the changed signals from the moment the composer is on the stage, so the tests compare running
 * totals that grow step by step.
 */
#include "ui/devtools/hero_logic_composer.h"

#include <gtest/gtest.h>

#include "data/hero_logic_db.h"
#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/spin_field.h"
#include "ui/devtools/logic_picker.h"
#include "ui/devtools/logic_row.h"

namespace {

// The hero "damage" logic: one track "value", defaults 40 / 80 / 120 / 160 / 240, up to 100000.
constexpr const char* DAMAGE = "damage";
// A batch mechanic with no tracks at all.
constexpr const char* NO_TRACKS = "s11_batch_passive";

// Without values the entry carries an empty object, the same form get_logics returns for a logic
// that has no tracks.
Dict entry(const std::string& logic, Dict values = Dict::object()) {
    return Dict{{"logic", logic}, {"values", std::move(values)}};
}

// The first hero logic with a track whose maximum is below 1000, and that track's key.
std::pair<std::string, std::string> bounded_track() {
    // A track without a maximum reads as 1e9 and is passed over. If no track qualifies, both
    // strings are empty, which the caller has to check.
    for (const Dict& definition : HeroLogicDB::all())
        for (const Dict& track : dict::get_array(definition, "tracks"))
            if (dict::get_float(track, "max", 1e9) < 1000)
                return {dict::get_string(definition, "id"), dict::get_string(track, "key")};
    return {};
}

class LogicComposerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_ = std::make_unique<UiHarness>(QSize(1280, 720));
        composer_ = new LogicComposer;
        // A fixed minimum width gives the rows room on the 1280 pixel window, as some tests click
        // on their buttons.
        composer_->set_custom_minimum_size(QSizeF(1100, 0));
        harness_->stage()->add_child(composer_);
        QObject::connect(composer_, &LogicComposer::changed, composer_, [this] { ++changes_; });
    }
    void TearDown() override {
        // Deleted before the harness, while the stage that holds it is still there.
        delete composer_;
        harness_.reset();
    }
    std::vector<std::string> offered() const {
        std::vector<std::string> ids;
        for (const auto& item : composer_->picker()->items()) ids.push_back(item.logic_id);
        return ids;
    }

    std::unique_ptr<UiHarness> harness_;
    LogicComposer* composer_ = nullptr;
    int changes_ = 0;
};

}  // namespace

TEST_F(LogicComposerTest, StoredValuesAreCompletedCutAndClamped) {
    const auto [bounded, key] = bounded_track();
    ASSERT_FALSE(bounded.empty());
    // Six entries go in: a short list with a stray key, a list that is too long, a value above its
    // maximum, a logic without tracks, an unknown id and something that is no dictionary. The last
    // two are dropped, which leaves four.
    composer_->set_logics(Dict::array({
        entry(DAMAGE, {{"value", {5, 10}}, {"unknown_key", {1, 2, 3}}}),
        entry(DAMAGE, {{"value", {1, 2, 3, 4, 5, 6}}}),
        entry(bounded, {{key, {1e9}}}),
        entry(NO_TRACKS),
        entry("no_such_logic"),
        Dict("not a dictionary"),
    }));
    const Dict logics = composer_->get_logics();
    ASSERT_EQ(logics.size(), 4u);
    // The two given values keep their places and the missing tiers come from the defaults of 40,
    // 80, 120, 160 and 240, so {5, 10} becomes 5, 10, 120, 160, 240. The unknown key disappears.
    EXPECT_EQ(logics[0], entry(DAMAGE, {{"value", {5.0, 10.0, 120.0, 160.0, 240.0}}}));
    // There are five tiers, so the sixth value is cut off.
    EXPECT_EQ(logics[1], entry(DAMAGE, {{"value", {1.0, 2.0, 3.0, 4.0, 5.0}}}));
    double max = 0;
    for (const Dict& track : HeroLogicDB::tracks(bounded))
        if (dict::get_string(track, "key") == key) max = dict::get_float(track, "max");
    // The stored 1e9 comes back as the track's own maximum, looked up in the catalogue above.
    EXPECT_EQ(logics[2]["values"][key][0].get<double>(), max);
    EXPECT_EQ(logics[3], entry(NO_TRACKS));
    EXPECT_TRUE(logics[3]["values"].is_object());

    // Each tier field in its colour.
    SpinField* tier3 = composer_->rows()[0]->field("value", 3);
    // Tiers count from zero, so 3 is the fourth field and the same number indexes its colour.
    ASSERT_TRUE(tier3);
    EXPECT_NE(tier3->spin_box()->styleSheet().indexOf(LogicRow::TIER_COLORS[3].name()), -1);
}

TEST_F(LogicComposerTest, OneChangedPerListAndPerEdit) {
    composer_->set_logics(Dict::array());
    // Setting a list emits changed once, even when the list is empty. The next call, with two
    // entries, also adds just one.
    EXPECT_EQ(changes_, 1);
    EXPECT_TRUE(composer_->is_empty());
    EXPECT_EQ(composer_->get_logics(), Dict::array());

    composer_->set_logics(Dict::array({entry(DAMAGE), entry(NO_TRACKS)}));
    EXPECT_EQ(changes_, 2);
    harness_->step(3);

    // The player types a value into tier II and confirms it.
    SpinField* field = composer_->rows()[0]->field("value", 1);
    field->grab_focus();
    // The field already shows the default 80. Selecting it all makes the typed digits replace it.
    field->spin_box()->selectAll();
    // Qt's digit key codes follow one another, so the digit's distance from '0' gives the key.
    for (QChar c : QString("77")) harness_->key(Qt::Key_0 + (c.unicode() - '0'), QString(c));
    harness_->key(Qt::Key_Return, "\r");
    // Two digits and Return raise the count from 2 to 3: the edit is reported once when confirmed,
    // not for each key.
    EXPECT_EQ(changes_, 3);
    EXPECT_EQ(composer_->get_logics()[0]["values"]["value"][1].get<double>(), 77.0);

    harness_->click(UiHarness::window_point(composer_->rows()[1]->remove_button()));
    harness_->step(2);
    EXPECT_EQ(changes_, 4);
    ASSERT_EQ(composer_->get_logics().size(), 1u);

    composer_->open_picker();
    composer_->picker()->choose(0);
    EXPECT_EQ(changes_, 5);
    EXPECT_EQ(composer_->get_logics().size(), 2u);
}

TEST_F(LogicComposerTest, ALogicTwiceGivesTwoRowsAndThePickerSkipsIt) {
    composer_->set_logics(Dict::array({entry(DAMAGE, {{"value", {1}}}), entry(DAMAGE, {{"value", {2}}})}));
    ASSERT_EQ(composer_->rows().size(), 2u);
    harness_->step(3);
    harness_->click(UiHarness::window_point(composer_->add_button()));
    harness_->step(2);
    ASSERT_TRUE(composer_->picker()->is_open());
    const auto ids = offered();
    // The logic is in the list, so it is not offered again. Others that are absent from it appear
    // exactly once.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), DAMAGE), 0);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), NO_TRACKS), 1);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), "dot"), 1);
    // A press elsewhere closes the list.
    harness_->click(QPointF(1270, 710));
    EXPECT_FALSE(composer_->picker()->is_open());

    // The pressed row goes, not the first of its logic.
    harness_->click(UiHarness::window_point(composer_->rows()[1]->remove_button()));
    // The remaining value 1 tells the two equal logics apart: had the first match been removed,
    // the value 2 would be left.
    harness_->step(2);
    ASSERT_EQ(composer_->get_logics().size(), 1u);
    EXPECT_EQ(composer_->get_logics()[0]["values"]["value"][0].get<double>(), 1.0);
}

TEST_F(LogicComposerTest, NothingOpensWhenEveryLogicIsPresent) {
    Dict all = Dict::array();
    for (const Dict& definition : HeroLogicDB::all()) all.push_back(entry(dict::get_string(definition, "id")));
    composer_->set_logics(all);
    composer_->open_picker();
    // With each logic already in a row the picker has nothing to offer, and it stays closed rather
    // than showing an empty list.
    EXPECT_TRUE(composer_->picker()->items().empty());
    EXPECT_FALSE(composer_->picker()->is_open());
}
