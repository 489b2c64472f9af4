/*
 * Keeps images in one process-wide table by numeric id, with 0 meaning no id: id_of() turns
 * unusable values into 0 and put() refuses 0, so a bad record ends in a null image.
 */
#include "ui/kit/social_avatars.h"

#include <charconv>
#include <map>
#include <string>

namespace {
std::map<std::uint64_t, QImage>& store() {
    static std::map<std::uint64_t, QImage> images;
    return images;
}
}  // namespace

void SocialAvatars::put(std::uint64_t id, const QImage& image) {
    if (id == 0 || image.isNull()) return;
    store()[id] = image;
}

QImage SocialAvatars::get(std::uint64_t id) {
    auto it = store().find(id);
    return it == store().end() ? QImage() : it->second;
}

QImage SocialAvatars::picture(const Dict& record) {
    const Dict* avatar = dict::find(record, "avatar");
    return avatar ? get(id_of(*avatar)) : QImage();
}

std::uint64_t SocialAvatars::id_of(const Dict& value) {
    // Tested before the signed case because is_number_integer() is also true for unsigned values,
    // and large ids do not fit in an int64_t.
    if (value.is_number_unsigned()) return value.get<std::uint64_t>();
    if (value.is_number_integer()) {
        const auto n = value.get<std::int64_t>();
        return n > 0 ? std::uint64_t(n) : 0;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        std::uint64_t id = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
        // The whole text must be digits: "123abc" stops early, while empty or overflowing text
        // sets an error, and each gives 0.
        return error == std::errc() && end == text.data() + text.size() ? id : 0;
    }
    return 0;
}

std::uint64_t SocialAvatars::record_id(const Dict& record) {
    const Dict* id = dict::find(record, "id");
    return id ? id_of(*id) : 0;
}

void SocialAvatars::reset_for_tests() { store().clear(); }
