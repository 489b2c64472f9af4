#pragma once
// Small image files for the image and icon tests: flat-coloured PNG and SVG files written
// under a temporary resource root, and a file probe that counts what it was asked.

#include <QColor>
#include <QImage>
#include <QString>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ui/kit/image_cache.h"

namespace ui_test {

inline void write_png(const std::filesystem::path& file, int w, int h, QColor color) {
    std::filesystem::create_directories(file.parent_path());
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    image.save(QString::fromStdString(file.string()), "PNG");
}

inline void write_svg(const std::filesystem::path& file, int w, int h, const std::string& color) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << w << "\" height=\"" << h
        << "\"><rect width=\"" << w << "\" height=\"" << h << "\" fill=\"" << color
        << "\"/></svg>";
}

// Records every path probed and answers with the real file system.
struct CountingProbe {
    std::vector<QString> asked;
    void install() {
        ImageCache::set_file_probe_for_tests([this](const QString& path) {
            asked.push_back(path);
            return std::filesystem::is_regular_file(path.toStdString());
        });
    }
    static void uninstall() { ImageCache::set_file_probe_for_tests({}); }
    int count_containing(const QString& part) const {
        int n = 0;
        for (const QString& p : asked) n += p.contains(part) ? 1 : 0;
        return n;
    }
};

}  // namespace ui_test
