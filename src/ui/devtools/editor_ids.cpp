/*
 * Turns a display name into a record id and steps past ids in use, with the caller deciding
 * through a callback what counts as taken.
 */
#include "ui/devtools/editor_ids.h"

#include <QString>

// With prefix "h_", "Ice Mage!" becomes "h_ice_mage"; letters outside Latin are kept.
std::string EditorIds::made_id(const std::string& prefix, const std::string& name,
                               const std::string& empty_word) {
    static const QString removed = "./:#?!-%,()";
    QString cleaned;
    for (QChar c : QString::fromStdString(name).toLower()) {
        if (c == ' ') {
            cleaned += '_';
        } else if (!removed.contains(c)) {
            cleaned += c;
        }
    }
    const std::string rest = cleaned.toStdString();
    return prefix + (rest.empty() ? empty_word : rest);
}

std::string EditorIds::first_free(const std::string& id,
                                  const std::function<bool(const std::string&)>& taken) {
    if (!taken(id)) return id;
    // With "h_a" and "h_a_2" taken the result is "h_a_3"; the loop ends only once taken() says no.
    for (int n = 2;; ++n) {
        const std::string candidate = id + "_" + std::to_string(n);
        if (!taken(candidate)) return candidate;
    }
}
