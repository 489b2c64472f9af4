/*
 * Answers load() from a map of entries. The first request for a path runs resolve(), which picks
 * the file or its .svg twin and tries to decode it; later requests read the stored entry. A raster
 * entry holds its pixels, while a vector entry holds the source path and gains one image from
 * rasterise() for each size asked.
 */
#include "ui/kit/image_cache.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <map>
#include <unordered_map>

#include "core/console.h"

namespace {

struct Entry {
    // Stays false both for an absent file and for one that would not decode, so load() treats the
    // two alike.
    bool hit = false;
    bool vector = false;
    QString source;                         // the file actually read
    QImage raster;                          // raster sources
    std::map<std::pair<int, int>, QImage> by_size;  // vector sources, per size asked
};

std::unordered_map<QString, Entry>& entries() {
    static std::unordered_map<QString, Entry> map;
    return map;
}

ImageCache::FileProbe& probe() {
    static ImageCache::FileProbe p;
    return p;
}

bool is_vector(const QString& path) { return path.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive); }

// completeBaseName() drops only the last suffix: "a/b.min.png" becomes "a/b.min.svg".
QString svg_twin(const QString& path) {
    const QFileInfo info(path);
    return info.path() + QChar('/') + info.completeBaseName() + QStringLiteral(".svg");
}

// The twin is tried only when the path itself is absent. A raster that exists but fails to decode
// is a miss, even with an .svg beside it.
Entry resolve(const QString& path) {
    Entry e;
    if (ImageCache::exists(path)) {
        e.source = path;
    } else if (!is_vector(path) && ImageCache::exists(svg_twin(path))) {
        e.source = svg_twin(path);
    } else {
        return e;
    }
    e.vector = is_vector(e.source);
    if (e.vector) {
        QSvgRenderer renderer(e.source);
        e.hit = renderer.isValid();
    } else {
        QImageReader reader(e.source);
        e.raster = reader.read();
        e.hit = !e.raster.isNull();
    }
    // An absent file has already returned silently. This warning comes once per path, since load()
    // stores the entry.
    if (!e.hit) console::warn("UI: image " + e.source.toStdString() + " could not be decoded");
    return e;
}

QImage rasterise(const QString& source, QSize size) {
    QSvgRenderer renderer(source);
    if (!renderer.isValid()) return {};
    // The drawing's size comes from its default size, then its view box, then 64 x 64. A 100 x 50
    // drawing asked for at 32 x 32 comes out 32 x 16.
    QSizeF natural = renderer.defaultSize();
    if (natural.isEmpty()) natural = renderer.viewBoxF().size();
    if (natural.isEmpty()) natural = QSizeF(64, 64);
    QSize target = size.isEmpty() ? natural.toSize() : natural.scaled(size, Qt::KeepAspectRatio).toSize();
    // A very thin drawing can round to zero on one side, which would give a null image.
    target = target.expandedTo(QSize(1, 1));
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
    return image;
}

}  // namespace

QImage ImageCache::load(const QString& path, QSize size) {
    if (path.isEmpty()) return {};
    auto& map = entries();
    auto it = map.find(path);
    if (it == map.end()) it = map.emplace(path, resolve(path)).first;
    Entry& e = it->second;
    if (!e.hit) return {};
    if (!e.vector) return e.raster;
    // Every empty size shares the key (0, 0), the drawing's own size. The key is the size asked
    // for, not the size produced.
    const std::pair<int, int> key{size.isEmpty() ? 0 : size.width(), size.isEmpty() ? 0 : size.height()};
    auto sized = e.by_size.find(key);
    if (sized == e.by_size.end()) sized = e.by_size.emplace(key, rasterise(e.source, size)).first;
    return sized->second;
}

bool ImageCache::known(const QString& path) { return entries().count(path) > 0; }

bool ImageCache::exists(const QString& path) {
    if (probe()) return probe()(path);
    const QFileInfo info(path);
    return info.isFile();
}

void ImageCache::set_file_probe_for_tests(FileProbe p) { probe() = std::move(p); }

void ImageCache::reset_for_tests() { entries().clear(); }
