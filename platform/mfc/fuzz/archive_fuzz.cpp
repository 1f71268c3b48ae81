// Archive reading: strings in every stored form and object graphs of the
// named collections with their class tags and back-references. A damaged
// archive throws CArchiveException and leaks nothing; an accepted graph is
// freed here through what it holds (the collections do not own elements).
#include "mfc/archive.h"
#include "mfc/collections.h"
#include "mfc/file.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <vector>

namespace {

void FreeGraph(CObject* top) {
    std::set<CObject*> seen;
    std::vector<CObject*> pending{top};
    while (!pending.empty()) {
        CObject* o = pending.back();
        pending.pop_back();
        if (!o || !seen.insert(o).second) continue;
        if (auto* arr = dynamic_cast<CObArray*>(o)) {
            for (INT_PTR i = 0; i < arr->GetSize(); ++i)
                pending.push_back(arr->GetAt(i));
        } else if (auto* list = dynamic_cast<CObList*>(o)) {
            for (POSITION p = list->GetHeadPosition(); p;)
                pending.push_back(list->GetNext(p));
        } else if (auto* map = dynamic_cast<CMapStringToOb*>(o)) {
            CString key;
            CObject* value = nullptr;
            for (POSITION p = map->GetStartPosition(); p;) {
                map->GetNextAssoc(p, key, value);
                pending.push_back(value);
            }
        }
    }
    for (CObject* o : seen)
        delete o;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CMemFile mem(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&mem, CArchive::load);
    CObject* top = nullptr;
    try {
        CStringArray strings;
        strings.Serialize(ar);
        CMapStringToString map;
        map.Serialize(ar);
        CString line;
        ar.ReadString(line);
        top = ar.ReadObject(nullptr);
    } catch (CException* e) {
        e->Delete();
    }
    FreeGraph(top);
    return 0;
}
