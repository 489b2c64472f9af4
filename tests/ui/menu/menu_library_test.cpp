// The library page over a fixture catalogue: the card filters, groups and columns, the
// selection's fallback, the counts, the hero search, the talent tree, popups and numbers;
// and, through the menu client's header tab, build/screenshots/library.png.
#include <gtest/gtest.h>

#include <memory>

#include "app_core/game_settings.h"
#include "app_core/profile_store.h"
#include "data/card_db.h"
#include "data/gladiator_db.h"
#include "data/hero_db.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/frame_clock.h"
#include "ui/controls/label.h"
#include "ui/kit/menu_button.h"
#include "ui/menu/menu_client.h"
#include "ui/menu/menu_hero.h"
#include "ui/menu/menu_library.h"
#include "ui/screens/lobby_screen.h"

namespace {

// Makes a card with the fields that the filters read. Without the last two arguments it has no
// secondary style and an empty description, so it can only be found by its main style, rarity and
// name.
Dict card(const std::string& id, const std::string& name, const std::string& sect, const std::string& rarity,
          const Dict& secondary = Dict::array(), const std::string& description = "") {
    return Dict{{"id", id},         {"name", name},
                {"sect", sect},     {"rarity", rarity},
                {"cost", 100},      {"secondarySects", secondary},
                {"description", description}};
}

class MenuLibraryTest : public UserDirTest {
  protected:
    // The three cards each serve a different filter: frost is listed under poison only through its
    // secondary style, venom has the searched word only in its description, and crown is the
    // Legendary one that a Common filter drops. They are added before the page is made, because
    // the tab counts keep their first value.
    void SetUp() override {
        UserDirTest::SetUp();
        CardDB::upsert_custom(card("fx_frost", "Иней qxz", "sect_ice", "Rare", {"sect_poison"}));
        CardDB::upsert_custom(card("fx_venom", "Жало qxz", "sect_poison", "Common", Dict::array(), "Ядовитый шип"));
        CardDB::upsert_custom(card("fx_crown", "Венец qxz", "sect_poison", "Legendary"));
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
        page_ = new MenuLibrary;
        harness_->add_stage(QSizeF(1920, 1080), Stage::Fit::Letterbox)->add_child(page_);
        harness_->step(2);
    }
    // The page goes first, while its stage still exists, and so leaves its parent. In the other
    // order the harness would delete it along with the stage and this would be a second delete.
    // The user folder is given up last.
    void TearDown() override {
        delete page_;
        harness_.reset();
        UserDirTest::TearDown();
    }
    // A missing label becomes an ordinary text mismatch instead of a null dereference, and tests
    // also compare with "<missing>" to tell whether a label exists.
    QString text(const QString& name) {
        auto* label = harness_->find_as<Label>(name);
        return label ? label->text() : "<missing>";
    }
    // The style group of every listed card.
    std::map<QString, QString> groups() {
        // Reads the result back from the controls, not from the page's data: each style in a
        // column names a CardGroup_ box, whose Card_ children are the listed cards.
        // "Card_fx_frost" loses its first five characters and becomes "fx_frost".
        std::map<QString, QString> out;
        for (const auto& column : page_->column_styles())
            for (const QString& style : column) {
                Control* box = harness_->find("CardGroup_" + style);
                // A style whose box is not found yields an empty list and so adds no cards.
                for (Control* child : box ? box->child_controls() : std::vector<Control*>{})
                    if (child->objectName().startsWith("Card_")) out[child->objectName().mid(5)] = style;
            }
        return out;
    }

    std::unique_ptr<UiHarness> harness_;
    MenuLibrary* page_ = nullptr;
};

TEST_F(MenuLibraryTest, CardFiltersListBySecondaryStyleMatchRarityExactlyAndSearchNameAndDescription) {
    page_->set_tab("cards");
    page_->set_style_filter("sect_poison");
    auto listed = groups();
    // Checked before the lookup, because operator[] on a map would quietly insert an empty entry
    // for an absent card.
    ASSERT_TRUE(listed.count("fx_frost"));
    EXPECT_EQ(listed["fx_frost"], "sect_ice") << "a secondary style lists the card under its main style";
    EXPECT_EQ(listed["fx_venom"], "sect_poison");

    // Filters add up, so the style is cleared before rarity is tried alone, and rarity is cleared
    // in turn before the search: the searched card is Common and a Rare filter would hide it.
    page_->set_style_filter("");
    page_->set_rarity_filter("Rare");
    listed = groups();
    for (const auto& [id, style] : listed)
        EXPECT_EQ(CardDB::get_card(id.toStdString())["rarity"], "Rare") << id.toStdString();
    // Keeps the loop above from passing on an empty list.
    EXPECT_TRUE(listed.count("fx_frost"));

    page_->set_rarity_filter("");
    // The card's name does not contain the word, so the match has to come from its description,
    // "Ядовитый шип", in spite of the capitals.
    page_->set_search("ЯДОВИТЫЙ");
    listed = groups();
    EXPECT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed.count("fx_venom")) << "the description is searched, in any case";
}

TEST_F(MenuLibraryTest, SelectionFallsBackAndNoMatchShowsTheMessage) {
    page_->set_tab("cards");
    EXPECT_EQ(page_->selected, "fx_frost") << "the first card of the catalogue";
    page_->select_entry("fx_crown");
    // The selected card is Legendary and drops out, so the selection moves to the first card that
    // still matches, in catalogue order.
    page_->set_rarity_filter("Common");
    // The expected card is worked out from the catalogue, so the test does not depend on which
    // other cards are in it.
    const auto ids = CardDB::all_ids();
    std::string first_common;
    for (const auto& id : ids)
        if (CardDB::get_card(id)["rarity"] == "Common") {
            first_common = id;
            break;
        }
    EXPECT_EQ(page_->selected.toStdString(), first_common);

    page_->set_search("нет такой карты");
    EXPECT_EQ(page_->selected, "");
    EXPECT_EQ(text("CardSheetEmpty"), "Карт по этому запросу не найдено.");
    // The second number counts the whole catalogue, not what the Common filter leaves.
    EXPECT_EQ(page_->count_text(), QString("0 / %1 КАРТ").arg(ids.size()));
}

TEST_F(MenuLibraryTest, GroupsGoToTheLowestColumnEstimate) {
    // Nine attack cards take two rows (169); the single cards of the next styles fill the
    // lowest column, the leftmost of equals.
    for (int i = 0; i < 8; ++i)
        CardDB::upsert_custom(card("fx_att" + std::to_string(i), "Клинок zqv", "sect_attack", "Common"));
    // The sect_attack card made here is the ninth of its style; the other styles get one card
    // each.
    for (const char* style : {"sect_attack", "sect_evade", "sect_crit", "sect_health", "sect_regen", "sect_ulti"})
        CardDB::upsert_custom(card(std::string("fx_one_") + style, "Знак zqv", style, "Common"));
    page_->set_tab("cards");
    // Only the cards of this test carry "zqv", so the rest of the catalogue and the fixture's own
    // cards stay out of the columns.
    page_->set_search("zqv");
    // Attack takes the first column, evade the second and crit the third. Health finds the last
    // two equal and takes the left one, regen the other. Two single groups are then estimated
    // above 169, so ulti returns to the first column.
    const std::vector<std::vector<QString>> expected{
        {"sect_attack", "sect_ulti"}, {"sect_evade", "sect_health"}, {"sect_crit", "sect_regen"}};
    EXPECT_EQ(page_->column_styles(), expected);
}

TEST_F(MenuLibraryTest, TabCountsStayWhileTheListCountFollowsTheCatalogue) {
    const int cards = int(CardDB::all_ids().size());
    page_->set_tab("cards");
    EXPECT_EQ(page_->tab_caption("cards"), QString("Карты  %1").arg(cards));
    CardDB::upsert_custom(card("fx_late", "Поздняя", "sect_fury", "Common"));
    page_->refresh_catalog();
    // With N cards at the start the tab still says N after the refresh, while the list count says
    // N + 1 of N + 1, as no filter is set.
    EXPECT_EQ(page_->tab_caption("cards"), QString("Карты  %1").arg(cards));
    EXPECT_EQ(page_->count_text(), QString("%1 / %2 КАРТ").arg(cards + 1).arg(cards + 1));
}

TEST_F(MenuLibraryTest, HeroSearchKeepsTheDetailAndCountsOverTheRoster) {
    const int roster = int(GladiatorDB::all_ids().size());
    const QString name = QString::fromStdString(GladiatorDB::get_gladiator("ursa")["name"].get<std::string>());
    // No tab is chosen first: the page opens on the heroes, and capitals show that the search
    // ignores case.
    page_->set_search(name.toUpper());
    EXPECT_EQ(page_->count_text(), QString("1 / %1 ГЕРОЕВ").arg(roster));
    EXPECT_TRUE(harness_->find("Hero_ursa"));
    // Unlike on the cards tab, a search that leaves the selected hero out of the list does not
    // move the selection.
    EXPECT_EQ(page_->selected, "crystal_maiden");
    EXPECT_EQ(page_->stand()->hero_on_show(), "crystal_maiden");
    EXPECT_NE(text("LibraryHeroName"), "<missing>");

    int asked = 0;
    QString sent;
    QObject::connect(page_, &MenuPage::practice_requested, page_, [&](const QString& id) {
        ++asked;
        sent = id;
    });
    harness_->click(UiHarness::window_point(harness_->find("PracticeHero")));
    EXPECT_EQ(asked, 1);
    // The request carries the selected hero, not the single one left in the list.
    EXPECT_EQ(sent, "crystal_maiden");

    page_->select_entry("ursa");
    EXPECT_EQ(page_->stand()->hero_on_show(), "ursa");
    page_->select_entry("no_such_hero");
    EXPECT_EQ(page_->stand()->hero_on_show(), "ursa") << "an unknown id keeps the hero on the stand";
    // The two halves part here: the stand keeps its last hero, but the detail text has nothing to
    // describe and its name label is gone.
    EXPECT_EQ(text("LibraryHeroName"), "<missing>");
}

TEST_F(MenuLibraryTest, TalentRowsRunFromTheHighestLevelAndSizeThePanel) {
    Dict hero = HeroDB::get_hero("ursa");
    // A new id makes this a separate hero, so the copied one keeps its own talents in the
    // database.
    hero["id"] = "fx_hero";
    hero["talents"] = Dict::array();
    // Levels are added from low to high, so the order checked below cannot simply be the order of
    // insertion.
    for (int level : {5, 10, 15})
        for (const char* branch : {"left", "right"}) {
            const QString id = QString("t%1%2").arg(level).arg(branch);
            hero["talents"].push_back(HeroDB::_talent(id.toStdString(), "Талант", level, branch, Dict::array(), "Описание"));
        }
    HeroDB::upsert(hero);
    page_->select_entry("fx_hero");
    page_->open_popup("talents");
    ASSERT_TRUE(page_->popup());
    // The height belongs to three rows; two branches at one level share a row, so six talents do
    // not make six.
    EXPECT_EQ(page_->popup()->size().height(), 387.0);
    EXPECT_EQ(text("TalentLevel_0"), "15");
    EXPECT_EQ(text("TalentLevel_1"), "10");
    EXPECT_EQ(text("TalentLevel_2"), "5");
}

TEST_F(MenuLibraryTest, AbilityPopupHidesAfterTheDelayAndOnEscape) {
    page_->open_popup("ultimate");
    ASSERT_TRUE(page_->popup());
    harness_->step(4);
    const QRectF r = page_->popup()->rect();
    // The popup has to stay within the page's height wherever the thing it explains lies.
    EXPECT_GE(r.top(), 0.0);
    EXPECT_LE(r.bottom(), MenuLibrary::BASE_HEIGHT);
    EXPECT_TRUE(harness_->find("ManaCost"));
    page_->schedule_hide(false);
    harness_->step(5);
    EXPECT_TRUE(page_->popup()->isVisible()) << "the hide waits 0.18 s";
    // Five steps fall short of the delay and fifteen go past it. The popup object stays available
    // afterwards; it is only hidden.
    harness_->step(10);
    EXPECT_FALSE(page_->popup()->isVisible());

    page_->open_popup("passive");
    // Escape does not wait for the delay: the popup is hidden without another step.
    harness_->key(Qt::Key_Escape);
    EXPECT_FALSE(page_->popup()->isVisible());
}

TEST(MenuLibraryNumbers, WholeOrShortestDecimal) {
    // 1.1 has no exact binary form, so printing every digit would give a long tail, and 30.0 must
    // lose its fraction altogether.
    const std::pair<double, const char*> rows[] = {{1.25, "1.25"}, {30.0, "30"}, {0.5, "0.5"}, {-2.0, "-2"}, {1.1, "1.1"}};
    for (const auto& [value, text] : rows) EXPECT_EQ(MenuLibrary::number_text(value), text) << value;
}

// The client's header tab opens the library; Esc-free entry requests land on tab and entry.
class LibraryThroughClient : public UserDirTest {};

TEST_F(LibraryThroughClient, HeaderTabShowsTheLibraryAndEntryRequestsSelect) {
    GameSettings::reset_for_tests();
    ProfileStore::reset_for_tests();
    UiHarness harness(QSize(1920, 1080));
    auto* lobby = new LobbyScreen;
    harness.add_stage(QSizeF(), Stage::Fit::Physical)->add_child(lobby);
    harness.step(5);
    harness.click(UiHarness::window_point(harness.find("HeaderTab_library")));
    harness.step(20);
    MenuLibrary* library = lobby->_vh_menu->_library();
    ASSERT_TRUE(library);
    EXPECT_TRUE(library->is_visible_in_tree());
    UiHarness::save(harness.render(), "library.png");

    // The signal is sent from outside to stand in for a click, and the client's answer is checked
    // without a step in between. The id belongs to no card added here, and it is still kept as the
    // selection.
    emit library->entry_requested("cards", "fx_none");
    EXPECT_EQ(library->tab, "cards");
    EXPECT_EQ(library->selected, "fx_none");
    lobby->_vh_menu->show_view("cards");
    EXPECT_EQ(library->tab, "cards");
    // Deleted while the harness is still alive, so the screen leaves its stage before the stage
    // itself goes.
    delete lobby;
}

}  // namespace
