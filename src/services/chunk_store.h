#pragma once
// ChunkStore: room for many short runs of values that never move once handed out, cut from
// a few growing chunks instead of one allocation per run. The recorded states of a duel keep
// their statistics in such stores, so recording a state allocates almost nothing and the
// whole lot is freed at once. Owned by whoever holds what points into it; not shared between
// threads.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

template <typename T>
class ChunkStore {
  public:
    // `count` default-made values in a row, kept until the store goes.
    std::span<T> take(size_t count) {
        if (count > left_) _grow(count);
        T* run = next_;
        next_ += count;
        left_ -= count;
        return {run, count};
    }
    T& take_one() { return take(1)[0]; }

  private:
    // Chunks double from a few values to a cap, so a short duel wastes little and a long one
    // asks the allocator a few dozen times at most.
    static constexpr size_t kFirstChunk = 16, kLargestChunk = 1024;

    void _grow(size_t count) {
        const size_t size = std::max(count, next_size_);
        next_size_ = std::min(next_size_ * 2, kLargestChunk);
        chunks_.push_back(std::make_unique<T[]>(size));
        next_ = chunks_.back().get();
        left_ = size;
    }

    std::vector<std::unique_ptr<T[]>> chunks_;
    T* next_ = nullptr;
    size_t left_ = 0;
    size_t next_size_ = kFirstChunk;
};
