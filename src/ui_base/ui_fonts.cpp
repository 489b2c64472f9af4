/*
 * Keeps one family list for the whole process, empty until it is set, and builds each font from it
 * or, while it is empty, from a built-in list.
 */
#include "ui_base/ui_fonts.h"

namespace {

QStringList& chosen() {
    static QStringList list;
    return list;
}

}  // namespace

QStringList UiFonts::families() {
    if (!chosen().isEmpty()) return chosen();
    return {"NAMU Pro", "NAMU", "Segoe UI", "Noto Sans", "sans-serif"};
}

void UiFonts::set_families(const QStringList& families) { chosen() = families; }

QFont UiFonts::font(int pixel_size, QFont::Weight weight) {
    QFont font;
    font.setFamilies(families());
    font.setPixelSize(pixel_size);
    font.setWeight(weight);
    return font;
}
