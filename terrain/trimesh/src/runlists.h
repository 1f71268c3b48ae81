// Many short lists that grow at their ends (a network node's edge records, a
// grid cell's items), kept in large shared blocks instead of a vector each.
#pragma once
#pragma GCC visibility push(default)

#include "mesh.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <utility>
#include <vector>

namespace trimesh {

// Room for the runs of RunLists: blocks that grow to two megabytes (aligned
// for huge pages once the lists are large), handed out in
// runs of 2^k items; a run given back waits for the next run of its size.
// Nothing is returned to the system until Release or the destructor, so a
// network of millions of lists takes a few hundred allocations and frees.
class RunBlocks {
public:
    RunBlocks() = default;
    RunBlocks(const RunBlocks&) = delete;
    RunBlocks& operator=(const RunBlocks&) = delete;
    RunBlocks(RunBlocks&& o) noexcept { swap(o); }
    RunBlocks& operator=(RunBlocks&& o) noexcept {
        swap(o);
        return *this;
    }
    ~RunBlocks() { Release(); }
    // Room for a run of size class k (2^k items of `item` bytes each).
    void* Take(int k, std::size_t item) {
        if (std::size_t(k) < free_.size() && free_[std::size_t(k)]) {
            void* p = free_[std::size_t(k)];
            std::memcpy(&free_[std::size_t(k)], p, sizeof(void*));
            return p;
        }
        const std::size_t bytes = item << k;
        if (left_ < bytes) NextBlock(bytes);
        void* p = cursor_;
        cursor_ += bytes;
        left_ -= bytes;
        return p;
    }
    // A run of size class k no longer used (at least a pointer's size).
    void Give(void* p, int k) {
        if (std::size_t(k) >= free_.size()) free_.resize(std::size_t(k) + 1, nullptr);
        std::memcpy(p, &free_[std::size_t(k)], sizeof(void*));
        free_[std::size_t(k)] = p;
    }
    // Every run is free again; the blocks are kept and handed out anew.
    void Reuse();
    void Release();
    void swap(RunBlocks& o) noexcept {
        blocks_.swap(o.blocks_);
        free_.swap(o.free_);
        std::swap(cursor_, o.cursor_);
        std::swap(left_, o.left_);
        std::swap(next_, o.next_);
    }

private:
    struct Block {
        char* p;
        std::size_t bytes;
        bool large; // from AllocLarge
        // the helper faulting a large block in ahead of its use, if it
        // still runs (waited for before the block goes)
        BlockFillerHandle filler;
    };
    // Moves to the next kept block that holds `bytes`, or allocates one.
    void NextBlock(std::size_t bytes);
    // Allocates a block of `bytes` at the end of the list.
    void AddBlock(std::size_t bytes);
    std::vector<Block> blocks_;
    std::vector<void*> free_; // first free run of each size class
    char* cursor_ = nullptr;
    std::size_t left_ = 0;
    std::size_t next_ = 0; // the kept block handed out next
};

// Lists of trivially copyable items, each in one run of room that grows by
// doubling as a vector's does (4, 8, 16, ... items; a list that outgrows its
// run moves to one twice as large and gives the old one back). A list reads
// like a vector (size, [], begin and end as pointers); its items move only
// when it grows itself. Appends and erasures go through the owner, which
// holds the room.
template <class T> class RunLists {
    static_assert(std::is_trivially_copyable_v<T>, "items are moved as bytes");
    static_assert(4 * sizeof(T) >= sizeof(void*), "a free run of four items holds a pointer");

public:
    class List {
    public:
        std::size_t size() const { return size_; }
        bool empty() const { return size_ == 0; }
        std::size_t capacity() const { return cap_ == 0 ? 0 : std::size_t(1) << (cap_ - 1); }
        T* begin() { return data_; }
        T* end() { return data_ + size_; }
        const T* begin() const { return data_; }
        const T* end() const { return data_ + size_; }
        T& operator[](std::size_t i) { return data_[i]; }
        const T& operator[](std::size_t i) const { return data_[i]; }
        T& back() { return data_[size_ - 1]; }
        const T& back() const { return data_[size_ - 1]; }
        // Keeps the room.
        void clear() { size_ = 0; }
        // Within the room only (RunLists::Reserve first); new items are unset.
        void resize(std::size_t n) { size_ = std::uint32_t(n); }

    private:
        friend class RunLists;
        T* data_ = nullptr;
        std::uint32_t size_ = 0;
        std::uint32_t cap_ = 0; // size class + 1 of the run; 0: none
    };

    RunLists() = default;
    RunLists(const RunLists&) = delete;
    RunLists& operator=(const RunLists&) = delete;
    RunLists(RunLists&& o) noexcept { swap(o); }
    RunLists& operator=(RunLists&& o) noexcept {
        swap(o);
        return *this;
    }

    std::size_t size() const { return lists_.size(); }
    bool empty() const { return lists_.empty(); }
    List& operator[](std::size_t n) { return lists_[n]; }
    const List& operator[](std::size_t n) const { return lists_[n]; }
    List& back() { return lists_.back(); }
    auto begin() { return lists_.begin(); }
    auto end() { return lists_.end(); }
    auto begin() const { return lists_.begin(); }
    auto end() const { return lists_.end(); }
    // Room for n lists.
    void reserve(std::size_t n) { lists_.reserve(n); }
    // A new empty list at the end (its run comes with its first item).
    void emplace_back() { lists_.emplace_back(); }
    // n lists; new ones are empty.
    void resize(std::size_t n) { lists_.resize(n); }
    // No lists; the blocks are kept for the lists that follow.
    void clear() {
        lists_.clear();
        room_.Reuse();
    }
    // No lists and no blocks.
    void Release() {
        std::vector<List, LargeAllocator<List>>().swap(lists_);
        room_.Release();
    }
    void swap(RunLists& o) noexcept {
        lists_.swap(o.lists_);
        room_.swap(o.room_);
    }
    void push_back(std::size_t n, const T& item) {
        List& l = lists_[n];
        if (l.size_ == l.capacity()) Grow(l, l.size_ + 1);
        l.data_[l.size_++] = item;
    }
    // Room for at least `count` items in list n.
    void Reserve(std::size_t n, std::size_t count) {
        if (lists_[n].capacity() < count) Grow(lists_[n], count);
    }
    // Removes item i of list n; the items after it close up in order.
    void erase(std::size_t n, std::size_t i) {
        List& l = lists_[n];
        std::memmove(l.data_ + i, l.data_ + i + 1, (l.size_ - i - 1) * sizeof(T));
        --l.size_;
    }

private:
    void Grow(List& l, std::size_t count) {
        int k = 2; // four items at least
        while ((std::size_t(1) << k) < count)
            ++k;
        T* p = static_cast<T*>(room_.Take(k, sizeof(T)));
        if (l.size_) std::memcpy(static_cast<void*>(p), l.data_, l.size_ * sizeof(T));
        if (l.cap_) room_.Give(l.data_, int(l.cap_) - 1);
        l.data_ = p;
        l.cap_ = std::uint32_t(k + 1);
    }
    // The lists' heads are read at random by list number: from 2 MB on
    // they lie on huge pages, where such reads seldom miss the address
    // cache (the heads of millions of nodes take tens of pages, not tens
    // of thousands).
    std::vector<List, LargeAllocator<List>> lists_;
    RunBlocks room_;
};

} // namespace trimesh

#pragma GCC visibility pop
