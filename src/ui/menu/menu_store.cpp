// The store page: the catalogue, sidebar, showcase, product grids and the detail panel.
#include "ui/menu/menu_store.h"

#include <QFile>
#include <QPainter>
#include <cmath>

#include "core/paths.h"
#include "ui/controls/image_rect.h"
#include "ui/controls/label.h"
#include "ui/controls/line_edit_field.h"
#include "ui/controls/scroll_container.h"
#include "ui/kit/menu_button.h"
#include "ui/kit/menu_panel.h"
#include "ui/kit/menu_skin.h"
#include "ui/menu/menu_store_symbols.h"

namespace {

// Loads the catalogue once and redraws the content area from it whenever the category, the query
// or the page size changes. Those paths set selected_, query_ or the size of content_ and end in
// _render, which clears content_ and chooses between the showcase, when both filters are empty,
// and the filtered products. The sidebar, search field and wallet are built once in the
// constructor and survive a redraw. The detail panel is a child of the page, not of content_, so a
// redraw does not remove it either.
constexpr double TILE_GAP = 18.0;
// Four of these and three gaps take 4 * 358 + 3 * 18 = 1486 units, which just fits the content
// width of 1778 - 290 = 1488.
constexpr QSizeF PRODUCT_TILE{358.0, 260.0};
constexpr QSizeF DETAIL_SIZE{880.0, 620.0};
// The nesting limit handed to the JSON parser when the catalogue is read.
constexpr int MAX_CATALOG_DEPTH = 32;

QString qs(const std::string& s) { return QString::fromStdString(s); }

// A price is shown as the catalogue writes it: a text as it is, a number without a needless
// fraction.
QString price_text(const Dict& product) {
    const Dict* price = dict::find(product, "price");
    if (!price) return {};
    if (price->is_string()) return qs(price->get<std::string>());
    if (price->is_number()) {
        const double v = price->get<double>();
        // 500.0 becomes "500" and 4.5 stays "4.5". The bound keeps the cast well inside the range
        // of long long and below the point where a double stops holding whole numbers exactly.
        return v == std::floor(v) && std::abs(v) < 1e15 ? QString::number(static_cast<long long>(v)) : QString::number(v);
    }
    return {};
}

// The colour is taken by value, so shared constants such as MenuSkin::GOLD keep their own alpha.
// The alpha runs from 0 to 1.
QColor alpha(QColor colour, double a) {
    colour.setAlphaF(a);
    return colour;
}

}  // namespace

// The ring lies over a clickable tile, so it ignores the mouse and leaves hover and clicks to the
// tile.
MenuStore::EmblemRing::EmblemRing(QGraphicsItem* parent) : Control(parent) { set_mouse_filter(MouseFilter::Ignore); }

void MenuStore::EmblemRing::draw(QPainter& painter) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = local_rect().center();
    auto ring = [&](double radius, double width, const QColor& colour) {
        QPolygonF points;
        // The bound is inclusive: point 96 falls on the angle of point 0 again and closes the
        // polyline into a circle.
        for (int i = 0; i <= 96; ++i) {
            const double a = 2 * M_PI * i / 96;
            points << centre + QPointF(std::cos(a) * radius, std::sin(a) * radius);
        }
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(points);
    };
    // Half the pen lies on each side of the radius, so this ring ends at 57 and fits the 60-unit
    // half of the 120-unit square given by _showcase. The dark ring below covers 49 to 54.
    ring(56.5, 1.0, tint);
    ring(51.5, 5.0, QColor(0, 0, 0, 13));
}

Dict MenuStore::read_catalog(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return Dict::object();
    const QByteArray bytes = file.readAll();
    // The view borrows the buffer without copying it, so bytes must stay alive until the parse
    // returns.
    Dict parsed = dict::parse_untrusted(std::string_view(bytes.constData(), size_t(bytes.size())), MAX_CATALOG_DEPTH);
    return parsed.is_object() ? parsed : Dict::object();
}

// The order matters: the catalogue is read before the sidebar rows are made from it, and the
// heading, search field and content area exist before the first _render, which uses them without
// null checks. The page size is set before resized is connected, so setting it cannot start a
// render too early.
MenuStore::MenuStore(const QString& path, QGraphicsItem* parent) : MenuPage(parent) {
    setObjectName("MenuStore");
    set_size(QSizeF(BASE_WIDTH, BASE_HEIGHT));
    set_mouse_filter(MouseFilter::Pass);
    Label* title = MenuSkin::label(this, "МАГАЗИН", QRectF(0, 4, 600, 36), 23);
    title->setObjectName("PageTitle");
    MenuSkin::line(this, QRectF(0, 49, BASE_WIDTH, 1), MenuSkin::EDGE);
    MenuButton* back = MenuSkin::button(this, "На арену ↗", QRectF(BASE_WIDTH - 96, 10, 96, 30),
                                        [this] { emit view_requested("home"); }, false, true);
    back->setObjectName("PageBack");
    TextStyle style = back->text_style();
    style.pixel_size = 8;
    back->set_text_style(style);
    MenuSkin::button_insets(back, 0, 0);

    catalog = read_catalog(path.isEmpty() ? QString::fromStdString(Paths::resource("assets/menu/data/store.json").string()) : path);

    // Sidebar: the showcase row, then one row per category.
    auto row = [this](const QString& id, const QString& text, const QString& symbol, double y) {
        // The id is captured by value, because the handler runs long after the loop that supplied
        // it.
        MenuButton* b = MenuSkin::button(this, "", QRectF(0, y, SIDEBAR_WIDTH, 46), [this, id] { select_category(id); }, false, true);
        b->setObjectName(id.isEmpty() ? QString("StoreRow_featured") : "StoreRow_" + id);
        b->setFlag(QGraphicsItem::ItemIsFocusable, true);
        ImageRect* icon = MenuStoreSymbols::icon(b, symbol, QRectF(10, 7, 32, 32));
        // Category icons are dimmed to 191 of 255, about 75 %, while the showcase icon keeps its
        // full strength.
        if (!id.isEmpty()) icon->set_modulate(QColor(255, 255, 255, 191));
        MenuSkin::label(b, text, QRectF(54, 14, SIDEBAR_WIDTH - 64, 20), 15);
        // The showcase row is stored under the empty id, the same value selected_ has when no
        // category is chosen, so _render can highlight it like the others. Ids should be unique: a
        // repeated one replaces the earlier button in this map.
        rows_[id] = b;
    };
    row("", "Витрина", "featured", 74);
    // The showcase row ends at 74 + 46 = 120, so the categories start 8 units below it and then
    // repeat every 50. A skipped category does not advance y and leaves no hole.
    double y = 128;
    for (const Dict& category : dict::get_array(catalog, "categories")) {
        const QString id = qs(dict::get_string(category, "id"));
        const QString text = qs(dict::get_string(category, "title"));
        // A category without its key or title cannot be shown or pointed to.
        if (id.isEmpty() || text.isEmpty()) continue;
        row(id, text, id, y);
        y += 50;
    }

    kicker_ = MenuSkin::label(this, "", QRectF(CONTENT_X, 70, 600, 14), 10, MenuSkin::GOLD);
    kicker_->setObjectName("StoreKicker");
    heading_ = MenuSkin::label(this, "", QRectF(CONTENT_X, 88, 900, 36), 26);
    heading_->set_style(MenuSkin::text_style(MenuSkin::serif_bold(), 26, MenuSkin::TEXT));
    heading_->setObjectName("StoreHeading");
    search_ = MenuSkin::search(this, "Найти товар…", QRectF(BASE_WIDTH - 320, 80, 320, 38), [this](const QString& text) {
        // Stored trimmed and in lower case, the form _render expects when it compares titles.
        // Input of spaces alone therefore counts as no search.
        query_ = text.trimmed().toLower();
        _render();
    });
    search_->setObjectName("StoreSearch");
    content_ = new Control;
    content_->setObjectName("StoreContent");
    content_->set_mouse_filter(MouseFilter::Pass);
    add_child(content_);
    content_->set_rect(QRectF(CONTENT_X, CONTENT_Y, BASE_WIDTH - CONTENT_X, BASE_HEIGHT - CONTENT_Y));

    _build_wallet();
    // Hiding the page also closes the wallet popover, so it is not still open when the page is
    // shown again.
    connect(this, &QGraphicsObject::visibleChanged, this, [this] {
        if (!isVisible()) close_wallet();
    });
    // Only the height follows the page; the width stays at 1488. The lower limit of 0 covers a
    // page shorter than CONTENT_Y. A render is needed because the empty-state plate takes its
    // height from content_.
    connect(this, &Control::resized, this, [this] {
        content_->set_size(QSizeF(BASE_WIDTH - CONTENT_X, std::max(0.0, size().height() - CONTENT_Y)));
        _render();
    });
    _render();
}

// Choosing a category drops the search, since otherwise its products would stay filtered by the
// old text. Both members are set before the field is cleared, so a render started by the field
// would already use the new state.
void MenuStore::select_category(const QString& id) {
    selected_ = id;
    query_.clear();
    search_->set_text("");
    _render();
}

// query_ is set here as well, so the result does not depend on the field reporting a text set from
// code. The category is kept, which makes this a search within it.
void MenuStore::set_query(const QString& text) {
    search_->set_text(text);
    query_ = text.trimmed().toLower();
    _render();
}

void MenuStore::_render() {
    MenuSkin::clear(content_);
    heading_->set_text("Все категории");
    kicker_->set_text(!query_.isEmpty() ? "ПОИСК ПО КАТАЛОГУ" : selected_.isEmpty() ? "КАТАЛОГ" : "КАТЕГОРИЯ");
    // The rows are not rebuilt, so each one is given its normal surface again: a gold tint for the
    // selected row and a fully transparent box for the rest.
    for (auto& [id, button] : rows_) {
        const bool on = id == selected_;
        button->set_surface(Button::State::Normal,
                            std::make_shared<const Surface>(on ? MenuSkin::box(alpha(MenuSkin::GOLD, 0.10), alpha(MenuSkin::GOLD, 0.55))
                                                               : MenuSkin::box(Qt::transparent, Qt::transparent, 0)));
    }
    // The showcase appears only with neither a category nor a query. It keeps the "Все категории"
    // heading set above.
    if (selected_.isEmpty() && query_.isEmpty()) {
        _showcase();
        return;
    }
    // Stays null when no category is selected or the id is not in the catalogue; the heading then
    // falls back to "Все товары", unless a search sets its own.
    const Dict* category = nullptr;
    for (const Dict& c : dict::get_array(catalog, "categories"))
        if (!selected_.isEmpty() && qs(dict::get_string(c, "id")) == selected_) category = &c;
    heading_->set_text(!query_.isEmpty() ? QString("Результаты поиска")
                                         : category ? qs(dict::get_string(*category, "title")) : QString("Все товары"));
    std::vector<const Dict*> matching;
    for (const Dict& product : dict::get_array(catalog, "products")) {
        if (!product.is_object()) continue;
        if (!selected_.isEmpty() && qs(dict::get_string(product, "category")) != selected_) continue;
        // Both sides are in lower case, so this is a case-insensitive match anywhere in the title:
        // "меч" finds "Ледяной Меч". Both filters must pass when both are set.
        if (!query_.isEmpty() && !qs(dict::get_string(product, "title")).toLower().contains(query_)) continue;
        matching.push_back(&product);
    }
    _products(matching);
}

void MenuStore::_showcase() {
    const double w = content_->size().width();
    // Four columns with three gaps: (1488 - 54) / 4 = 358.5, rounded down to 358 so that the row
    // cannot exceed the width.
    const double tile_w = std::floor((w - 3 * TILE_GAP) / 4);
    const double tile_h = 236;
    int index = 0;
    for (const Dict& category : dict::get_array(catalog, "categories")) {
        const QString id = qs(dict::get_string(category, "id"));
        const QString title = qs(dict::get_string(category, "title"));
        if (id.isEmpty() || title.isEmpty()) continue;
        // Fills row by row: index 5 is column 1 of row 1, at x = 376 and y = 254. The index
        // advances only for tiles that are shown, so skipped categories leave no gap in the grid.
        const QRectF at((index % 4) * (tile_w + TILE_GAP), (index / 4) * (tile_h + TILE_GAP), tile_w, tile_h);
        ++index;
        // The colour table is read with at(), so symbol_for has to return a key that the table
        // contains, including for an id it does not know.
        const QColor tint = MenuStoreSymbols::COLORS().at(MenuStoreSymbols::symbol_for(id)).first;
        MenuButton* tile = MenuSkin::button(content_, "", at, [this, id] { select_category(id); });
        tile->setObjectName("StoreTile_" + id);
        tile->setFlag(QGraphicsItem::ItemIsFocusable, true);
        const Surface raised = MenuSkin::raised(QColor(0x14, 0x24, 0x2c), QColor(0x0a, 0x14, 0x1a), QColor(0x2c, 0x3e, 0x46));
        tile->set_surface(Button::State::Normal, std::make_shared<const Surface>(raised));
        tile->set_surface(Button::State::Hover, std::make_shared<const Surface>(
                                                    MenuSkin::raised(QColor(0x1a, 0x2d, 0x36), QColor(0x0c, 0x18, 0x1f), tint.darker(160))));
        ImageRect* glow = MenuSkin::image(tile, "", QRectF(0, 0, tile_w, tile_h));
        glow->set_stretch(ImageRect::Stretch::Scale);
        glow->set_image(MenuSkin::radial_texture(alpha(tint, 0.13), QPointF(0.5, 0.3), 0.6));
        glow->setObjectName("TileGlow");
        auto* ring = new EmblemRing;
        ring->tint = alpha(tint, 0.09);
        tile->add_child(ring);
        // The ring and the symbol share a centre: 24 + 60 and 46 + 38 both give y = 84. Moving one
        // means moving the other.
        ring->set_rect(QRectF(tile_w / 2 - 60, 24, 120, 120));
        ImageRect* symbol = MenuStoreSymbols::icon(tile, id, QRectF(tile_w / 2 - 38, 46, 76, 76));
        symbol->setObjectName("TileSymbol");
        Label* sub = MenuSkin::label(tile, qs(dict::get_string(category, "subtitle")), QRectF(20, 158, tile_w - 40, 16), 11, MenuSkin::MUTED);
        sub->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        Label* name = MenuSkin::label(tile, title, QRectF(20, 180, tile_w - 40, 28), 20);
        name->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        MenuSkin::label(tile, "↗", QRectF(tile_w - 34, 12, 20, 20), 15, MenuSkin::GOLD);
        // Hovering lifts the symbol by 2 units and raises the glow from 0.13 to about 0.19. The
        // leave handler must restore the same numbers the tile was built with, or the tile would
        // look different after its first hover. Both pointers are children of the tile, which is
        // also the context of the connections.
        connect(tile, &Control::mouse_entered, tile, [symbol, glow, tint, tile_w] {
            symbol->set_position(QPointF(tile_w / 2 - 38, 44));
            glow->set_image(MenuSkin::radial_texture(alpha(tint, std::min(1.0, 0.13 * 1.45)), QPointF(0.5, 0.3), 0.6));
        });
        connect(tile, &Control::mouse_exited, tile, [symbol, glow, tint, tile_w] {
            symbol->set_position(QPointF(tile_w / 2 - 38, 46));
            glow->set_image(MenuSkin::radial_texture(alpha(tint, 0.13), QPointF(0.5, 0.3), 0.6));
        });
    }
}

// An empty list gives a plate with a message and a way back to the showcase; otherwise the
// products go into a scrolling grid of four columns.
void MenuStore::_products(const std::vector<const Dict*>& products) {
    const double w = content_->size().width();
    if (products.empty()) {
        // The minimum of 250 keeps the centred parts inside the plate: the icon then starts at 125
        // - 110 = 15 and the button ends at 125 + 84 = 209.
        const double h = std::max(250.0, content_->size().height());
        MenuPanel* plate = MenuSkin::panel(content_, QRectF(0, 0, w, h), QColor(0x0a, 0x15, 0x1b, 200), QColor(0x3b, 0x50, 0x5b, 140));
        plate->setObjectName("StoreEmpty");
        MenuStoreSymbols::icon(plate, "shop", QRectF(w / 2 - 48, h / 2 - 110, 96, 96))->set_modulate(QColor(255, 255, 255, 102));
        // Without a query the category itself is empty; with one, the search found nothing.
        Label* text = MenuSkin::label(plate, query_.isEmpty() ? "Товары появятся позже" : "Ничего не найдено",
                                      QRectF(0, h / 2, w, 26), 19);
        text->setObjectName("StoreEmptyText");
        text->set_alignment(Qt::AlignHCenter | Qt::AlignTop);
        MenuButton* all = MenuSkin::button(plate, "Все категории     →", QRectF(w / 2 - 130, h / 2 + 44, 260, 40),
                                           [this] { select_category(""); }, false, true);
        all->setObjectName("StoreAllCategories");
        return;
    }
    ScrollContainer* area = MenuSkin::scroll(content_, QRectF(0, 0, w, 550));
    area->setObjectName("StoreProducts");
    auto* grid = new Control;
    grid->set_mouse_filter(MouseFilter::Pass);
    area->add_child(grid);
    // Integer division rounded up: 4 products need 1 row and 5 need (5 + 3) / 4 = 2.
    const int rows = int((products.size() + 3) / 4);
    // Each row brings a gap with it and the last gap is taken off again: two rows give 2 * 278 -
    // 18 = 538, which fits the 550-unit area, while three give 816 and need scrolling.
    const QSizeF grid_size(4 * PRODUCT_TILE.width() + 3 * TILE_GAP, rows * (PRODUCT_TILE.height() + TILE_GAP) - TILE_GAP);
    grid->set_custom_minimum_size(grid_size);
    grid->set_size(grid_size);
    for (size_t i = 0; i < products.size(); ++i) {
        // The product is copied because the click handler outlives the list of pointers passed in.
        const Dict product = *products[i];
        const QRectF at((i % 4) * (PRODUCT_TILE.width() + TILE_GAP), (i / 4) * (PRODUCT_TILE.height() + TILE_GAP),
                        PRODUCT_TILE.width(), PRODUCT_TILE.height());
        MenuButton* tile = MenuSkin::button(grid, "", at, [this, product] { _open_detail(product); });
        // The number is the position in the current filtered list, so the same product can have
        // another name after a search.
        tile->setObjectName(QString("StoreProduct_%1").arg(i));
        MenuSkin::image(tile, qs(dict::get_string(product, "image")), QRectF(1, 1, at.width() - 2, 176), true);
        MenuSkin::label(tile, qs(dict::get_string(product, "title")), QRectF(16, 190, at.width() - 32, 24), 17);
        // Trimming removes the joining space when the price or the currency is missing, so a price
        // of 500 without a currency shows as "500".
        const QString price = (price_text(product) + " " + qs(dict::get_string(product, "currency"))).trimmed();
        MenuSkin::label(tile, price, QRectF(16, 222, at.width() - 32, 20), 14, MenuSkin::GOLD)->setObjectName("StorePrice");
    }
}

// Only one product is open at a time: the previous panel is scheduled for deletion and detail_
// moves on to the new one. The panel is centred across the base width, starting at (1778 - 880) /
// 2 = 449.
void MenuStore::_open_detail(const Dict& product) {
    if (detail_) detail_->queue_free();
    MenuPanel* panel = MenuSkin::panel(this, QRectF((BASE_WIDTH - DETAIL_SIZE.width()) / 2, 120, DETAIL_SIZE.width(), DETAIL_SIZE.height()),
                                       QColor(0x0a, 0x14, 0x1a, 250), MenuSkin::GOLD);
    panel->setObjectName("StoreDetail");
    // The panel takes the mouse itself, so clicks on its free areas do not reach the product tiles
    // under it; the z value below draws it over them.
    panel->set_mouse_filter(MouseFilter::Stop);
    panel->set_z_index(30);
    detail_ = panel;
    MenuSkin::image(panel, qs(dict::get_string(product, "image")), QRectF(1, 1, DETAIL_SIZE.width() - 2, 330), true);
    // The handler reads detail_ when pressed. As a QPointer it turns null once the panel is
    // deleted, so there is nothing left to free twice.
    MenuButton* close = MenuSkin::button(panel, "×", QRectF(DETAIL_SIZE.width() - 52, 12, 40, 40), [this] {
        if (detail_) detail_->queue_free();
    });
    close->setObjectName("StoreDetailClose");
    Label* title = MenuSkin::label(panel, qs(dict::get_string(product, "title")), QRectF(36, 354, 800, 40), 28);
    title->set_style(MenuSkin::text_style(MenuSkin::serif_bold(), 28, MenuSkin::TEXT));
    title->setObjectName("StoreDetailTitle");
    MenuSkin::paragraph(panel, qs(dict::get_string(product, "description")), QRectF(36, 404, 808, 110), 15);
    // Has no handler and is disabled below; it only tells the player that purchases are
    // unavailable.
    MenuButton* buy = MenuSkin::button(panel, "Покупки пока недоступны", QRectF(36, 540, 340, 50), {}, true);
    buy->setObjectName("StoreBuy");
    buy->set_disabled(true);
}
