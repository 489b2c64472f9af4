/*
 * Supplies the menu's font faces, its colour arithmetic and the store of generated images. Faces
 * are built on first use and returned by reference to statics; at_px makes a sized copy and leaves
 * the shared face alone. Images pass through _cached, which fills the map that generated_count
 * measures. The caches have no lock, so calls that may fill them must not run at the same time.
 */
#include "ui/kit/menu_skin.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace {

QStringList sans_families() {
    return {"NAMU Pro", "NAMU", "Segoe UI", "Noto Sans", "sans-serif"};
}

// font_weight has its own list: Arial before the generic sans.
QStringList weight_families() {
    return {"NAMU Pro", "NAMU", "Segoe UI", "Arial", "sans-serif"};
}

QStringList serif_families() {
    return {"Georgia", "Liberation Serif", "serif"};
}

// The hint guides Qt's substitute when none of the families is installed.
QFont make_face(const QStringList& families, int weight, QFont::StyleHint hint) {
    QFont face;
    face.setFamilies(families);
    face.setStyleHint(hint);
    face.setWeight(static_cast<QFont::Weight>(weight));
    return face;
}

QHash<QString, QImage>& textures() {
    static QHash<QString, QImage> cache;
    return cache;
}

}  // namespace

const QFont& MenuSkin::font(bool serif) {
    static const QFont sans = make_face(sans_families(), 700, QFont::SansSerif);
    static const QFont roman = make_face(serif_families(), 400, QFont::Serif);
    return serif ? roman : sans;
}

const QFont& MenuSkin::semibold() {
    static const QFont face = make_face(sans_families(), 600, QFont::SansSerif);
    return face;
}

const QFont& MenuSkin::serif_bold() {
    static const QFont face = make_face(serif_families(), 700, QFont::Serif);
    return face;
}

const QFont& MenuSkin::font_weight(int weight, double spacing) {
    // References to a std::map's elements stay valid as others are added, which the returned
    // reference relies on; a container that moves its elements would break callers.
    static std::map<std::pair<int, double>, QFont> faces;
    // The key holds the spacing before rounding, so 1.2 and 1.4 make two entries with the same
    // 1-pixel spacing.
    const auto key = std::make_pair(weight, spacing);
    auto it = faces.find(key);
    if (it == faces.end()) {
        QFont face = make_face(weight_families(), std::clamp(weight, 1, 1000), QFont::SansSerif);
        // Glyph spacing is whole pixels: the fractional spacings screens ask for round.
        face.setLetterSpacing(QFont::AbsoluteSpacing, std::round(spacing));
        it = faces.emplace(key, face).first;
    }
    return it->second;
}

QFont MenuSkin::at_px(const QFont& face, int px) {
    QFont sized = face;
    // Qt accepts only pixel sizes above 0.
    sized.setPixelSize(std::max(1, px));
    return sized;
}

QColor MenuSkin::lighten(const QColor& colour, double p) {
    // Covers the share p of the distance to 1: a channel of 0.2 at p 0.5 becomes 0.6.
    auto up = [p](double c) { return c + (1.0 - c) * p; };
    return QColor::fromRgbF(static_cast<float>(up(colour.redF())),
                            static_cast<float>(up(colour.greenF())),
                            static_cast<float>(up(colour.blueF())), colour.alphaF());
}

QColor MenuSkin::darken(const QColor& colour, double p) {
    auto down = [p](double c) { return c * (1.0 - p); };
    return QColor::fromRgbF(static_cast<float>(down(colour.redF())),
                            static_cast<float>(down(colour.greenF())),
                            static_cast<float>(down(colour.blueF())), colour.alphaF());
}

QString MenuSkin::mode_name(const QString& mode) {
    static const QHash<QString, QString> names{
        {"ranked", "Рейтинговая"}, {"casual", "Обычная"},  {"normal", "Обычная"},
        {"bots", "Против ботов"},  {"training", "Тренировка"}, {"turbo", "Turbo"},
    };
    // An unlisted mode is returned as its own key.
    return names.value(mode, mode);
}

// Compares without division: red 100 with blue 80 gives 400 against 400 and fails, red 101 passes.
bool MenuSkin::is_bronze(const QColor& colour) {
    // Integer channels, so a red of exactly 1.25 times the blue is not bronze.
    return 4 * colour.red() > 5 * colour.blue();
}

// A hit returns without calling make, so the key must contain every argument that changes the
// picture.
QImage MenuSkin::_cached(const QString& key, const std::function<QImage()>& make) {
    auto& cache = textures();
    auto it = cache.constFind(key);
    if (it != cache.constEnd()) return *it;
    QImage image = make();
    cache.insert(key, image);
    return image;
}

int MenuSkin::generated_count() {
    return static_cast<int>(textures().size());
}
