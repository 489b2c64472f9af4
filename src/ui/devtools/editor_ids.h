#pragma once
// EditorIds: how the card and the hero editor make an id for a new record from its name, and
// keep a made id clear of the records already stored. Pure text functions.

#include <functional>
#include <string>

class EditorIds {
  public:
    // prefix + the name lower-cased, spaces as "_", and . / : # ? ! - % , ( ) removed;
    // `empty_word` stands for a name of which nothing is left ("" leaves the prefix alone).
    static std::string made_id(const std::string& prefix, const std::string& name,
                               const std::string& empty_word);
    // The id itself when nothing holds it, else id_2, id_3, … the first that is free.
    static std::string first_free(const std::string& id,
                                  const std::function<bool(const std::string&)>& taken);
};
