/*
 * Owns a linked chain of result buffers and copies, cuts, joins and prints such chains. m_head and
 * m_tail change together: m_tail is the last item, or null when the list is empty, so append needs
 * no walk over the items already held. A chain handed in belongs to the list and is released with
 * acutRelRb, while detach gives ownership back to the caller. Copies pass through copyItem, which
 * drops items whose type IsCopied rejects, so a copy can be shorter than its source. Both copying
 * and text output rest on groupType, which turns a group code into a value type.
 */
#include "dbframe/resbuflist.h"

#include "ed/aced.h"
#include "ge/point3d.h"

#include <cstdint>

namespace Tarvel {
namespace {

bool Between(int code, int low, int high) {
    return code >= low && code <= high;
}

// Whether copyItem copies an item of this value type.
bool IsCopied(int code) {
    const int type = CResbufList::groupType(code);
    // groupType returns the binary codes unchanged, so no RT constant in the switch would match
    // them; they are accepted by code here.
    if (Between(code, 310, 319) || code == 1004) return true;
    switch (type) {
    case RTREAL:
    case RTPOINT:
    case RTSHORT:
    case RTSTR:
    case RTENAME:
    case RTPICKS:
    case RT3DPOINT:
    case RTLONG:
    case RTLB:
    case RTLE:
    // Of the small negative codes only this one is copied; -1, -2 and -4 to -6 reach the default
    // and are dropped.
    case -3:
        return true;
    default:
        return false;
    }
}

// Walks to the item before `item` in the chain from `head`; `found` tells
// whether `item` is in the chain at all.
resbuf* Before(resbuf* head, const resbuf* item, bool& found) {
    resbuf* prev = nullptr;
    for (resbuf* rb = head; rb; prev = rb, rb = rb->rbnext) {
        if (rb == item) {
            found = true;
            // Null here means the item is the head. The same null is returned for an absent item,
            // so callers must read found first.
            return prev;
        }
    }
    found = false;
    return nullptr;
}

} // namespace

CResbufList::CResbufList(resbuf* chain) : m_head(chain), m_tail(tail(chain)) {}

// tail(m_head) reads the member just set, so m_head has to be declared before m_tail in the class.
CResbufList::CResbufList(const CResbufList& other) : m_head(copyChain(other.m_head)), m_tail(tail(m_head)) {}

CResbufList& CResbufList::operator=(const CResbufList& other) {
    // Equal heads mean self-assignment or two empty lists; neither needs work. Otherwise the copy
    // is complete before attach releases the old chain.
    if (other.m_head == m_head) return *this;
    attach(copyChain(other.m_head));
    return *this;
}

CResbufList::~CResbufList() {
    removeAll();
}

int CResbufList::count() const {
    int n = 0;
    for (const resbuf* rb = m_head; rb; rb = rb->rbnext)
        ++n;
    return n;
}

resbuf* CResbufList::prepend(resbuf* item) {
    if (!item) return nullptr;
    // The item may head a chain of its own, and all of it goes in front: prepending A-B to C gives
    // A-B-C. m_tail changes only if the list was empty.
    resbuf* last = tail(item);
    last->rbnext = m_head;
    if (!m_head) m_tail = last;
    m_head = item;
    return item;
}

resbuf* CResbufList::append(resbuf* item) {
    // copyChain and copyRange rely on null being ignored here, since copyItem returns null for an
    // item it does not copy.
    if (!item) return nullptr;
    if (m_tail)
        m_tail->rbnext = item;
    else
        m_head = item;
    m_tail = tail(item);
    return item;
}

// The items are moved, not copied: other ends up empty and this list releases them.
void CResbufList::appendList(CResbufList& other) {
    if (&other == this) return;
    append(other.detach());
}

void CResbufList::remove(resbuf* item) {
    acutRelRb(detach(item));
}

void CResbufList::removeAll() {
    acutRelRb(m_head);
    m_head = m_tail = nullptr;
}

// Cuts out the run from first to last, both included. With A-B-C-D, detach(B, C) returns B-C and
// leaves A-D. A first that is not in the list changes nothing and gives null.
resbuf* CResbufList::detach(resbuf* first, resbuf* last) {
    if (!first || !m_head) return nullptr;
    bool found = false;
    resbuf* prev = Before(m_head, first, found);
    if (!found) return nullptr;
    // last must follow first; otherwise the run goes to the end.
    resbuf* end = first;
    while (end != last && end->rbnext)
        end = end->rbnext;
    resbuf* after = end->rbnext;
    // Ends the returned run, so that releasing or walking it does not reach the items that stay in
    // the list.
    end->rbnext = nullptr;
    if (prev)
        prev->rbnext = after;
    else
        m_head = after;
    // Nothing after the run means it took the old tail. The item before it becomes the tail, or
    // null if the whole list was taken.
    if (!after) m_tail = prev;
    return first;
}

resbuf* CResbufList::detach() {
    resbuf* chain = m_head;
    m_head = m_tail = nullptr;
    return chain;
}

void CResbufList::attach(resbuf* chain) {
    // The list already owns this chain; going on would release it in removeAll and then store the
    // dead pointer.
    if (chain == m_head) return;
    removeAll();
    m_head = chain;
    m_tail = tail(chain);
}

bool CResbufList::setIfEmpty(resbuf* item) {
    // On false the item has not been taken, so it still belongs to the caller.
    if (!isEmpty() || !item) return false;
    append(item);
    return true;
}

CString CResbufList::toString() const {
    CString out;
    for (const resbuf* rb = m_head; rb; rb = rb->rbnext) {
        CString code, value, item;
        dumpItem(rb, code, value);
        item.Format(L"(%s . %s)", code, value);
        out += item;
    }
    return out;
}

int CResbufList::groupType(int code) {
    // Negative codes and codes from 5000 up count as value types already. Below that, 62 gives
    // RTSHORT, 330 gives RTENAME and 1040 gives RTREAL.
    if (code < 0 || code >= 5000) return code;
    if (Between(code, 0, 9) || Between(code, 100, 102) || code == 105 || Between(code, 110, 112) ||
        Between(code, 300, 309) || Between(code, 410, 419) || Between(code, 999, 1003) ||
        Between(code, 1005, 1009))
        return RTSTR;
    if (Between(code, 10, 17) || Between(code, 210, 219) || Between(code, 1010, 1013)) return RT3DPOINT;
    if (Between(code, 38, 59) || Between(code, 140, 149) || Between(code, 1038, 1059)) return RTREAL;
    if (Between(code, 60, 79) || Between(code, 170, 179) || Between(code, 270, 299) ||
        Between(code, 370, 389) || Between(code, 400, 409) || Between(code, 1060, 1070))
        return RTSHORT;
    if (Between(code, 90, 99) || code == 1071) return RTLONG;
    if (Between(code, 320, 369) || Between(code, 390, 399)) return RTENAME;
    if (Between(code, 310, 319) || code == 1004) return code;
    // A code in no range, such as 80, is dropped by copyItem and printed as unknown by dumpItem.
    return RTNONE;
}

resbuf* CResbufList::copyItem(const resbuf* item) {
    if (!item || !IsCopied(item->restype)) return nullptr;
    // One item copied the way the host copies chains, so that acutRelRb
    // frees its string or chunk as it frees the host's own.
    resbuf single = *item;
    // Without this cut acutCopyRb would copy the rest of the chain too.
    single.rbnext = nullptr;
    return acutCopyRb(&single);
}

resbuf* CResbufList::copyChain(const resbuf* chain) {
    CResbufList copy;
    for (const resbuf* rb = chain; rb; rb = rb->rbnext)
        copy.append(copyItem(rb));
    return copy.detach();
}

// Copies both ends and what lies between. If last is not met after first, the copy runs to the end
// of the chain.
resbuf* CResbufList::copyRange(const resbuf* first, const resbuf* last) {
    if (!first || !last) return nullptr;
    CResbufList copy;
    for (const resbuf* rb = first; rb; rb = rb->rbnext) {
        copy.append(copyItem(rb));
        if (rb == last) break;
    }
    return copy.detach();
}

resbuf* CResbufList::tail(resbuf* chain) {
    if (!chain) return nullptr;
    while (chain->rbnext)
        chain = chain->rbnext;
    return chain;
}

void CResbufList::hexBytes(const void* bytes, int count, CString& out) {
    out.Empty();
    const auto* p = static_cast<const unsigned char*>(bytes);
    // Each byte gives two digits, so 0A and FF read 0AFF. Null bytes leave the text empty.
    for (int i = 0; p && i < count; ++i) {
        CString pair;
        pair.Format(L"%02hX", static_cast<unsigned short>(p[i]));
        out += pair;
    }
}

void CResbufList::dumpItem(const resbuf* item, CString& codeText, CString& valueText) {
    codeText.Empty();
    valueText.Empty();
    if (!item) return;
    const int code = item->restype;
    codeText.Format(L"%d", code);
    const int type = groupType(code);
    const ads_u_val& v = item->resval;
    // Keeps the low 32 bits of the first name element; only the entity name and selection set
    // cases print it.
    const auto word = static_cast<std::uint32_t>(v.rlname[0]);
    if (Between(code, 310, 319) || code == 1004) {
        CString hex;
        hexBytes(v.rbinary.buf, v.rbinary.clen, hex);
        valueText.Format(L"二进制: \"%s\"", hex);
        return;
    }
    switch (type) {
    case RTREAL:
        valueText.Format(L"%g", v.rreal);
        return;
    case RTPOINT:
        valueText.Format(L"(%g, %g)", v.rpoint[0], v.rpoint[1]);
        return;
    case RTSHORT:
        valueText.Format(L"%d", static_cast<int>(v.rint));
        return;
    case RTSTR:
        if (v.rstring)
            valueText.Format(L"\"%s\"", v.rstring);
        else
            valueText = L"(NULL)";
        return;
    case RTENAME:
    case -1: {
        // The general label stays for -1, RTENAME itself, 320 to 329 and 399; the other handle
        // codes get a label for their kind of reference.
        const wchar_t* format = L"<实体名: %8lx>";
        if (Between(code, 330, 339))
            format = L"<软指针: %8lx>";
        else if (Between(code, 340, 349) || Between(code, 390, 398))
            format = L"<硬指针: %8lx>";
        else if (Between(code, 350, 359))
            format = L"<软所有者指针: %8lx>";
        else if (Between(code, 360, 369))
            format = L"<硬所有者指针: %8lx>";
        valueText.Format(format, word);
        return;
    }
    case RTPICKS:
        valueText.Format(L"<选择集: %8lx>", word);
        return;
    case RT3DPOINT:
        valueText.Format(L"(%g, %g, %g)", v.rpoint[0], v.rpoint[1], v.rpoint[2]);
        return;
    case RTLONG:
        valueText.Format(L"%ld", static_cast<std::int32_t>(v.rlong));
        return;
    case RTLB:
        valueText = L"列表开始";
        return;
    case RTLE:
        valueText = L"列表结束";
        return;
    case RTNIL:
        valueText = L"NIL";
        return;
    case RTT:
        valueText = L"T";
        return;
    case -6:
        valueText = L"扩展字典";
        return;
    case -5:
        valueText = L"持久反应器";
        return;
    case -4:
        valueText.Format(L"条件运算符: \"%s\"", v.rstring ? v.rstring : L"");
        return;
    case -3:
        valueText = L"扩展数据开始";
        return;
    case -2:
        valueText.Format(L"<实体名引用: %8lx>", word);
        return;
    default:
        valueText = L"*未知*";
        return;
    }
}

void CResbufList::printChain(const resbuf* chain) {
    for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        CString code, value;
        dumpItem(rb, code, value);
        acutPrintf(L"\n(%s . %s)", code, value);
    }
}

// Returns a chain the caller must release. An empty array gives null, just as a failed allocation
// does.
resbuf* PointsToResbufList(const AcGePoint3dArray& points) {
    CResbufList list;
    for (int i = 0; i < points.length(); ++i) {
        resbuf* rb = acutNewRb(RT3DPOINT);
        if (!rb) return nullptr; // the list releases what was built
        rb->resval.rpoint[0] = points[i].x;
        rb->resval.rpoint[1] = points[i].y;
        rb->resval.rpoint[2] = points[i].z;
        list.append(rb);
    }
    return list.detach();
}

} // namespace Tarvel
