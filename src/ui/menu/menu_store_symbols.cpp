/*
 * Turns a badge id into a picture control by way of SVG text. A request goes from icon() to
 * texture(), which resolves the id to a symbol, looks up that symbol's paths and colour pair,
 * fills an SVG template and paints it into a transparent image. The two tables are linked by their
 * keys, and a miss in the image cache is what moves the counter that rasterised() reports. Nothing
 * has to be initialised first, as the tables and the cache are built on first use.
 */
#include "ui/menu/menu_store_symbols.h"

#include <QPainter>
#include <QSvgRenderer>

#include "ui/controls/image_rect.h"
#include "ui/kit/menu_skin.h"

namespace {
// Goes up once per cache miss in texture(), so a repeated id leaves it unchanged.
int rasterised_ = 0;
}

// A new drawing needs a row in COLORS() under the same key, because texture() reads both maps with
// at(), which throws on a missing key. The "other" row must stay, since symbol_for() falls back to
// it.
const std::map<QString, MenuStoreSymbols::Drawing>& MenuStoreSymbols::PATHS() {
    static const std::map<QString, Drawing> paths{
        {"shop",
         {"M10 24 L15 12 H49 L54 24 Z M15 28 V52 H49 V28 Z",
          "M10 24 Q14 30 18.5 24 Q22.5 30 27 24 Q31 30 35.5 24 Q39.5 30 44 24 Q48 30 54 24 M27 52 V38 H37 V52 M8 52 H56"}},
        {"featured",
         {"M32 5 L57 32 L32 59 L7 32 Z",
          "M32 18 L34.5 29.5 L46 32 L34.5 34.5 L32 46 L29.5 34.5 L18 32 L29.5 29.5 Z M25 25 L29 29 M39 25 L35 29 "
          "M25 39 L29 35 M39 39 L35 35"}},
        {"skins",
         {"M14 10 H50 V30 Q50 46 32 57 Q14 46 14 30 Z",
          "M14 19 L32 27 L50 19 M32 27 V57 M19 32 L27 35.5 M45 32 L37 35.5 M27.5 45 L32 48.5 L36.5 45"}},
        {"bundles",
         {"M10 22 L32 14 L54 22 L32 30 Z M12 27 L32 35 V58 L12 50 Z M32 35 L52 27 V50 L32 58 Z",
          "M21 18 L43 26 V33 M43 18 L21 26 V31 M32 14 C22 2 16 12 32 14 C48 12 42 2 32 14"}},
        {"effects",
         {"M29 10 Q31 28 50 32 Q31 36 29 55 Q27 36 9 32 Q27 28 29 10 Z M49 6 Q50 12 56 13 Q50 14 49 20 Q48 14 42 13 "
          "Q48 12 49 6 Z M14 43 Q15 49 21 50 Q15 51 14 57 Q13 51 7 50 Q13 49 14 43 Z",
          ""}},
        {"animations",
         {"M27 21 L43 32 L27 43 Z", "M50 20 A21 21 0 1 0 53 38 M51 11 V20 H42 M4 44 H13 M7 50 H17 M11 56 H21"}},
        {"arenas",
         {"M7 24 L32 8 L57 24 Z", "M11 24 V56 M53 24 V56 M7 56 H57 M18 56 V41 A6 6 0 0 1 30 41 V56 M34 56 V41 A6 6 0 0 1 46 41 V56 "
                                  "M24 19 H40"}},
        {"profile",
         {"M32 15 A8.5 8.5 0 1 1 31.99 15 Z M15 52 Q15 35 32 35 Q49 35 49 52 Z",
          "M7 18 V7 H18 M46 7 H57 V18 M57 46 V57 H46 M18 57 H7 V46"}},
        {"consumables",
         {"M27 5 H37 V12 H27 Z M28 12 V26 L12 53 Q10.5 58 16 58 H48 Q53.5 58 52 53 L36 26 V12 Z",
          "M18 43 Q24 39 32 43 Q40 47 46 43 M29.5 51 H34.5 L32 47 Z M24 26 H40"}},
        {"other",
         {"M32 8 L54 20 L32 32 L10 20 Z M10 20 V44 L32 56 V32 Z M54 20 V44 L32 56 V32 Z",
          "M32 15.5 L37 20 L32 24.5 L27 20 Z M14 38 L32 48 L50 38"}},
        {"crystals",
         {"M32 3 L46 17 L40 59 H24 L18 17 Z", "M18 17 H46 M32 3 L26 17 L32 59 L38 17 L32 3"}},
        {"refresh",
         {"M32 19.5 A12.5 12.5 0 1 1 31.99 19.5 Z",
          "M32 25 L37.5 32 L32 39 L26.5 32 Z M11 27 A22 22 0 0 1 47 14 M48 6 V15 H39 M53 37 A22 22 0 0 1 17 50 M16 58 V49 H25"}},
    };
    return paths;
}

// Must hold the same keys as PATHS(). A pair may repeat one colour, as "shop" does, which makes
// its outline a flat colour instead of a gradient.
const std::map<QString, std::pair<QColor, QColor>>& MenuStoreSymbols::COLORS() {
    static const std::map<QString, std::pair<QColor, QColor>> colours{
        {"shop", {QColor("#7a9499"), QColor("#7a9499")}},     {"featured", {QColor("#d8c395"), QColor("#7d6c49")}},
        {"skins", {QColor("#bfd4dc"), QColor("#627e8b")}},    {"bundles", {QColor("#d4b48b"), QColor("#8d6748")}},
        {"effects", {QColor("#b6d6cb"), QColor("#4e847e")}},  {"animations", {QColor("#c6bfdc"), QColor("#797192")}},
        {"arenas", {QColor("#c0cdd3"), QColor("#687c85")}},   {"profile", {QColor("#d6c49f"), QColor("#8b7755")}},
        {"consumables", {QColor("#c2d1ac"), QColor("#738764")}}, {"other", {QColor("#c9b9d6"), QColor("#796986")}},
        {"crystals", {QColor("#f0d29b"), QColor("#a6773c")}}, {"refresh", {QColor("#a8d5d5"), QColor("#527e8d")}},
    };
    return colours;
}

QString MenuStoreSymbols::symbol_for(const QString& id) { return PATHS().count(id) ? id : QString("other"); }

// The cache is keyed by the requested id, not by the resolved symbol. Two different unknown ids
// therefore each rasterise "other" and keep their own entry, and the counter rises by two.
QImage MenuStoreSymbols::texture(const QString& id) {
    static std::map<QString, QImage> cache;
    auto it = cache.find(id);
    if (it != cache.end()) return it->second;
    const QString symbol = symbol_for(id);
    const Drawing& drawing = PATHS().at(symbol);
    const auto& [light, dark] = COLORS().at(symbol);
    // %1 and %2 are the light and dark colours, %3 the filled shapes and %4 the open strokes. The
    // outline gradient runs light, dark, light. Both gradients use grid coordinates, so the two
    // paths share one sweep instead of each fitting its own bounds. The 64-unit view box drawn at
    // 256 px scales by 4, which makes the 1.65 stroke 6.6 px wide.
    const QString svg = QString(R"svg(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64" width="256" height="256">)svg"
                                R"svg(<defs><linearGradient id="s" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="51.2" y2="64">)svg"
                                R"svg(<stop offset="0" stop-color="%1"/><stop offset="0.48" stop-color="%2"/><stop offset="1" stop-color="%1"/>)svg"
                                R"svg(</linearGradient><linearGradient id="f" gradientUnits="userSpaceOnUse" x1="0" y1="0" x2="64" y2="64">)svg"
                                R"svg(<stop offset="0" stop-color="%1" stop-opacity="0.17"/><stop offset="1" stop-color="%2" stop-opacity="0.05"/>)svg"
                                R"svg(</linearGradient></defs><g stroke="url(#s)" stroke-width="1.65" stroke-linejoin="round" stroke-linecap="round">)svg"
                                R"svg(<path d="%3" fill="url(#f)"/><path d="%4" fill="none"/></g></svg>)svg")
                            .arg(light.name(), dark.name(), drawing.shapes, drawing.strokes);
    QImage image(PIXELS, PIXELS, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so without this fill noise would show wherever the badge
    // paints nothing.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg.toUtf8());
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, PIXELS, PIXELS));
    // Painting ends before the image is copied, so the cache and the caller can share one finished
    // pixel buffer; QImage detaches if either copy is modified later.
    painter.end();
    ++rasterised_;
    cache[id] = image;
    return image;
}

// The size of rect plays no part in the cache: the 32-unit wallet button icon and the 44-unit
// popover icon use the same 256 px image.
ImageRect* MenuStoreSymbols::icon(Control* parent, const QString& id, const QRectF& rect) {
    ImageRect* picture = MenuSkin::image(parent, "", rect);
    picture->set_image(texture(id));
    return picture;
}

int MenuStoreSymbols::rasterised() { return rasterised_; }
