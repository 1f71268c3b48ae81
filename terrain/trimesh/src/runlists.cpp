#include "runlists.h"

#include "mesh.h"

#include <algorithm>
#include <cstdlib>
#include <new>

namespace trimesh {

namespace {

// The first block; later ones as large as all before them together, up to
// the largest (a run larger than that gets a block of its own).
constexpr std::size_t kFirstBlock = std::size_t(64) << 10;
constexpr std::size_t kLargestBlock = std::size_t(2) << 20;
// Blocks are offered as huge pages only once the lists hold this much: a
// huge page is resident as a whole from its first touch, and the networks
// of a paste keep a dozen lists whose last block is barely begun.
constexpr std::size_t kHugeFrom = std::size_t(32) << 20;

} // namespace

void RunBlocks::AddBlock(std::size_t bytes) {
    std::size_t total = 0;
    for (const Block& b : blocks_)
        total += b.bytes;
    const std::size_t size = std::max(bytes, std::clamp(total, kFirstBlock, kLargestBlock));
    blocks_.reserve(blocks_.size() + 1);
    const bool large = total >= kHugeFrom;
    void* p = large ? AllocLarge(size) : std::malloc(size);
    if (!p) throw std::bad_alloc();
    blocks_.push_back({static_cast<char*>(p), size, large, nullptr});
}

void RunBlocks::NextBlock(std::size_t bytes) {
    // the rest of the block in use stays unused until the next Reuse
    while (next_ < blocks_.size() && blocks_[next_].bytes < bytes)
        ++next_;
    if (next_ == blocks_.size()) AddBlock(bytes);
    cursor_ = blocks_[next_].p;
    left_ = blocks_[next_].bytes;
    ++next_;
    // Large lists go on growing: the block after this one is allocated now
    // and faulted in by a helper while this one fills (the kernel clears a
    // fresh page either way; the lists' writes then seldom wait for it).
    if (blocks_[next_ - 1].large && next_ == blocks_.size()) {
        try {
            AddBlock(kLargestBlock);
        } catch (const std::bad_alloc&) { // only room ahead: the lists go on without it
            return;
        }
        blocks_.back().filler = FillInBackground(blocks_.back().p, blocks_.back().bytes);
    }
}

void RunBlocks::Reuse() {
    std::fill(free_.begin(), free_.end(), nullptr);
    cursor_ = nullptr;
    left_ = 0;
    next_ = 0;
}

void RunBlocks::Release() {
    for (Block& b : blocks_) {
        b.filler.reset();
        if (b.large)
            FreeLarge(b.p);
        else
            std::free(b.p);
    }
    std::vector<Block>().swap(blocks_);
    std::vector<void*>().swap(free_);
    cursor_ = nullptr;
    left_ = 0;
    next_ = 0;
}

} // namespace trimesh
