// The store page over fixture catalogues (missing file, no categories, an uncategorised
// product, an empty category), the search, the wallet and its claim on an injected clock, the
// symbol cache; and, through the menu client's header tab, build/screenshots/store.png.
#include <gtest/gtest.h>

#include <memory>

#include "app_core/game_settings.h"
#include "app_core/profile_store.h"
#include "support/temp_dir.h"
#include "support/ui_harness.h"
#include "ui/controls/label.h"
#include "ui/kit/menu_button.h"
#include "ui/menu/menu_client.h"
#include "ui/menu/menu_store.h"
#include "ui/menu/menu_store_symbols.h"
#include "ui/screens/lobby_screen.h"

namespace {

// Builds a store page from JSON text and checks it through its accessors and through controls
// looked up by object name. Most fixture tests go through build(), which writes the text into the
// temporary user directory and puts a new page on a 1920x1080 stage; the last one reaches the page
// through the lobby instead. Clicks and clock changes are followed by a harness step before labels
// are read. ProfileStore is static and so shared between tests, which is why SetUp resets it and
// gives it a clock that the fixture controls.
const char* const CATALOG = R"({
  "categories": [{"id": "skins", "title": "Облики", "subtitle": "s"}, {"id": "mystery", "title": "Тайное"},
                 {"id": "empty", "title": "Пусто"}],
  "products": [{"category": "skins", "title": "Ледяная вдова", "price": 1200, "currency": "кристаллов"},
               {"category": "skins", "title": "Медведь", "price": "бесплатно"},
               {"title": "Потерянный ЛЕДЯНОЙ свиток", "price": 5}]
})";

class MenuStoreTest : public UserDirTest {
  protected:
    void SetUp() override {
        UserDirTest::SetUp();
        ProfileStore::reset_for_tests();
        // The lambda reads now_ at each call, so a test moves time forward just by adding seconds
        // to the field.
        ProfileStore::set_clock_for_tests([this] { return now_; });
        harness_ = std::make_unique<UiHarness>(QSize(1920, 1080));
    }
    void TearDown() override {
        // The page goes before the harness whose stage holds it. In the lobby test build() is
        // never called, so this deletes a null pointer, which does nothing.
        delete store_;
        harness_.reset();
        // The installed clock captures this fixture, so it must be dropped before the fixture is
        // destroyed.
        ProfileStore::set_clock_for_tests({});
        UserDirTest::TearDown();
    }
    // A null text means that no file is written and the page gets a path that does not exist. Each
    // call adds another stage and overwrites store_, so a test that builds twice must delete the
    // earlier page first.
    void build(const char* text) {
        QString path;
        if (text) {
            user_.write("store.json", text);
            path = QString::fromStdString(user_.file("store.json").string());
        } else {
            path = QString::fromStdString(user_.file("missing.json").string());
        }
        store_ = new MenuStore(path);
        harness_->add_stage(QSizeF(1920, 1080), Stage::Fit::Letterbox)->add_child(store_);
        harness_->step(2);
    }
    QString text(const QString& name) {
        // The placeholder turns an absent label into a failed comparison rather than a null
        // dereference.
        auto* label = harness_->find_as<Label>(name);
        return label ? label->text() : "<missing>";
    }
    // Counts upwards from StoreProduct_0 and stops at the first name not found, so it relies on
    // the product names being numbered without gaps.
    int products() {
        int n = 0;
        while (harness_->find(QString("StoreProduct_%1").arg(n))) ++n;
        return n;
    }

    double now_ = 1000.0;
    std::unique_ptr<UiHarness> harness_;
    MenuStore* store_ = nullptr;
};

TEST_F(MenuStoreTest, BadFilesGiveAnEmptyCatalogue) {
    // The cast gives the list one element type: a bare nullptr beside string literals would not
    // deduce. The other texts are an array at the root, broken JSON and a wrong type under a valid
    // key.
    for (const char* file_text : {static_cast<const char*>(nullptr), "[1, 2]", "{not json", "{\"categories\": 5}"}) {
        delete store_;
        // Cleared at once, so that TearDown cannot delete the page a second time if build() stops
        // before it assigns a new one.
        store_ = nullptr;
        build(file_text);
        EXPECT_TRUE(harness_->find("StoreRow_featured"));
        EXPECT_EQ(store_->content()->child_controls().size(), 0u) << (file_text ? file_text : "missing");
        // Without a query the content stays empty; a query is what brings up the message, even
        // with no products to search.
        store_->set_query("а");
        EXPECT_EQ(text("StoreEmptyText"), "Ничего не найдено");
    }
}

TEST_F(MenuStoreTest, ShowcaseCategoriesSearchAndEmptyCategory) {
    build(CATALOG);
    EXPECT_EQ(store_->kicker()->text(), "КАТАЛОГ");
    EXPECT_TRUE(harness_->find("StoreTile_skins"));
    EXPECT_TRUE(harness_->find("StoreTile_mystery")) << "an id without a symbol still gets a tile";
    EXPECT_EQ(MenuStoreSymbols::symbol_for("mystery"), "other");

    store_->select_category("skins");
    EXPECT_EQ(store_->heading()->text(), "Облики");
    EXPECT_EQ(store_->kicker()->text(), "КАТЕГОРИЯ");
    EXPECT_EQ(products(), 2);
    store_->set_query("   ");
    EXPECT_EQ(store_->kicker()->text(), "КАТЕГОРИЯ") << "blanks are no query";
    // The title is "Ледяная вдова", so upper-case Cyrillic letters must match regardless of case.
    store_->set_query("ЛЕДЯН");
    EXPECT_EQ(store_->heading()->text(), "Результаты поиска");
    EXPECT_EQ(store_->kicker()->text(), "ПОИСК ПО КАТАЛОГУ");
    EXPECT_EQ(products(), 1) << "the uncategorised product is not in the category";

    // An empty id selects the showcase, where the search covers the whole catalogue: "ледян"
    // matches both "Ледяная вдова" and "Потерянный ЛЕДЯНОЙ свиток".
    store_->select_category("");
    store_->set_query("ледян");
    EXPECT_EQ(products(), 2) << "from the showcase the search reaches the uncategorised product";

    // The query was "ледян" a moment ago, yet the text expected is the one for an empty category,
    // not the one for a search without results.
    store_->select_category("empty");
    EXPECT_EQ(text("StoreEmptyText"), "Товары появятся позже");
    harness_->click(UiHarness::window_point(harness_->find("StoreAllCategories")));
    harness_->step(2);
    EXPECT_EQ(store_->selected_category(), "");
}

TEST_F(MenuStoreTest, WalletPopoverTogglesAndTheClaimCountsDown) {
    build(CATALOG);
    // The balance is compared with this starting value, so the test does not depend on how many
    // coins a fresh profile holds.
    const int coins = ProfileStore::refresh_coins;
    store_->toggle_wallet("crystals");
    EXPECT_EQ(store_->open_currency(), "crystals");
    store_->toggle_wallet("refresh");
    EXPECT_EQ(store_->open_currency(), "refresh") << "the other button switches the popover";
    ASSERT_TRUE(store_->claim_button());
    EXPECT_EQ(store_->claim_button()->text(), "Забрать +1");

    harness_->click(UiHarness::window_point(store_->claim_button()));
    harness_->step(1);
    EXPECT_EQ(ProfileStore::refresh_coins, coins + 1);
    EXPECT_EQ(text("WalletValue_refresh"), QString::number(coins + 1));
    EXPECT_EQ(store_->claim_button()->text(), "5:00");
    EXPECT_TRUE(store_->claim_button()->is_disabled());
    // The claim was made at 1000 with a wait of 300 seconds. At 1001 there are 299 left, shown as
    // 4:59; adding 299 more reaches 1300, when the button is enabled again.
    now_ += 1;
    harness_->step(1);
    EXPECT_EQ(store_->claim_button()->text(), "4:59");
    now_ += 299;
    harness_->step(1);
    EXPECT_EQ(store_->claim_button()->text(), "Забрать +1");
    EXPECT_FALSE(store_->claim_button()->is_disabled());

    harness_->key(Qt::Key_Escape);
    EXPECT_EQ(store_->open_currency(), "");
    EXPECT_FALSE(store_->popover()->isVisible());
    store_->toggle_wallet("refresh");
    store_->toggle_wallet("refresh");
    EXPECT_EQ(store_->open_currency(), "") << "the same button closes it";
    store_->toggle_wallet("crystals");
    store_->setVisible(false);
    EXPECT_EQ(store_->open_currency(), "") << "hiding the page closes it";
}

TEST(MenuStoreWait, MinutesAndPaddedSeconds) {
    // Fractions round up, so 298.2 shows as 299 seconds, or 4:59, and zero appears only when the
    // wait is over. Negative waits are held at 0:00.
    const std::pair<double, const char*> rows[] = {{299, "4:59"}, {298.2, "4:59"}, {7, "0:07"}, {300, "5:00"}, {0, "0:00"}, {-3, "0:00"}};
    for (const auto& [seconds, text] : rows) EXPECT_EQ(MenuStore::wait_text(seconds), text) << seconds;
}

TEST(MenuStoreSymbolsCache, EachIdIsRasterisedOnce) {
    // An earlier test in the same process may have drawn this badge already.
    const int before = MenuStoreSymbols::rasterised();
    const QImage first = MenuStoreSymbols::texture("bundles");
    const int drawn = MenuStoreSymbols::rasterised();
    EXPECT_LE(drawn, before + 1);
    const QImage again = MenuStoreSymbols::texture("bundles");
    EXPECT_EQ(MenuStoreSymbols::rasterised(), drawn);
    // QImage copies that share their pixels have the same cache key, so equal keys mean the second
    // call returned the stored image and not an identical redraw.
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    EXPECT_EQ(first.size(), QSize(256, 256));
    // Looks at every fourth pixel in both directions, 64 x 64 samples, and counts those with alpha
    // above 100. A blank texture would pass the size check but not this one.
    int lit = 0;
    for (int y = 0; y < 256; y += 4)
        for (int x = 0; x < 256; x += 4) lit += qAlpha(first.pixel(x, y)) > 100;
    EXPECT_GT(lit, 20) << "the drawing is stroked";
}

TEST_F(MenuStoreTest, HeaderTabShowsTheStoreWithTheWallet) {
    GameSettings::reset_for_tests();
    // The test owns this lobby and deletes it at the end; store_ stays null.
    auto* lobby = new LobbyScreen;
    harness_->add_stage(QSizeF(), Stage::Fit::Physical)->add_child(lobby);
    harness_->step(5);
    harness_->click(UiHarness::window_point(harness_->find("HeaderTab_store")));
    harness_->step(20);
    auto* store = dynamic_cast<MenuStore*>(lobby->_vh_menu->_pages["store"]);
    ASSERT_TRUE(store);
    EXPECT_TRUE(store->is_visible_in_tree());
    // The popover is opened before the render so that the screenshot includes it.
    harness_->click(UiHarness::window_point(harness_->find("Wallet_refresh")));
    harness_->step(3);
    EXPECT_EQ(store->open_currency(), "refresh");
    UiHarness::save(harness_->render(), "store.png");
    harness_->key(Qt::Key_Escape);
    EXPECT_EQ(store->open_currency(), "");
    EXPECT_EQ(lobby->_vh_menu->current_view, "store") << "the popover takes Esc before the menu walks home";
    delete lobby;
}

}  // namespace
