// Ownership of result-buffer chains: a chain made with acutNewRb,
// acutBuildList or handed out by the host (acdbEntGet, acedGetSym ...) is
// held by an RbChain and released with acutRelRb when the owner goes, so no
// code releases chains by hand.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"

#include <memory>

namespace modulekit {

struct RbRelease {
    void operator()(resbuf* chain) const noexcept { acutRelRb(chain); }
};
using RbChain = std::unique_ptr<resbuf, RbRelease>;

// Builds a chain at its tail; Release() hands the head over.
class RbList {
public:
    RbList() = default;
    // Appends one buffer or a chain (the list takes it over).
    void Add(resbuf* rb);
    resbuf* Head() const { return m_head.get(); }
    bool Empty() const { return m_head == nullptr; }
    resbuf* Release() {
        m_tail = nullptr;
        return m_head.release();
    }
    RbChain Take() {
        m_tail = nullptr;
        return std::move(m_head);
    }

private:
    RbChain m_head;
    resbuf* m_tail = nullptr;
};

// Returns the chain as the running LISP function's result list (nil when
// empty); the chain is released.
void RetList(RbChain chain);

} // namespace modulekit

#pragma GCC visibility pop
