// Selection-set services built on the set functions of ed/aced.h.
#include "ed/ssget.h"

#include "ed/aced.h"

namespace {

// Builds result-buffer chains that describe the members of a selection set, and holds two callback
// pointers. acedSSNameX walks the set through describe, which adds one bracketed list per member
// with append; a finished chain goes to the caller, who frees it. The callback setters and getters
// only store and hand back the pointers, and nothing here calls them.
AcEdSSKwordCallback gKwordCallback = nullptr;
AcEdSSKwordCallback gOtherCallback = nullptr;

// Appends a node to the chain whose last node is *tail.
resbuf* append(resbuf*& head, resbuf*& tail, int type) {
    resbuf* rb = acutNewRb(type);
    if (!rb) return nullptr;
    if (tail)
        tail->rbnext = rb;
    else
        head = rb;
    tail = rb;
    return rb;
}

bool describe(const ads_name ss, std::int32_t i, resbuf*& head, resbuf*& tail) {
    ads_name ent;
    // The name is fetched before any node is added, so a failure leaves the chain as it was.
    if (acedSSName(ss, i, ent) != RTNORM) return false;
    append(head, tail, RTLB);
    append(head, tail, RTSHORT)->resval.rint = 0; // non-specific selection
    resbuf* n = append(head, tail, RTENAME);
    n->resval.rlname[0] = ent[0];
    n->resval.rlname[1] = ent[1];
    append(head, tail, RTSHORT)->resval.rint = 0; // no sub-entity marker
    append(head, tail, RTLE);
    return true;
}

} // namespace

int acedSSNameX(resbuf** rbpp, const ads_name ss, int i, unsigned int) {
    if (!rbpp) return RTERROR;
    *rbpp = nullptr;
    std::int32_t len = 0;
    if (acedSSLength(ss, &len) != RTNORM) return RTERROR;
    resbuf *head = nullptr, *tail = nullptr;
    if (i == -1) {
        // For a set of two the chain reads ((0 ename 0) (0 ename 0)); an empty set gives just the
        // outer pair of brackets.
        append(head, tail, RTLB);
        for (std::int32_t k = 0; k < len; ++k)
            describe(ss, k, head, tail);
        append(head, tail, RTLE);
    } else if (i < 0 || i >= len || !describe(ss, i, head, tail)) {
        acutRelRb(head);
        return RTERROR;
    }
    *rbpp = head;
    return RTNORM;
}

int acedSSSetKwordCallbackPtr(AcEdSSKwordCallback cb) {
    gKwordCallback = cb;
    return RTNORM;
}
int acedSSGetKwordCallbackPtr(AcEdSSKwordCallback* pcb) {
    if (!pcb) return RTERROR;
    *pcb = gKwordCallback;
    return RTNORM;
}
int acedSSSetOtherCallbackPtr(AcEdSSKwordCallback cb) {
    gOtherCallback = cb;
    return RTNORM;
}
int acedSSGetOtherCallbackPtr(AcEdSSKwordCallback* pcb) {
    if (!pcb) return RTERROR;
    *pcb = gOtherCallback;
    return RTNORM;
}
