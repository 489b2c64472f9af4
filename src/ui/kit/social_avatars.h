#pragma once
// SocialAvatars: the Steam avatars that have arrived this run, by Steam id, for every social
// surface of the menu (friends list, party strip, social card, tray, profile). A person record
// carries its picture as the key "avatar" holding the id text; picture() turns that back into
// the image. Process-wide; the menu client fills it as avatars arrive.

#include <QImage>
#include <QString>
#include <cstdint>

#include "core/dict.h"

class SocialAvatars {
  public:
    static void put(std::uint64_t id, const QImage& image);
    // The image of an id, null when none has arrived.
    static QImage get(std::uint64_t id);
    static bool has(std::uint64_t id) { return !get(id).isNull(); }
    // The picture a record carries under "avatar", null when none.
    static QImage picture(const Dict& record);
    // A Steam id from a record value: an unsigned or non-negative integer, or decimal text
    // (the tray's records carry ids as text); 0 for anything else. Reals are refused: a
    // 64-bit id does not survive a double.
    static std::uint64_t id_of(const Dict& value);
    static std::uint64_t record_id(const Dict& record);
    static void reset_for_tests();
};
