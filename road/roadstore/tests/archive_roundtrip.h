// An object's archive form in memory, and an object read back from bytes.
#pragma once

#include "mfc/archive.h"
#include "mfc/file.h"

#include <string>

namespace storetest {

template <class T> std::string ArchiveBytes(T& object) {
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        object.Serialize(ar);
        ar.Close();
    }
    return std::string(reinterpret_cast<const char*>(mem.GetData()),
                       static_cast<std::size_t>(mem.GetLength()));
}

template <class T> void LoadBytes(const std::string& bytes, T& object) {
    CMemFile mem(reinterpret_cast<BYTE*>(const_cast<char*>(bytes.data())), static_cast<UINT>(bytes.size()));
    CArchive ar(&mem, CArchive::load);
    object.Serialize(ar);
    ar.Close();
}

} // namespace storetest
