#pragma once
// ChunkStore: room for many short runs of values that never move once handed out, cut from
// a few growing chunks instead of one allocation per run. The recorded states of a duel keep
// their statistics in such stores, so recording a state allocates almost nothing and the
// whole lot is freed at once. Owned by whoever holds what points into it; not shared between
// threads.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>
#include <vector>

template <typename T>
class ChunkStore {
  public:
    ChunkStore() = default;
    ChunkStore(const ChunkStore&) = delete;
    ChunkStore& operator=(const ChunkStore&) = delete;
    ~ChunkStore() {
        for (Chunk& chunk : chunks_) {
            std::destroy_n(chunk.data, chunk.used);
            std::allocator<T>().deallocate(chunk.data, chunk.size);
        }
    }

    // `count` default-made values in a row, kept until the store goes.
    std::span<T> take(size_t count) {
        if (chunks_.empty() || chunks_.back().size - chunks_.back().used < count) _grow(count);
        Chunk& chunk = chunks_.back();
        T* run = chunk.data + chunk.used;
        if constexpr (std::is_nothrow_default_constructible_v<T>) {
            // Nothing can throw halfway: made in one run and counted once.
            for (size_t i = 0; i < count; ++i) ::new (static_cast<void*>(run + i)) T();
            chunk.used += count;
        } else {
            // Counted as each value is made, so a throwing constructor leaves nothing half
            // made.
            for (size_t i = 0; i < count; ++i, ++chunk.used)
                ::new (static_cast<void*>(run + i)) T();
        }
        return {run, count};
    }
    // One default-made value, counted once made.
    T& take_one() {
        if (chunks_.empty() || chunks_.back().used == chunks_.back().size) _grow(1);
        Chunk& chunk = chunks_.back();
        T* one = ::new (static_cast<void*>(chunk.data + chunk.used)) T();
        ++chunk.used;
        return *one;
    }
    // `count` values in a row left unmade, for a caller that writes each whole before it
    // reads one: plain values only, which need nothing made or undone.
    std::span<T> take_for_overwrite(size_t count)
        requires(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>)
    {
        if (chunks_.empty() || chunks_.back().size - chunks_.back().used < count) _grow(count);
        Chunk& chunk = chunks_.back();
        T* run = chunk.data + chunk.used;
        chunk.used += count;
        return {run, count};
    }

  private:
    // Chunks double from a few values to a cap, so a short duel wastes little and a long one
    // asks the allocator a few dozen times at most. Only the values handed out are made.
    static constexpr size_t kFirstChunk = 16, kLargestChunk = 1024;

    struct Chunk {
        T* data;
        size_t size, used;
    };

    void _grow(size_t count) {
        const size_t size = std::max(count, next_size_);
        next_size_ = std::min(next_size_ * 2, kLargestChunk);
        // Room made before the chunk is taken, so a failing push leaks nothing; the list
        // itself grows by doubling.
        if (chunks_.size() == chunks_.capacity())
            chunks_.reserve(std::max<size_t>(8, 2 * chunks_.size()));
        chunks_.push_back({std::allocator<T>().allocate(size), size, 0});
    }

    std::vector<Chunk> chunks_;
    size_t next_size_ = kFirstChunk;
};
