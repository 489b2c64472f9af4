// The patch-notes page over fixture files: only the season's articles, the clamped index,
// the section types (cards per style, heroes without known ids, calls to action), the
// contents that follow the scroll; and, through the header tab, build/screenshots/news.png.
#include <gtest/gtest.h>

#include <memory>

#include "app_core/game_settings.h"
#include "app_core/profile_store.h"
#include "data/card_db.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/menu_button.h"
#include "ui/menu/menu_client.h"
#include "ui/menu/menu_updates.h"
#include "ui/screens/lobby_screen.h"

namespace {

// Feeds the patch-notes page articles built as Dict values and checks the controls it creates.
// article() supplies the common fields, build() dumps the list to updates.json and opens a page on
// it, and the tests then find sections by names that carry their index. The id decides whether an
// article is listed: "ascension" is kept and "other" is dropped. The last two tests skip build()
// and open the page inside a lobby, so they check layout and text prefixes, not exact article
// text.
Dict article(const std::string& id, const std::string& title, const Dict& sections) {
    return Dict{{"id", id}, {"category", "Сезон"}, {"title", title}, {"lead", "Коротко"}, {"sections", sections}};
}

class MenuUpdatesTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
    }
    void TearDown() override {
        // Deleted while the harness and its stage still exist. It is null in the lobby tests,
        // which delete their lobby themselves.
        delete page_;
        harness_.reset();
        UserDirTest::TearDown();
    }
    // Overwrites both updates.json and page_, so a test that builds a second time must delete the
    // first page beforehand.
    void build(const Dict& file) {
        user_.write("updates.json", file.dump());
        page_ = new MenuUpdates(QString::fromStdString(user_.file("updates.json").string()));
        harness_->add_stage(QSizeF(1920, 1080), Stage::Fit::Letterbox)->add_child(page_);
        harness_->step(2);
    }
    // Entries of one kind listed in a section body.
    int entries(const QString& section, const QString& prefix) {
        // A section that is not found counts as zero entries, just like an empty one. Only direct
        // children are counted.
        Control* body = harness_->find(section);
        int n = 0;
        for (Control* c : body ? body->child_controls() : std::vector<Control*>{}) n += c->objectName().startsWith(prefix);
        return n;
    }

    std::unique_ptr<UiHarness> harness_;
    MenuUpdates* page_ = nullptr;
};

TEST_F(MenuUpdatesTest, OnlySeasonArticlesAndTheIndexIsClamped) {
    const Dict text = Dict::array({Dict{{"title", "Текст"}, {"type", "text"}, {"paragraphs", {"Абзац"}}}});
    // Two of the three articles are kept, so the valid indices are 0 and 1: 99 ends on 1, the
    // article titled "Вторая", and -1 ends on 0.
    build(Dict::array({article("ascension", "Первая", text), article("other", "Чужая", text), article("ascension", "Вторая", text)}));
    EXPECT_EQ(page_->tabs().size(), 2u);
    page_->open_article(99);
    EXPECT_EQ(page_->article_index, 1);
    EXPECT_EQ(harness_->find_as<Label>("UpdatesTitle")->text(), "Вторая");
    page_->open_article(-1);
    EXPECT_EQ(page_->article_index, 0);
    // The second part is the article's category, "Сезон", in capitals.
    EXPECT_EQ(harness_->find_as<Label>("UpdatesKicker")->text(), "VARNHOLT / СЕЗОН");

    delete page_;
    page_ = nullptr;
    // An object where the page expects a list of articles gives no tabs. Opening index 0 must then
    // leave the paper empty, as there is no article to clamp to.
    build(Dict::object());
    EXPECT_TRUE(page_->tabs().empty());
    page_->open_article(0);
    EXPECT_TRUE(page_->paper()->child_controls().empty());
}

TEST_F(MenuUpdatesTest, SectionTypes) {
    // The card has to be in the database before the page is built, since the first section lists
    // cards of its style.
    CardDB::upsert_custom(Dict{{"id", "fx_one"}, {"name", "Один"}, {"sect", "sect_fury"}, {"rarity", "Common"}});
    // A section's position in this array is the number in its control's name: "Карты" is section_0
    // and "Пусто" is section_8.
    const Dict sections = Dict::array({
        Dict{{"title", "Карты"}, {"type", "cards"}, {"styles", {"sect_fury", "sect_no_such"}}, {"perStyle", 0}},
        Dict{{"title", "Карты по две"}, {"type", "cards"}, {"styles", {"sect_poison"}}},
        Dict{{"title", "Никого"}, {"type", "heroes"}, {"heroes", {"nobody", "ghost"}}},
        Dict{{"title", "Двое"}, {"type", "heroes"}, {"heroes", {"ursa", "nobody", "zuus"}}},
        Dict{{"title", "Профиль"}, {"type", "cta"}, {"action", "profile"}},
        Dict{{"title", "Магазин"}, {"type", "cta"}, {"action", "store"}},
        Dict{{"title", "Домой"}, {"type", "cta"}},
        Dict{{"title", "Вниз"}, {"type", "changes"}, {"groups", {Dict{{"style", "sect_poison"}, {"label", "−"}, {"direction", "down"}}}}},
        Dict{{"title", "Пусто"}, {"type", "mystery"}},
    });
    build(Dict::array({article("ascension", "Статья", sections)}));
    // The one entry comes from sect_fury; the unknown style adds none. The next section leaves
    // perStyle out and gets two cards for its single style.
    EXPECT_EQ(entries("section_0", "Entry_cards_"), 1) << "perStyle 0 still lists one card";
    EXPECT_EQ(entries("section_1", "Entry_cards_"), 2);
    // A player's own card has no reference picture: its entry shows the card's icon instead.
    Control* own = harness_->find("Entry_cards_fx_one");
    ASSERT_TRUE(own);
    bool pictured = false;
    for (Control* c : own->child_controls())
        if (auto* picture = dynamic_cast<ImageRect*>(c)) pictured = pictured || !picture->image().isNull();
    EXPECT_TRUE(pictured);
    // No known hero: no card and no division by zero; the row still takes its 210.
    EXPECT_EQ(entries("section_2", "HeroCard_"), 0);
    // A section with only a header is 75 high, as section_8 shows below, and the hero row adds
    // 210, giving 285.
    EXPECT_DOUBLE_EQ(harness_->find("section_2")->size().height(), 70 + 210 + 5);
    // The unknown name between the two heroes is skipped and leaves no empty card.
    EXPECT_EQ(entries("section_3", "HeroCard_"), 2);
    EXPECT_DOUBLE_EQ(harness_->find("HeroCard_zuus")->size().width(), 740.0);
    EXPECT_DOUBLE_EQ(harness_->find("section_8")->size().height(), 75.0) << "an unknown type shows its header alone";

    std::vector<QString> views;
    int profiles = 0;
    QObject::connect(page_, &MenuPage::view_requested, page_, [&](const QString& v) { views.push_back(v); });
    QObject::connect(page_, &MenuPage::profile_requested, page_, [&] { ++profiles; });
    // These are the three calls to action. "profile" has a signal of its own, "store" is passed on
    // as a view name, and a missing action falls back to "home".
    for (int section : {4, 5, 6}) {
        auto* button = harness_->find("section_" + QString::number(section))->find_as<MenuButton>("UpdatesAction");
        ASSERT_TRUE(button);
        // Emitting the signal directly avoids a real click, for which the button would first have
        // to be scrolled into view.
        emit button->pressed();
    }
    EXPECT_EQ(profiles, 1);
    EXPECT_EQ(views, (std::vector<QString>{"store", "home"}));
    auto* label = harness_->find("section_7")->find_as<Label>("ChangeLabel");
    ASSERT_TRUE(label);
    // The colour follows from the group's "down" direction.
    EXPECT_EQ(label->style().color, QColor(0xc5, 0x8c, 0x76));
}

TEST_F(MenuUpdatesTest, ContentsFollowTheScrollAndJumpToSections) {
    Dict sections = Dict::array();
    std::string words;
    // 120 words per section make the page much taller than the window. Section 6 still has four
    // sections below it, so the jump is not cut short by the end of the scroll range.
    for (int i = 0; i < 120; ++i) words += "слово ";
    for (int i = 0; i < 11; ++i)
        sections.push_back(Dict{{"title", "Раздел " + std::to_string(i + 1)}, {"type", "text"},
                                {"paragraphs", Dict::array({words})}});
    build(Dict::array({article("ascension", "Длинная", sections)}));
    // The number is a fixed "0" followed by the index plus one, not padding to two digits: index 9
    // gives "010" and index 0 gives "01".
    EXPECT_TRUE(harness_->find_as<MenuButton>("UpdatesContents_9")->text().startsWith("010   "));
    page_->scroll_to_section(6);
    harness_->step(1);
    const double top = harness_->find("section_6")->position().y();
    // The jump leaves 20 above the section's header. The contents sit 20 below the top of the
    // view, which puts them level with that header.
    EXPECT_DOUBLE_EQ(page_->_scroll->scroll_v(), top - 20);
    EXPECT_DOUBLE_EQ(page_->contents()->position().y(), top);
    page_->_scroll->set_scroll_v(0);
    harness_->step(1);
    // At scroll 0 the contents rest at FIRST_SECTION rather than at 20, so they do not ride up
    // over the cover.
    EXPECT_DOUBLE_EQ(page_->contents()->position().y(), MenuUpdates::FIRST_SECTION);
}

TEST_F(MenuUpdatesTest, HeaderTabShowsTheCoverAndContents) {
    GameSettings::reset_for_tests();
    ProfileStore::reset_for_tests();
    auto* lobby = new LobbyScreen;
    harness_->add_stage(QSizeF(), Stage::Fit::Physical)->add_child(lobby);
    harness_->step(5);
    harness_->click(UiHarness::window_point(harness_->find("HeaderTab_news")));
    harness_->step(20);
    auto* news = dynamic_cast<MenuUpdates*>(lobby->_vh_menu->_pages["news"]);
    ASSERT_TRUE(news);
    EXPECT_TRUE(news->is_visible_in_tree());
    // The articles here are not fixture data, so only the fixed prefix is compared.
    EXPECT_TRUE(harness_->find_as<Label>("UpdatesKicker")->text().startsWith("VARNHOLT / "));
    EXPECT_TRUE(harness_->find_as<MenuButton>("UpdatesContents_0")->text().startsWith("01   "));
    UiHarness::save(harness_->render(), "news.png");
    delete lobby;
}

// At every window the patch notes' list ends clear above the footer's party block, which
// lies over the page's lower edge: a heading cut there must not run into "ГРУППА".
TEST_F(MenuUpdatesTest, TheListEndsAboveThePartyStrip) {
    GameSettings::reset_for_tests();
    ProfileStore::reset_for_tests();
    auto* lobby = new LobbyScreen;
    harness_->add_stage(QSizeF(), Stage::Fit::Physical)->add_child(lobby);
    // The first two windows are 16:9. The third is taller in proportion, so there the width sets
    // the scale.
    for (QSize window : {QSize(1280, 720), QSize(1920, 1080), QSize(1280, 1024)}) {
        // Packs the size into one number for the failure message: 1280x720 becomes 12800720.
        SCOPED_TRACE(window.width() * 10000 + window.height());
        harness_->resize(window);
        harness_->step(2);
        lobby->show_view("news");
        harness_->step(20);
        auto* news = dynamic_cast<MenuUpdates*>(lobby->_vh_menu->_pages["news"]);
        ASSERT_TRUE(news);
        // Both sides are compared in window pixels, because the list and the footer parts have
        // different parents.
        const double list_bottom = UiHarness::window_point(news->_scroll, QPointF(0, news->_scroll->size().height())).y();
        // The smaller of the two ratios. For 1280x1024 they are 0.948 and 0.667, so 0.667 is used.
        const double scale = window.height() / 1080.0 < window.width() / 1920.0 ? window.height() / 1080.0 : window.width() / 1920.0;
        for (const char* name : {"PartyTools", "PartyHeading", "PartyStrip"}) {
            Control* part = harness_->find(name);
            ASSERT_TRUE(part) << name;
            // The clearance is in design units and must be scaled before it is compared with
            // pixels; the half pixel allows for rounding.
            EXPECT_LE(list_bottom + MenuClient::FOOTER_CLEARANCE * scale - 0.5, UiHarness::window_point(part, QPointF(0, 0)).y()) << name;
        }
        // The page's last section can still be scrolled fully into view.
        news->_scroll->set_scroll_v(1e9);
        harness_->step(2);
        // Without articles this looks for "section_-1", which fails the assertion below instead of
        // reading articles[0] from an empty list.
        Control* last = news->paper()->find("section_" + QString::number(int(news->articles.empty() ? 0 : dict::get_array(news->articles[0], "sections").size()) - 1));
        ASSERT_TRUE(last);
        EXPECT_LE(UiHarness::window_point(last, QPointF(0, last->size().height())).y(), list_bottom + 0.5);
        UiHarness::save(harness_->render(), QString("news_%1x%2.png").arg(window.width()).arg(window.height()));
        // Leaves the page, so that the next window size opens it afresh.
        lobby->show_view("home");
    }
    delete lobby;
}

}  // namespace
