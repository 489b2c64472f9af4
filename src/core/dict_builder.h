#pragma once
// DictBuilder: reader events (the library's SAX interface) into a Dict. Members and items of
// an open object or array wait in plain vectors (moved, never copied, when they grow) until it
// closes, so each object and array is made once at its full size; the lists of a closed
// object stay for the next one at its depth. Used by dict::parse, for
// both the library's reader and the quick reader of plain text.

#include <string>
#include <utility>
#include <vector>

#include "core/dict.h"

// A repeated key keeps the place where it first occurred and takes the last value, as the
// library's reader does.
class DictBuilder {
  public:
    using string_t = Dict::string_t;

    bool null() { return add(Dict(nullptr)); }
    bool boolean(bool value) { return add(Dict(value)); }
    bool number_integer(Dict::number_integer_t value) { return add(Dict(value)); }
    bool number_unsigned(Dict::number_unsigned_t value) { return add(Dict(value)); }
    bool number_float(Dict::number_float_t value, const string_t&) { return add(Dict(value)); }
    bool string(string_t& value) { return add(Dict(std::move(value))); }
    bool binary(Dict::binary_t& value) { return add(Dict(std::move(value))); }

    bool start_object(std::size_t) {
        open(true);
        return true;
    }
    bool key(string_t& name) {
        open_[depth_ - 1].key = std::move(name);
        return true;
    }
    bool end_object() {
        Open& done = open_[--depth_];
        Dict object = Dict::object();
        Dict::object_t& fields = object.get_ref<Dict::object_t&>();
        fields.reserve(done.members.size());
        for (auto& [name, value] : done.members) {
            fields.emplace_back(std::move(name), std::move(value));
        }
        // The emptied list keeps its room for the next object at this depth.
        done.members.clear();
        return add(std::move(object));
    }
    bool start_array(std::size_t) {
        open(false);
        return true;
    }
    bool end_array() {
        Open& done = open_[--depth_];
        Dict array = Dict::array();
        array.get_ref<Dict::array_t&>() = std::move(done.items);
        done.items.clear();
        return add(std::move(array));
    }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception&) {
        failed_ = true;
        return false;
    }

    bool failed() const { return failed_; }
    Dict take() { return std::move(root_); }

  private:
    struct Open {
        bool object = false;
        std::vector<std::pair<std::string, Dict>> members;
        Dict::array_t items;
        std::string key;
    };

    // Open containers are open_[0, depth_); those past it are closed ones kept for their room.
    void open(bool object) {
        if (depth_ == open_.size()) open_.emplace_back();
        open_[depth_++].object = object;
    }

    bool add(Dict value) {
        if (depth_ == 0) {
            root_ = std::move(value);
            return true;
        }
        Open& open = open_[depth_ - 1];
        if (!open.object) {
            open.items.push_back(std::move(value));
            return true;
        }
        for (auto& member : open.members) {
            if (member.first == open.key) {
                member.second = std::move(value);
                return true;
            }
        }
        open.members.emplace_back(std::move(open.key), std::move(value));
        return true;
    }

    std::vector<Open> open_;
    std::size_t depth_ = 0;
    Dict root_;
    bool failed_ = false;
};

