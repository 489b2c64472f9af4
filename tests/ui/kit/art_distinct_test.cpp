// The pictures a player tells apart at their shown sizes: every portrait drawn at the draft
// roster's 36 px and every card, ability and emblem picture at the shop's 48 px differs from
// every other one of its kind by a clear mean colour difference, except for the copies the art
// tool declares. Sheets of each kind at those sizes are saved under build/screenshots/.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "core/paths.h"
#include "hero_art.h"

namespace {

// The mean difference of two pictures, per pixel the mean of the three channels' absolute
// differences (0..255), below which two pictures read as one at their shown size. Portraits of
// one template that differ only in a tint or an outline score 1 to 17; two faces of their own
// on fields of their own score 20 and more.
constexpr double MIN_PORTRAIT_DIFFERENCE = 18.0;
// Card and ability pictures share their tile and plate, so only the motif and the colour tell
// them apart: the closest two of the hand-made card pictures (two poisons, one green) score 17.7,
// one glyph on two tiles with a different corner badge scores under 5.
constexpr double MIN_PICTURE_DIFFERENCE = 12.0;

// The backdrop the pictures are drawn on in the draft and the shop.
const QColor BACKDROP("#15191c");

struct Picture {
    std::string path;  // relative to the resource root
    QImage image;
};

QImage rasterise(const std::string& relative, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(BACKDROP);
    QSvgRenderer svg(QString::fromStdString(Paths::resource(relative).string()));
    if (!svg.isValid()) return {};
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // A tall portrait keeps its aspect and fills the width, as the draft's tiles show it.
    const QSizeF own = svg.defaultSize();
    const double scale = size.width() / own.width();
    svg.render(&p, QRectF(0, 0, size.width(), own.height() * scale));
    return image;
}

double mean_difference(const QImage& a, const QImage& b) {
    double sum = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            sum += (std::abs(qRed(pa[x]) - qRed(pb[x])) + std::abs(qGreen(pa[x]) - qGreen(pb[x])) +
                    std::abs(qBlue(pa[x]) - qBlue(pb[x]))) /
                   3.0;
    }
    return sum / (a.width() * a.height());
}

// The .svg files of the given folders, by name.
std::vector<Picture> pictures(const std::vector<std::string>& folders, QSize size) {
    std::vector<Picture> out;
    for (const std::string& folder : folders) {
        QDir dir(QString::fromStdString(Paths::resource(folder).string()));
        for (const QString& name : dir.entryList({"*.svg"}, QDir::Files, QDir::Name)) {
            const std::string path = folder + "/" + name.toStdString();
            out.push_back({path, rasterise(path, size)});
        }
    }
    return out;
}

bool declared_copy(const std::string& a, const std::string& b) {
    static const auto copies = hero_art::copies();
    for (const auto& [copy, original] : copies)
        if ((copy == a && original == b) || (copy == b && original == a)) return true;
    return false;
}

// Every pair closer than the margin, as "a ~ b (difference)" lines.
std::string too_close(const std::vector<Picture>& all, double margin) {
    std::string out;
    for (size_t i = 0; i < all.size(); ++i)
        for (size_t j = i + 1; j < all.size(); ++j) {
            if (declared_copy(all[i].path, all[j].path)) continue;
            const double d = mean_difference(all[i].image, all[j].image);
            if (d < margin)
                out += all[i].path + " ~ " + all[j].path + " (" + std::to_string(d) + ")\n";
        }
    return out;
}

void save_sheet(const std::vector<Picture>& all, QSize cell, int columns, const char* name) {
    const int gap = 4;
    const int rows = (static_cast<int>(all.size()) + columns - 1) / columns;
    QImage sheet(gap + columns * (cell.width() + gap), gap + rows * (cell.height() + gap),
                 QImage::Format_RGB32);
    sheet.fill(QColor("#0b0d0f"));
    QPainter p(&sheet);
    for (size_t i = 0; i < all.size(); ++i)
        p.drawImage(QPoint(gap + int(i % columns) * (cell.width() + gap),
                           gap + int(i / columns) * (cell.height() + gap)),
                    all[i].image);
    p.end();
    QDir().mkpath(QStringLiteral(VARNHOLT_BINARY_DIR "/screenshots"));
    EXPECT_TRUE(sheet.save(QStringLiteral(VARNHOLT_BINARY_DIR "/screenshots/") + name));
}

TEST(ArtDistinct, EveryPortraitHasAFaceOfItsOwnAt36Pixels) {
    const std::vector<Picture> all =
        pictures({"assets/icons/portraits", "assets/hud/portraits"}, QSize(36, 45));
    ASSERT_GE(all.size(), 32u);
    for (const Picture& p : all) ASSERT_FALSE(p.image.isNull()) << p.path;
    save_sheet(all, QSize(36, 45), 12, "portraits_36.png");
    save_sheet(pictures({"assets/icons/portraits", "assets/hud/portraits"}, QSize(128, 160)),
               QSize(128, 160), 9, "portraits_full.png");
    const std::string close = too_close(all, MIN_PORTRAIT_DIFFERENCE);
    EXPECT_TRUE(close.empty()) << "portraits that read as one at 36 px:\n" << close;
}

TEST(ArtDistinct, EveryCardAbilityAndEmblemHasAPictureOfItsOwnAt48Pixels) {
    const std::vector<Picture> cards =
        pictures({"assets/icons/cards", "assets/icons/abilities"}, QSize(48, 48));
    const std::vector<Picture> emblems =
        pictures({"assets/icons/heroes", "assets/hud/abilities"}, QSize(48, 48));
    ASSERT_GE(cards.size(), 40u);
    ASSERT_GE(emblems.size(), 64u);
    std::vector<Picture> all = cards;
    all.insert(all.end(), emblems.begin(), emblems.end());
    for (const Picture& p : all) ASSERT_FALSE(p.image.isNull()) << p.path;
    const std::string close = too_close(all, MIN_PICTURE_DIFFERENCE);
    EXPECT_TRUE(close.empty()) << "pictures that read as one at 48 px:\n" << close;
}

TEST(ArtDistinct, SheetsOfCardArtAndEmblemsAt48Pixels) {
    const std::vector<Picture> cards =
        pictures({"assets/icons/cards", "assets/icons/abilities"}, QSize(48, 48));
    const std::vector<Picture> emblems =
        pictures({"assets/icons/heroes", "assets/hud/abilities"}, QSize(48, 48));
    for (const Picture& p : cards) EXPECT_FALSE(p.image.isNull()) << p.path;
    for (const Picture& p : emblems) EXPECT_FALSE(p.image.isNull()) << p.path;
    save_sheet(cards, QSize(48, 48), 16, "card_art_48.png");
    save_sheet(emblems, QSize(48, 48), 16, "emblems_48.png");
}

}  // namespace
