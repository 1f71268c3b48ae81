/*
 * Supplies the parts of the collections that need no template: cleanup after a failed read, the
 * two helpers that throw, and run-time class registration. FreeAll gathers the objects to free
 * from its own record and from the archive's log of loaded objects, has the archive forget them,
 * then deletes them. The IMPLEMENT_SERIAL entries let an archive create a collection from its
 * stored class name.
 */
#include "mfc/collections.h"

#include <stdexcept>
#include <string>
#include <unordered_set>

namespace platform {

namespace {

// Collections hold objects without owning them.
bool HoldsWithoutOwning(const CObject* o) {
    return dynamic_cast<const CObArray*>(o) || dynamic_cast<const CObList*>(o) ||
           dynamic_cast<const CMapStringToOb*>(o);
}

} // namespace

void ObjectsMadeByRead::FreeAll() noexcept {
    // Made objects come after their makers, so one pass in order finds what
    // the doomed collections had read.
    std::unordered_set<const CObject*> doomed(m_made.begin(), m_made.end());
    std::vector<CObject*> order = m_made;
    for (const auto& [obj, creator] : m_ar.LoadedObjectsSince(m_mark)) {
        // The count(obj) test keeps an object from being queued, and so deleted, twice. The
        // dynamic_cast needs a live creator, so deletion waits until this loop has ended.
        if (doomed.count(obj) || !creator || !HoldsWithoutOwning(creator) || !doomed.count(creator)) continue;
        doomed.insert(obj);
        order.push_back(obj);
    }
    m_ar.ForgetLoadedObjects(doomed);
    // Backwards, so elements go before the collection that read them: a list L that made X gives
    // the order L, X, and X is deleted first.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        delete *it;
    m_made.clear();
    m_madeSet.clear();
}

void ThrowCollectionIndex(const char* what, long long index, long long size) {
    throw std::out_of_range(std::string(what) + ": index " + std::to_string(index) + " is outside 0.." +
                            std::to_string(size - 1) + " (size " + std::to_string(size) + ")");
}

void ThrowCollectionEmpty(const char* what) {
    throw std::out_of_range(std::string(what) + ": no element there (empty list or null position)");
}

} // namespace platform

IMPLEMENT_SERIAL(CStringArray, CObject, 1)
IMPLEMENT_SERIAL(CPtrArray, CObject, 1)
IMPLEMENT_SERIAL(CObArray, CObject, 1)
IMPLEMENT_SERIAL(CDWordArray, CObject, 1)
IMPLEMENT_SERIAL(CUIntArray, CObject, 1)
IMPLEMENT_SERIAL(CWordArray, CObject, 1)
IMPLEMENT_SERIAL(CByteArray, CObject, 1)
IMPLEMENT_SERIAL(CStringList, CObject, 1)
IMPLEMENT_SERIAL(CPtrList, CObject, 1)
IMPLEMENT_SERIAL(CObList, CObject, 1)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 1)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 1)
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
