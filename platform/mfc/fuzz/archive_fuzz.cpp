// Archive reading: strings in every stored form and object graphs of the
// named collections with their class tags and back-references. A damaged
// archive throws CArchiveException and leaks nothing; an accepted graph is
// freed here through what it holds (the collections do not own elements).
#include "fuzzseeds.h"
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

// What the suite's archives hold: strings, a map, a text line and a graph of
// collections with a back-reference.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        CStringArray strings;
        strings.Add(L"K0+000");
        strings.Add(L"道路");
        strings.Serialize(ar);
        CMapStringToString map;
        map.SetAt(L"key", L"值");
        map.Serialize(ar);
        ar.WriteString(L"line\r\n");
        CObArray top;
        CObList list;
        CStringArray inner;
        inner.Add(L"x");
        list.AddTail(&inner);
        list.AddTail(&inner);
        CMapStringToOb objects;
        objects.SetAt(L"list", &list);
        top.Add(&list);
        top.Add(&objects);
        ar.WriteObject(&top);
        ar.Close();
    }
    fuzzseeds::Write("graph.bin", std::string_view(reinterpret_cast<const char*>(mem.GetData()),
                                                   std::size_t(mem.GetLength())));
    return 0;
}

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
