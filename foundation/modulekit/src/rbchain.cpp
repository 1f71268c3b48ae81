/*
 * Keeps the tail of a growing chain and hands finished chains to LISP.
 */
#include "modulekit/rbchain.h"

#include "ed/aced.h"

namespace modulekit {

void RbList::Add(resbuf* rb) {
    if (rb == nullptr) return;
    if (m_tail)
        m_tail->rbnext = rb;
    else
        m_head.reset(rb);
    m_tail = rb;
    // rb may be a whole chain, so the tail moves to its last buffer.
    while (m_tail->rbnext)
        m_tail = m_tail->rbnext;
}

void RetList(RbChain chain) {
    if (chain == nullptr) {
        acedRetNil();
        return;
    }
    acedRetList(chain.get());
}

} // namespace modulekit
