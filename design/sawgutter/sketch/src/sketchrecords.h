// The chains of the sketch's records: owned, built item by item, read,
// replaced and listed on their owner.
#pragma once
#pragma GCC visibility push(default)

#include "db/adsdef.h"
#include "db/dbid.h"
#include "mfc/cstring.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace sawgutter {

struct ChainRelease {
    void operator()(resbuf* chain) const { acutRelRb(chain); }
};
using OwnedChain = std::unique_ptr<resbuf, ChainRelease>;

// The record of the key (null when absent or empty).
OwnedChain ReadRecord(AcDbObjectId owner, const wchar_t* key);
// Removes the key, then writes the chain (taken over) under it; a null
// chain leaves no record. False when the database refused.
bool ReplaceRecord(AcDbObjectId owner, const wchar_t* key, resbuf* chain);
void RemoveRecord(AcDbObjectId owner, const wchar_t* key);
// The keys of the owner's extension dictionary.
std::vector<CString> RecordKeys(AcDbObjectId owner);
// A 310 item holding a copy of the bytes.
resbuf* ChunkItem(const void* data, std::size_t size);
// "<key>_<n>".
CString NumberedKey(const wchar_t* key, int n);

class ChainBuilder {
public:
    ChainBuilder() = default;
    ~ChainBuilder();
    ChainBuilder(const ChainBuilder&) = delete;
    ChainBuilder& operator=(const ChainBuilder&) = delete;
    void Append(resbuf* item);
    resbuf* Take();

private:
    resbuf* m_head = nullptr;
    resbuf* m_tail = nullptr;
};

// The text of the entity's first 1000 item of the application; false when
// the entity does not open or carries no such item.
bool FirstTextOf(AcDbObjectId entity, const wchar_t* app, CString& text);

} // namespace sawgutter

#pragma GCC visibility pop
