#pragma once
// SharedRecord: a record of a fighter that a duel reads but does not change: the hero's
// abilities from the catalogue, the styles, talents and shown stats of the build. The duel's
// builder lends the catalogue's or the build's own record instead of copying it, as both
// outlive the duel; any other record (one made or changed for the fighter) is held as its own.
// A writer gets a record of its own first, copied from the lent one, so a lent record is never
// changed. Owned by the Combatant.

#include <utility>

#include "core/dict.h"

class SharedRecord {
  public:
    SharedRecord() = default;
    SharedRecord(Dict own) : own_(std::move(own)) {}  // NOLINT: a record is taken as it is
    SharedRecord& operator=(Dict own) {
        own_ = std::move(own);
        lent_ = nullptr;
        return *this;
    }

    SharedRecord& operator=(Dict::initializer_list_t init) { return *this = Dict(init); }

    // Reads `record` where it is, which must outlive this record and every copy of it.
    void lend(const Dict& record) {
        own_ = Dict();
        lent_ = &record;
    }
    bool lent() const { return lent_ != nullptr; }

    const Dict& get() const { return lent_ ? *lent_ : own_; }
    operator const Dict&() const { return get(); }  // NOLINT: read wherever a record is
    // The record to change: the fighter's own, copied from the lent one at the first change.
    Dict& edit() {
        if (lent_) {
            own_ = *lent_;
            lent_ = nullptr;
        }
        return own_;
    }
    // Frees an own record from its leaves up (dict::release); a lent one is left alone.
    void release() {
        lent_ = nullptr;
        dict::release(own_);
    }

    bool empty() const { return get().empty(); }
    std::size_t size() const { return get().size(); }
    bool is_object() const { return get().is_object(); }
    bool is_array() const { return get().is_array(); }
    bool is_null() const { return get().is_null(); }
    auto begin() const { return get().begin(); }
    auto end() const { return get().end(); }
    auto items() const { return get().items(); }
    const Dict& operator[](std::size_t index) const { return get()[index]; }
    template <typename Key>
    Dict& operator[](Key&& key) {
        return edit()[std::forward<Key>(key)];
    }
    template <typename Value>
    void push_back(Value&& value) {
        edit().push_back(std::forward<Value>(value));
    }

    friend bool operator==(const SharedRecord& a, const SharedRecord& b) {
        return a.get() == b.get();
    }
    friend bool operator==(const SharedRecord& a, const Dict& b) { return a.get() == b; }
    friend bool operator!=(const SharedRecord& a, const Dict& b) { return !(a.get() == b); }
    friend bool operator!=(const Dict& a, const SharedRecord& b) { return !(a == b.get()); }

  private:
    Dict own_;
    const Dict* lent_ = nullptr;
};
