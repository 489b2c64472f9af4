/*
 * Builds fonts from one ordered family list, sized in pixels rather than points.
 */
#include "ui/ui_fonts.h"

QStringList UiFonts::families() {
    return {"NAMU Pro", "NAMU", "Segoe UI", "Noto Sans", "sans-serif"};
}

QFont UiFonts::font(int pixel_size, QFont::Weight weight) {
    QFont font;
    font.setFamilies(families());
    font.setPixelSize(pixel_size);
    font.setWeight(weight);
    return font;
}
