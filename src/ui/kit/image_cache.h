#pragma once
// ImageCache: the one process-wide store of images loaded from files, keyed by full path.
// A path is probed on the file system once: what it gave (an image or a miss) is kept for the
// whole process and never emptied, so an image added while the game runs stays unseen under a
// path that already missed. Raster files decode through QImage; a vector file (.svg), or the
// .svg twin beside a missing raster name ("x.png" shipped as "x.svg"), is rasterised at the
// size asked, once per size. File existence goes through one probe that tests can replace to
// count file system hits.

#include <QImage>
#include <QSize>
#include <QString>
#include <functional>

class ImageCache {
public:
    using FileProbe = std::function<bool(const QString& path)>;

    // The image at path, or a null image (a miss). size matters only for vector sources: an
    // empty size takes the drawing's own size; otherwise the drawing is fitted into size with
    // its aspect kept. Raster images come at their own size.
    static QImage load(const QString& path, QSize size = {});
    // Whether the path was looked up before (hit or miss).
    static bool known(const QString& path);
    // A file-existence test through the probe, not remembered (for the few lookups that must
    // see files appear, such as the second portrait folder).
    static bool exists(const QString& path);

    // Replaces the existence probe; an empty function restores the real one.
    static void set_file_probe_for_tests(FileProbe probe);
    // Forgets every entry (tests only; the game never empties the cache).
    static void reset_for_tests();
};
