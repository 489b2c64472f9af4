/*
 * Measures and cuts a name in UTF-16 units, but returns one within the limit byte for byte.
 */
#include "app_core/player_name.h"

#include <QString>
#include <algorithm>

std::string PlayerName::bounded(const std::string& name, int limit) {
    QString text = QString::fromUtf8(name.data(), qsizetype(name.size()));
    if (text.size() <= limit) return name;
    // A negative limit gives an empty name.
    text.truncate(std::max(0, limit));
    if (!text.isEmpty() && text.back().isHighSurrogate()) text.chop(1);
    while (!text.isEmpty() && text.back().isSpace()) text.chop(1);
    return text.toStdString();
}
