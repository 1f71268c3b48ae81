#include "mfc/collections.h"

#include <stdexcept>
#include <string>

namespace platform {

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
