// The career pieces drawn from a record: the medal, the figures of the summary band, and the
// history and hero tables with their cells and empty states.
#include <gtest/gtest.h>

#include <memory>

#include "support/ui_harness.h"
#include "ui/controls/button.h"
#include "ui/controls/label.h"
#include "ui/kit/menu_career.h"
#include "ui/kit/rank_popover.h"

namespace {

class MenuCareerViewsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        root_ = new Control;
        root_->set_size(QSizeF(1920, 1080));
        // The root covers the whole window, so it must let the mouse through for clicks to concern
        // only the controls under test.
        root_->set_mouse_filter(Control::MouseFilter::Ignore);
        harness_->stage()->add_child(root_);
    }
    // Absence gets its own marker, so a label that was never built, or a control of another type,
    // cannot be mistaken for an empty text.
    QString text(const QString& name) {
        auto* label = dynamic_cast<Label*>(root_->find(name));
        return label ? label->text() : "<missing>";
    }
    // The same control names are used by each build, so the old ones have to be gone before a
    // lookup by name. Pointers to controls built earlier must not be used after this call.
    void rebuild() {
        root_->clear();
        harness_->step();
    }
    std::unique_ptr<UiHarness> harness_;
    Control* root_ = nullptr;
};

TEST_F(MenuCareerViewsTest, FiguresReadCompleteAndPartialRecords) {
    // The four figures are matches, wins, win rate and best place. In the first row the rate comes
    // from the record's own totals, 2 / 3 = 67%, although its history holds only one win in three.
    // Without totals the rate falls back to the history, 0 of 2, while matches and wins stay
    // dashes. No matches at all gives a dash rather than a division by zero.
    const struct {
        const char* record;
        std::array<const char*, 4> shown;
    } rows[] = {
        {R"({"self":true,"matches":3,"wins":2,"history":[{"place":3},{"place":1},{"place":5}]})",
         {"3", "2", "67%", "1-е"}},
        {R"({"self":true,"matches":0,"wins":0,"history":[]})", {"0", "0", "—", "—"}},
        {R"({"history":[{"place":4},{"place":2}]})", {"—", "—", "0%", "2-е"}},
        {R"({"name":"Чужой"})", {"—", "—", "—", "—"}},
    };
    for (const auto& row : rows) {
        const auto figures = MenuCareer::figures(Dict::parse(row.record));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(figures[i], QString::fromUtf8(row.shown[i])) << row.record << i;
    }
}

TEST_F(MenuCareerViewsTest, TheMedalShowsTheEmblemOrTheMarkAndOpensItsPopover) {
    Button* rated = MenuCareer::medal(root_, QRectF(100, 100, 44, 51), Dict{{"rating", 75}});
    EXPECT_NE(rated->find("RankEmblem"), nullptr);
    EXPECT_EQ(rated->find("RankMedalMark"), nullptr);
    EXPECT_TRUE(rated->tooltip_text().isEmpty());
    rebuild();
    // A record without a rating gets the mark in place of the emblem; the rated medal above shows
    // the opposite case.
    Button* stranger = MenuCareer::medal(root_, QRectF(100, 100, 44, 51), Dict{{"name", "Чужой"}});
    EXPECT_EQ(text("RankMedalMark"), "◇");
    harness_->step();
    harness_->click(UiHarness::window_point(stranger));
    // Gives the popover time to open after the click before it is looked up and checked.
    harness_->step(20, 0.02);
    auto* popover = dynamic_cast<RankPopover*>(root_->find("RankMedalPopover"));
    ASSERT_NE(popover, nullptr);
    EXPECT_TRUE(popover->is_open());
    EXPECT_TRUE(popover->pinned);
}

TEST_F(MenuCareerViewsTest, HeroCellsShowPortraitAndCatalogueNameOrTheGlyph) {
    // The entries are already newest first, so the first index in a cell name matches their order
    // here. They cover a hero in the catalogue, an unknown id and an empty id.
    const Dict player = Dict::parse(R"({"self":true,"history":[
        {"place":1,"mode":"ranked","hero":"ursa","time":"2026-03-05 18:42:00","delta":15,"durationSeconds":305.9},
        {"place":3,"mode":"casual","hero":"nobody_knows","time":"2026-03-04 10:00:00","delta":9},
        {"place":4,"mode":"ranked","hero":"","time":"2026-03-03 10:00:00","delta":-30}]})");
    MenuCareer::summary(root_, QRectF(40, 20, 1200, 70), player);
    MenuCareer::table(root_, QRectF(40, 110, 1200, 400), player);
    harness_->step();
    UiHarness::save(harness_->render(), "career_table.png");
    EXPECT_NE(root_->find("CareerPortrait_0"), nullptr);
    // Goes together with the next check: a missing label would also differ from "ursa", so each of
    // them alone proves too little.
    EXPECT_NE(text("CareerCell_0_0"), "ursa") << "the catalogue's name, not the id";
    EXPECT_NE(text("CareerCell_0_0"), "<missing>");
    EXPECT_EQ(text("CareerCell_0_1"), "Победа");
    EXPECT_EQ(text("CareerCell_0_2"), "05.03.2026   18:42");
    EXPECT_EQ(text("CareerCell_0_3"), "5:05");
    EXPECT_EQ(text("CareerCell_0_5"), "+15");
    EXPECT_NE(root_->find("CareerGlyph_1"), nullptr);
    // An id the catalogue does not know is printed as it is, whereas the empty id further down
    // gets the general word for a gladiator.
    EXPECT_EQ(text("CareerCell_1_0"), "nobody_knows");
    EXPECT_EQ(text("CareerCell_1_1"), "3-е место");
    EXPECT_EQ(text("CareerCell_1_5"), "—") << "no rating outside ranked play";
    EXPECT_EQ(text("CareerCell_2_0"), "Гладиатор");
    EXPECT_EQ(text("CareerCell_2_5"), "-30");

    rebuild();
    const Dict heroes = Dict::parse(R"({"self":true,"history":[{"place":1,"hero":"ursa"},{"place":4,"hero":"ursa"},
        {"place":2,"hero":"ursa"},{"place":6,"hero":"viper"}]})");
    MenuCareer::table(root_, QRectF(0, 0, 1200, 400), heroes, "all", true);
    harness_->step();
    EXPECT_EQ(text("CareerCell_0_1"), "3");
    EXPECT_EQ(text("CareerCell_0_2"), "1");
    EXPECT_EQ(text("CareerCell_0_3"), "1-е");
    // The mean place is shown to one decimal: (1 + 4 + 2) / 3 = 2.33 becomes 2.3.
    EXPECT_EQ(text("CareerCell_0_4"), "2.3");
    EXPECT_NE(root_->find("CareerPortrait_1"), nullptr);
}

TEST_F(MenuCareerViewsTest, EmptyTablesSayWhy) {
    // Each row reaches a different reason for an empty table: no heroes played, matches that the
    // filter removes entirely, an own history with no entries, and a record that carries no
    // history at all.
    const struct {
        const char* record;
        const char* mode;
        bool heroes;
        const char* title;
    } rows[] = {
        {R"({"self":true,"history":[]})", "all", true, "Гладиатор ещё не выбран"},
        {R"({"self":true,"history":[{"mode":"ranked"},{"mode":"turbo"}]})", "casual", false,
         "В этом режиме матчей пока нет"},
        {R"({"self":true,"history":[]})", "all", false, "История начинается с первой игры"},
        {R"({"name":"Чужой"})", "all", false, "История матчей недоступна"},
    };
    for (const auto& row : rows) {
        // Clearing first makes sure the title found below belongs to this row and not to the
        // previous one.
        rebuild();
        MenuCareer::table(root_, QRectF(0, 0, 1200, 400), Dict::parse(row.record), row.mode, row.heroes);
        harness_->step();
        EXPECT_EQ(text("CareerEmptyTitle"), QString::fromUtf8(row.title)) << row.record;
    }
}

}  // namespace
