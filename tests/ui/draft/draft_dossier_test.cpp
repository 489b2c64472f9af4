/*
 * Tests the hero dossier: number and text formatting, fallbacks for unknown heroes, talent tiers,
 * tab switching, tooltip signals and sizing. The formatting functions are static and tested alone.
 * The other tests put a dossier into a harness with HeroDB pointed at a temporary file, call
 * set_hero and fit, step frames, and read named labels or the signals the fixture has recorded in
 * sheets_ and events_.
 */
#include "ui/draft/draft_dossier.h"

#include <gtest/gtest.h>

#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/box_container.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"

namespace {

class DraftDossierTest : public UserDirTest {
  protected:
    // HeroDB is shared between tests, so it is reset and given a file in this test's own directory
    // before the dossier exists. The base SetUp comes first because user_ is used right after it.
    void SetUp() override {
        UserDirTest::SetUp();
        HeroDB::reset_for_tests();
        HeroDB::set_save_path(user_.file("heroes.json"));
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        dossier_ = new DraftDossier;
        harness_->stage()->add_child(dossier_);
        QObject::connect(dossier_, &DraftDossier::sheet_changed, [this](const QString& s) { sheets_.push_back(s); });
        QObject::connect(dossier_, &DraftDossier::tooltip_closed, [this] { events_.push_back("closed"); });
        QObject::connect(dossier_, &DraftDossier::style_requested,
                         [this](const QString& id, Control*) { events_.push_back("style:" + id); });
        QObject::connect(dossier_, &DraftDossier::skill_requested,
                         [this](const QString&, const QString& kind, Control*) { events_.push_back("skill:" + kind); });
    }
    void TearDown() override {
        harness_.reset();
        HeroDB::reset_for_tests();
        UserDirTest::TearDown();
    }
    // The marker tells a label that does not exist from one whose text is empty.
    QString text(const QString& name) {
        auto* label = dossier_->find_as<Label>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // A stored hero with these fields over a copy of a roster hero.
    void store_hero(const std::string& id, const Dict& fields) {
        Dict hero = GladiatorDB::get_gladiator("ursa");
        hero["id"] = id;
        // Fields replace top-level values whole, without merging. To change one entry inside
        // "base", a test has to pass a complete "base", as the talent test does.
        for (const auto& [key, value] : fields.items()) hero[key] = value;
        HeroDB::upsert(hero);
    }

    std::unique_ptr<UiHarness> harness_;
    DraftDossier* dossier_ = nullptr;
    std::vector<QString> sheets_, events_;
};

// Whether a number is whole is decided before rounding: 2.0 prints as "2", but 0.999 rounds up and
// keeps a decimal, "1.0". Grouping drops the fraction instead of rounding, so 1234567.9 ends in
// 567, and a minus sign stays in front of the groups.
TEST(DraftDossierNumbers, PlainAndGroupedNumbers) {
    const std::pair<double, const char*> plain[] = {
        {1.5, "1.5"}, {1.25, "1.25"}, {0.999, "1.0"}, {2.0, "2"}, {0.0, "0"}, {-15.0, "-15"}, {12.345, "12.35"},
    };
    for (const auto& [value, expected] : plain) EXPECT_EQ(DraftDossier::_number(value), expected) << value;
    const std::pair<double, const char*> grouped[] = {
        {1050, "1 050"}, {1250, "1 250"}, {999, "999"}, {1234567.9, "1 234 567"}, {0, "0"}, {-1050, "-1 050"},
    };
    for (const auto& [value, expected] : grouped) EXPECT_EQ(DraftDossier::_grouped_number(value), expected) << value;
}

// The sign, the decimal comma and the percent sign belong to the coloured number, while a dash
// standing alone stays plain. Brackets from the text become [lb] and [rb] with either flag, so
// they cannot act as tags, yet the added colour tags must stay live.
TEST(DraftDossierText, SignedNumbersBrightenAndBracketsStayLiteral) {
    const QString out = DraftDossier::rich_text(QStringLiteral("Урон 120, броня −15% и 0,5 - [b]x[/b]"), true);
    EXPECT_TRUE(out.contains("[color=#f0e2b8]120[/color]"));
    EXPECT_TRUE(out.contains("[color=#f0e2b8]−15%[/color]"));
    EXPECT_TRUE(out.contains("[color=#f0e2b8]0,5[/color]"));
    EXPECT_TRUE(out.contains(" - [lb]b[rb]x[lb]/b[rb]"));
    EXPECT_EQ(DraftDossier::rich_text(QStringLiteral("5 [x]"), false), "5 [lb]x[rb]");
}

// "Talents" with a capital is not a known sheet and falls back to abilities. Attack speed keeps
// its two decimals even at zero.
TEST_F(DraftDossierTest, AnUnknownHeroShowsItsIdAndZeros) {
    dossier_->set_hero("nobody_here", "Talents");
    dossier_->fit(845);
    harness_->step(2);
    EXPECT_EQ(dossier_->sheet(), "abilities");
    EXPECT_EQ(text("PickedHeroName"), "nobody_here");
    EXPECT_EQ(text("PickedHealthValue"), "0");
    EXPECT_EQ(text("PickedStat_damage"), "0");
    EXPECT_EQ(text("PickedStat_attack_speed"), "0.00");
    EXPECT_EQ(text("PickedStat_crit"), "0");
    EXPECT_EQ(text("PickedStat_evasion"), "0");
    EXPECT_EQ(text("AbilityCost"), "0 МАНЫ");
    EXPECT_EQ(text("TalentTierCount"), "0");
    EXPECT_TRUE(dossier_->find("PickedHeroStyles")->child_controls().empty());
    dossier_->set_hero("nobody_here", "talents");
    harness_->step();
    ASSERT_TRUE(dossier_->find("TalentsPanel"));
    EXPECT_EQ(dossier_->find("TalentsPanel")->child_controls().size(), 1u);  // the introduction
}

// Names and descriptions are trimmed and joined separately, each list skipping its empty entries:
// three talents at level 5 give two names and two descriptions that do not pair up. The entry that
// is not a record is ignored, which leaves the tiers 5 and 10.
TEST_F(DraftDossierTest, TalentsOfOneLevelShareATierAndTheUltimateNamesItsResource) {
    Dict talents = Dict::array({
        Dict{{"name", "Клык"}, {"description", "  +5 урона "}, {"required_level", 5}},
        Dict{{"name", ""}, {"description", "Без имени"}, {"required_level", 5}},
        Dict{{"name", "Тишина"}, {"description", ""}, {"required_level", 5}},
        Dict{{"name", "Позже"}, {"description", "x"}, {"required_level", 10}},
        "not a record",
    });
    Dict base = GladiatorDB::get_gladiator("ursa")["base"];
    base["resource"] = "energy";
    base["mana"] = 75;
    Dict ultimate = GladiatorDB::get_gladiator("ursa")["ultimate"];
    // Without a cost of its own the ultimate shows the 75 from base "mana", named after the base
    // resource.
    ultimate.erase("manaCost");
    store_hero("test_hero", Dict{{"talents", talents}, {"base", base}, {"ultimate", ultimate}});
    dossier_->set_hero("test_hero", "talents");
    dossier_->fit(845);
    harness_->step(2);
    EXPECT_EQ(text("TalentTierCount"), "2");
    Control* five = dossier_->find("TalentTier_05");
    ASSERT_TRUE(five);
    EXPECT_EQ(five->find_as<Label>("TalentTitle")->text(), "Клык / Тишина");
    EXPECT_EQ(five->find_as<Label>("TalentDescription")->text(), "+5 урона / Без имени");
    ASSERT_TRUE(dossier_->find("TalentTier_10"));

    dossier_->set_hero("test_hero", "abilities");
    harness_->step();
    EXPECT_EQ(text("AbilityCost"), "75 ЭНЕРГИИ");
}

TEST_F(DraftDossierTest, TabsSwitchByClickAndKeysAndSayWhenToCloseTooltips) {
    dossier_->set_hero("ursa");
    dossier_->fit(845);
    harness_->step(2);
    // sheets_ is not cleared here, so the check below also shows that set_hero and fit reported no
    // sheet change.
    events_.clear();
    // The sheet already shown: nothing.
    harness_->click(UiHarness::window_point(dossier_->find("PickedAbilitiesTab")));
    EXPECT_TRUE(sheets_.empty());
    EXPECT_TRUE(events_.empty());

    dossier_->find("PickedAbilitiesTab")->setFocus();
    // The tabs wrap around: Left from the first reaches the last, and after End, Right comes back
    // to the first. Focus moves along with the sheet.
    harness_->key(Qt::Key_Left);
    EXPECT_EQ(sheets_, std::vector<QString>{"talents"});
    EXPECT_TRUE(dossier_->find("PickedTalentsTab")->hasFocus());
    ASSERT_TRUE(dossier_->find("TalentsPanel"));
    harness_->key(Qt::Key_Home);
    EXPECT_EQ(sheets_, (std::vector<QString>{"talents", "abilities"}));
    EXPECT_TRUE(dossier_->find("PickedAbilitiesTab")->hasFocus());
    harness_->key(Qt::Key_End);
    harness_->key(Qt::Key_Right);
    EXPECT_EQ(sheets_.back(), "abilities");
    harness_->step();

    // Moving from a skill button onto a style button: closed, then the style.
    events_.clear();
    harness_->move(UiHarness::window_point(dossier_->find("Skill_passive")));
    Control* style = dossier_->find("PickedHeroStyles")->child_controls().front();
    harness_->move(UiHarness::window_point(style));
    // Guards the indexing from the end. Further events may come in between, as just the first and
    // the last two are fixed.
    ASSERT_GE(events_.size(), 3u);
    EXPECT_EQ(events_[0], "skill:passive");
    EXPECT_EQ(events_[events_.size() - 2], "closed");
    EXPECT_TRUE(events_.back().startsWith("style:"));
    UiHarness::save(harness_->render(), "draft_dossier.png");
}

// The width is a fixed 348 and the height is the argument. At a height of 0 the scroll area must
// stop at 0 rather than turn negative.
TEST_F(DraftDossierTest, FitSetsTheHeightAndTheScrollAreaFollows) {
    dossier_->fit(300);
    EXPECT_EQ(dossier_->size(), QSizeF(348, 300));  // before set_hero: only the size
    dossier_->set_hero("ursa");
    dossier_->fit(0);
    harness_->step();
    EXPECT_EQ(dossier_->find("PickedSheetScroll")->size().height(), 0.0);
}

}  // namespace
